// The on-screen backend on the X server itself, through Xlib: every shown top-level window of the run time is an
// X window, with the server's input and the machine's real time. It loads no library beyond what the drawing
// already needs, so a program starts in a few milliseconds.
#pragma once
#include <memory>

#include "platform/backend/desktop/DesktopBackend.h"

namespace qm::platform {

class X11Backend final : public DesktopBackend {
 public:
  // Opens the display named by DISPLAY and installs itself as the backend, with the display's screen metrics and
  // the machine's real-time clock. SIGINT and SIGTERM then ask to quit. Throws qm::Error (NoDisplayError) with
  // the reason when there is no display.
  explicit X11Backend(DesktopOptions options = {});
  // Destroys every window of the run time, closes the display and restores the defaults and the signals.
  ~X11Backend() override;
};

}  // namespace qm::platform
