// qmcal's windows on the X server itself: no library beyond the drawing's, for a start in a few milliseconds.
#include "apps/qmcal/Desktop.h"
#include "platform/backend/x11/X11Backend.h"

namespace qm::qmcal {

std::unique_ptr<platform::DesktopBackend> OpenDesktop(const platform::DesktopOptions& options) {
  return platform::OpenX11Backend(options);
}

}  // namespace qm::qmcal
