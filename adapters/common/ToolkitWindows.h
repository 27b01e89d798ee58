// What the toolkit hosts share: the on-screen backends' rules of which top-level windows show and as what, the
// windows a host shows in the toolkit's widgets, and a turn of the run time.
#pragma once
#include <exception>
#include <map>
#include <memory>

#include "platform/backend/desktop/WindowRules.h"
#include "platform/backend/embedded/EmbeddedAccessible.h"
#include "platform/backend/embedded/EmbeddedBackend.h"
#include "platform/core/Messages.h"
#include "platform/core/UnhandledError.h"
#include "platform/core/Window.h"

namespace qm::adapters {

// A top-level window of the run time that shows on its own (not in a host's widget), as the on-screen backends
// decide it. `r` receives its place on the screen.
inline bool ShowsOnItsOwn(platform::HWND hwnd, platform::RECT& r) {
  return platform::GetWindowRect(hwnd, &r) && platform::WantsNativeWindow(hwnd, r);
}

// The run time's windows a host shows, each in a widget of the toolkit: forms embedded in the host's widgets,
// and the other top-level windows in windows of their own.
template <class Widget>
struct ShownWindows {
  std::unique_ptr<platform::EmbeddedBackend> backend;
  std::map<platform::HWND, Widget*> embedded;  // forms and the widgets that show them
  std::map<platform::HWND, Widget*> popups;    // other shown top-level windows and their toolkit windows
  // The changes the toolkit's accessibility hears, from the first accessible object the toolkit asked for on.
  std::unique_ptr<platform::EmbeddedAccessible> access;

  // A turn of the run time, then what it changed told to the toolkit's accessibility; an error that escapes
  // goes to the unhandled-error handler, not to the toolkit.
  void Turn() {
    try {
      backend->Turn();
      if (access) access->Flush();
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
