// qmcal's windows through SDL, in the build of the program that measures and tests SDL's backend beside the
// X server's own.
#include "apps/qmcal/Desktop.h"
#include "platform/backend/sdl/SdlBackend.h"

namespace qm::qmcal {

std::unique_ptr<platform::DesktopBackend> OpenDesktop(const platform::DesktopOptions& options) {
  return platform::OpenSdlBackend(options);
}

}  // namespace qm::qmcal
