// What a backend fulfils: it learns of top-level windows and presents them; input arrives through Input.h.
#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "platform/core/RuntimeExport.h"
#include "platform/core/Types.h"

namespace qm::platform {

// How the window system should treat a top-level window: its kind, owner, icon and class.
struct TopLevelHints {
  bool dialog = false;        // a dialog window rather than a normal top-level one
  std::string className;      // the class the desktop groups the program's windows by; empty for the default
  std::string iconName;       // a file path or a standard icon name; empty for none
  uint64_t transientFor = 0;  // the native window (an X window id) this one belongs to, 0 none
  bool modal = false;         // keeps input from transientFor's window while shown
  std::string instanceName;   // the class hint's instance; empty: className as given
  bool undecorated = false;   // shown without the window manager's frame
  bool above = false;         // kept above the other windows
};

class Backend {
 public:
  virtual ~Backend() = default;
  // A top-level window appeared, changed place, size or visibility, or went away.
  virtual void TopLevelChanged(HWND hwnd) = 0;
  virtual void TopLevelDestroyed(HWND hwnd) = 0;
  // A window's picture changed; the backend presents its top-level window when it next can.
  virtual void Invalidated(HWND topLevel) = 0;
  // The picture of `hwnd`, topLevel itself or a window inside it, changed. A backend that keeps each window's
  // image presents only that window's place; the others present the whole top-level window.
  virtual void WindowInvalidated(HWND topLevel, HWND hwnd) {
    (void)hwnd;
    Invalidated(topLevel);
  }
  // A part of the picture of `hwnd` changed: `area` in topLevel's own pixels (its outer top-left at 0, 0). A
  // backend that presents parts presents only that; the others present as WindowInvalidated does.
  virtual void AreaInvalidated(HWND topLevel, HWND hwnd, const RECT& area) {
    (void)area;
    WindowInvalidated(topLevel, hwnd);
  }
  // Capture went to a window or was released (0); a real backend holds the pointer for it.
  virtual void CaptureChanged(HWND hwnd) { (void)hwnd; }
  // Where the window system's pointer is, in screen pixels, when the backend can tell better than the last
  // input it delivered; false leaves GetCursorPos with that input's point.
  virtual bool QueryCursorPos(POINT* screen) {
    (void)screen;
    return false;
  }
  // The window system's hints for a top-level window, kept for its native window whenever it exists; the
  // headless backend has no window system and ignores them.
  virtual void SetTopLevelHints(HWND hwnd, const TopLevelHints& hints) {
    (void)hwnd;
    (void)hints;
  }
  // The accessibility bus the desktop published on the window system (the X root window's AT_SPI_BUS): nothing
  // when the backend has no window system to ask, an empty address when it asked and none is published.
  virtual std::optional<std::string> PublishedAccessibilityBus() { return std::nullopt; }
  // A message was posted or a timer set: a backend that runs inside another toolkit's loop schedules a turn
  // of the pump there; backends with a loop of their own pump every turn anyway.
  virtual void Wake() {}
  // Runs a modal loop for a form until isClosed() is true: a real backend waits for input; the headless one
  // hands the form to the test's modal driver and closes what the driver left open.
  virtual void RunModalLoop(HWND form, const std::function<bool()>& isClosed) = 0;
  // The window system or a signal asked the program to end (or the display went): windows close without asking.
  virtual bool QuitRequested() const { return false; }
};

// The backend in force, or nullptr (a bare window layer, as in unit tests of the layer itself).
QM_RUNTIME Backend* GetBackend();
QM_RUNTIME void SetBackend(Backend* backend);

}  // namespace qm::platform
