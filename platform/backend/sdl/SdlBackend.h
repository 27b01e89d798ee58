// The on-screen backend on SDL: every shown top-level window of the run time is a real window, with real input and
// time. Programs that embed the library in an SDL program of their own use it; qmcal uses the X server directly.
#pragma once
#include <memory>

#include "platform/backend/desktop/DesktopBackend.h"

namespace qm::platform {

// The backend over SDL's video on the display of DISPLAY or WAYLAND_DISPLAY (or the driver SDL_VIDEODRIVER names),
// installed (DesktopBackend). Throws qm::Error (NoDisplayError) with the reason when there is no display.
std::unique_ptr<DesktopBackend> OpenSdlBackend(const DesktopOptions& options = {});

}  // namespace qm::platform
