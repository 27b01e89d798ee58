// The on-screen backend on SDL: every shown top-level window of the run time is a real window, with real input and
// time. Programs that embed the library in an SDL program of their own use it; qmcal uses the X server directly.
#pragma once
#include <memory>

#include "platform/backend/desktop/DesktopBackend.h"

namespace qm::platform {

class SdlBackend final : public DesktopBackend {
 public:
  // Opens the display and installs itself as the backend, with the display's screen metrics and the machine's
  // real-time clock. Throws qm::Error (NoDisplayError) with the reason when there is no display.
  explicit SdlBackend(DesktopOptions options = {});
  // Destroys every window of the run time, closes the display and restores the defaults.
  ~SdlBackend() override;
};

}  // namespace qm::platform
