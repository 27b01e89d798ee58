// What a backend fulfils: it learns of top-level windows and presents them; input arrives through Input.h.
#pragma once
#include <functional>

#include "platform/core/Types.h"

namespace qm::platform {

class Backend {
 public:
  virtual ~Backend() = default;
  // A top-level window appeared, changed place, size or visibility, or went away.
  virtual void TopLevelChanged(HWND hwnd) = 0;
  virtual void TopLevelDestroyed(HWND hwnd) = 0;
  // A window's picture changed; the backend presents its top-level window when it next can.
  virtual void Invalidated(HWND topLevel) = 0;
  // Capture went to a window or was released (0); a real backend holds the pointer for it.
  virtual void CaptureChanged(HWND hwnd) { (void)hwnd; }
  // Runs a modal loop for a form until isClosed() is true: a real backend waits for input; the headless one
  // hands the form to the test's modal driver and closes what the driver left open.
  virtual void RunModalLoop(HWND form, const std::function<bool()>& isClosed) = 0;
};

// The backend in force, or nullptr (a bare window layer, as in unit tests of the layer itself).
Backend* GetBackend();
void SetBackend(Backend* backend);

}  // namespace qm::platform
