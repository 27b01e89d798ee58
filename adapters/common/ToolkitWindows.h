// What the toolkit hosts (GTK 3, Qt 5) share: which top-level windows become pop-ups, the toolkit's density as
// the run time takes it, the windows a host shows in the toolkit's widgets, and a turn of the run time.
#pragma once
#include <cmath>
#include <cstdint>
#include <exception>
#include <map>
#include <memory>

#include "platform/backend/embedded/EmbeddedBackend.h"
#include "platform/core/Messages.h"
#include "platform/core/UnhandledError.h"
#include "platform/core/Window.h"
#include "platform/core/WindowContracts.h"

namespace qm::adapters {

// Forms are the toolkit's top-level windows; lists, palettes and tool windows are pop-ups without a frame.
inline bool IsPopup(platform::HWND hwnd) {
  return (platform::GetWindowLongA(hwnd, platform::GWL_EXSTYLE) & platform::WS_EX_TOOLWINDOW) != 0 ||
         platform::GetClassName(hwnd) != platform::FormClassName;
}

// A top-level window of the run time that shows on its own (not in a host's widget): visible with an area.
// `r` receives its place on the screen.
inline bool ShowsOnItsOwn(platform::HWND hwnd, platform::RECT& r) {
  return platform::GetWindowRect(hwnd, &r) && platform::GetParent(hwnd) == 0 && platform::IsWindowVisible(hwnd) &&
         r.Width() > 0 && r.Height() > 0;
}

// The toolkit's dots per inch snapped to 96, 120, 144, ... as the on-screen backend takes it.
inline int32_t SnappedDpi(double resolution) {
  constexpr int32_t BaseDpi = 96;
  constexpr int32_t DpiStep = 24;
  if (resolution <= BaseDpi) return BaseDpi;
  return static_cast<int32_t>(std::lround(resolution / DpiStep)) * DpiStep;
}

// The run time's windows a host shows, each in a widget of the toolkit: forms embedded in the host's widgets,
// and the other top-level windows in windows of their own.
template <class Widget>
struct ShownWindows {
  std::unique_ptr<platform::EmbeddedBackend> backend;
  std::map<platform::HWND, Widget*> embedded;  // forms and the widgets that show them
  std::map<platform::HWND, Widget*> popups;    // other shown top-level windows and their toolkit windows

  // A turn of the run time; an error that escapes it goes to the unhandled-error handler, not to the toolkit.
  void Turn() {
    try {
      backend->Turn();
    } catch (...) {
      platform::ReportUnhandledError(std::current_exception());
    }
  }
  // The widget that shows the window, embedded or on its own; nullptr for none.
  Widget* Showing(platform::HWND hwnd) {
    auto e = embedded.find(hwnd);
    if (e != embedded.end()) return e->second;
    auto p = popups.find(hwnd);
    return p == popups.end() ? nullptr : p->second;
  }
};

}  // namespace qm::adapters
