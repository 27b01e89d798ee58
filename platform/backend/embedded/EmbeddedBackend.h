// The embedding backend: the run time's top-level windows shown by another toolkit, whose main loop delivers
// the input and runs the timers; a toolkit adapter supplies the toolkit's side.
#pragma once
#include <cairo.h>

#include <cstdint>
#include <functional>
#include <map>

#include "platform/core/Backend.h"
#include "platform/core/RuntimeExport.h"
#include "platform/core/Screen.h"
#include "platform/core/Types.h"
#include "platform/draw/CairoPtr.h"
#include "platform/backend/desktop/DirtyArea.h"

namespace qm::platform {

// What the adapter does in its toolkit. Every member must be set.
struct EmbeddedToolkit {
  // A top-level window showed, hid, moved or changed size, or went away: the adapter shows it (in the widget
  // that embeds it, or as a pop-up window of the toolkit at its place on the screen) or hides it.
  std::function<void(HWND topLevel)> topLevelChanged;
  std::function<void(HWND topLevel)> topLevelDestroyed;
  // Its picture changed within `area` (the window's own pixels): the adapter asks the toolkit to repaint that
  // part of what shows it, and paints it from Picture.
  std::function<void(HWND topLevel, const RECT& area)> invalidated;
  // The run time holds the pointer for a window (0: released): the adapter grabs the toolkit's pointer.
  std::function<void(HWND hwnd)> captureChanged;
  // Calls Turn from the toolkit's loop soon (once, however often asked before it runs).
  std::function<void()> wake;
  // Calls Turn from the toolkit's loop after `delayMs` milliseconds, replacing the time asked before; -1
  // cancels it.
  std::function<void(int64_t delayMs)> scheduleTurn;
  // Runs the toolkit's loop until isClosed() is true (a modal form).
  std::function<void(const std::function<bool()>& isClosed)> runNested;
};

class EmbeddedBackend final : public Backend {
 public:
  // Installs itself as the backend with the screen's metrics and the machine's real-time clock; the
  // destructor restores the defaults.
  QM_RUNTIME EmbeddedBackend(EmbeddedToolkit toolkit, ScreenMetrics screen);
  QM_RUNTIME ~EmbeddedBackend() override;
  EmbeddedBackend(const EmbeddedBackend&) = delete;
  EmbeddedBackend& operator=(const EmbeddedBackend&) = delete;

  // One turn: delivers the posted messages and the due timers, then asks for a turn when the next timer is due.
  // The adapter calls it after each input it hands to the run time.
  QM_RUNTIME void Turn();

  // The picture of a top-level window as it shows, kept between paints: what changed since the last call is
  // painted anew into it first. The backend keeps it until the window changes size or goes, and the next call;
  // nullptr for a window without area (or one that went while painting).
  QM_RUNTIME cairo_surface_t* Picture(HWND topLevel);

  // Backend.
  void TopLevelChanged(HWND hwnd) override { toolkit_.topLevelChanged(hwnd); }
  void TopLevelDestroyed(HWND hwnd) override;
  void Invalidated(HWND topLevel) override { WindowInvalidated(topLevel, topLevel); }
  void WindowInvalidated(HWND topLevel, HWND hwnd) override;
  void CaptureChanged(HWND hwnd) override { toolkit_.captureChanged(hwnd); }
  QM_RUNTIME void Wake() override;
  void RunModalLoop(HWND form, const std::function<bool()>& isClosed) override;

 private:
  struct Kept {
    CairoSurfacePtr image;
    DirtyArea dirty;
  };
  EmbeddedToolkit toolkit_;
  std::map<HWND, Kept> pictures_;
  bool turning_ = false;
};

}  // namespace qm::platform
