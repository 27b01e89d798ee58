// The headless backend: a virtual screen, a virtual clock with a pinned date, injected input, PNG snapshots.
#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/Backend.h"
#include "platform/core/Clock.h"
#include "platform/core/Input.h"
#include "platform/core/Screen.h"
#include "platform/core/Types.h"

namespace qm::platform {

class HeadlessBackend final : public Backend, public Clock {
 public:
  // Installs itself as the backend, clock and screen; the destructor restores the defaults and the window layer.
  explicit HeadlessBackend(ScreenMetrics screen = {});
  ~HeadlessBackend() override;
  HeadlessBackend(const HeadlessBackend&) = delete;
  HeadlessBackend& operator=(const HeadlessBackend&) = delete;

  // Clock.
  int64_t NowMs() const override { return now_; }
  LocalDate Today() const override { return today_; }
  void SetToday(LocalDate date) { today_ = date; }
  // Moves the clock forward, delivering every timer tick and queued message at its time.
  void Advance(int64_t ms);

  // Input at screen pixels. Each call pumps the queue afterwards, as a message loop would.
  // Input at screen pixels; `shift` is what the pointer's input holds (1 Shift, 2 Ctrl, 4 Alt).
  void MoveTo(POINT screen, int16_t shift = 0);
  void Press(POINT screen, MouseButton button = MouseButton::Left, int16_t shift = 0);
  void Release(POINT screen, MouseButton button = MouseButton::Left, int16_t shift = 0);
  // A press and a release.
  void Click(POINT screen, MouseButton button = MouseButton::Left, int16_t shift = 0);
  // Two presses and releases.
  void DoubleClick(POINT screen, MouseButton button = MouseButton::Left, int16_t shift = 0);
  void KeyDown(int16_t keyCode, int16_t shift = 0);
  void KeyPress(int16_t charCode);
  // A key typed as a user would: key down, the character when it has one, key up.
  void Type(int16_t keyCode, int16_t shift = 0);

  // PNG of one window as it shows, or of the whole screen.
  void SnapshotWindowPng(HWND hwnd, const std::string& path) const;
  void SnapshotScreenPng(const std::string& path) const;

  // Backend.
  void TopLevelChanged(HWND) override {}
  void TopLevelDestroyed(HWND) override {}
  void Invalidated(HWND) override { ++invalidations_; }
  void WindowInvalidated(HWND topLevel, HWND hwnd) override;
  void AreaInvalidated(HWND topLevel, HWND hwnd, const RECT& area) override;
  int64_t Invalidations() const { return invalidations_; }
  // While recording, every invalidation is kept as the window it named and the part of its top-level window
  // (outer top-left at 0, 0) it changed, so that a test sees what a change would present.
  struct InvalidatedArea {
    HWND hwnd = 0;
    RECT area;
  };
  void RecordInvalidatedAreas(bool on) { recordAreas_ = on; }
  std::vector<InvalidatedArea> TakeInvalidatedAreas() { return std::exchange(areas_, {}); }
  // A modal form runs the driver (the test's user at the keyboard) once; if the driver leaves the form
  // open it is closed with WM_CLOSE, as a user closing its window would, so nothing ever waits for input.
  void RunModalLoop(HWND form, const std::function<bool()>& isClosed) override;
  void SetModalDriver(std::function<void(HWND form)> driver) { modalDriver_ = std::move(driver); }

 private:
  int64_t now_ = 1000000;
  LocalDate today_{15, 3, 2001};
  int64_t invalidations_ = 0;
  bool recordAreas_ = false;
  std::vector<InvalidatedArea> areas_;
  std::function<void(HWND)> modalDriver_;
};

}  // namespace qm::platform
