// The on-screen backend on the X server itself, through Xlib: every shown top-level window of the run time is an
// X window, with the server's input and the machine's real time. It loads no library beyond what the drawing
// already needs, so a program starts in a few milliseconds.
#pragma once
#include <memory>

#include "platform/backend/desktop/DesktopBackend.h"

namespace qm::platform {

// The backend over the display named by DISPLAY, installed (DesktopBackend). SIGINT and SIGTERM then ask to quit,
// until it is destroyed. Throws qm::Error (NoDisplayError) with the reason when there is no display.
std::unique_ptr<DesktopBackend> OpenX11Backend(const DesktopOptions& options = {});

}  // namespace qm::platform
