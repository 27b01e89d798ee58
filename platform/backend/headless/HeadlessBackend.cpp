// The headless backend: virtual time, injected input and snapshots, all without a display.
#include "platform/backend/headless/HeadlessBackend.h"

#include "platform/core/Messages.h"
#include "platform/core/SafeReplace.h"
#include "platform/core/Screen.h"
#include "platform/core/Window.h"
#include "platform/draw/CairoPtr.h"
#include "platform/draw/Compositor.h"

namespace qm::platform {

// Drives the window layer without a display: a call injects input or moves the clock, then pumps
// messages, so their handlers have run by the time it returns. The object is both the installed
// backend and the installed clock, so now_ is the time those handlers see. The destructor clears
// the global backend and clock whoever set them, so two instances must not overlap.
HeadlessBackend::HeadlessBackend(ScreenMetrics screen) {
  ResetWindowLayer();
  SetScreen(screen);
  SetClock(this);
  SetBackend(this);
}

HeadlessBackend::~HeadlessBackend() {
  ResetWindowLayer();
  SetBackend(nullptr);
  SetClock(nullptr);
  SetScreen(ScreenMetrics{});
}

void HeadlessBackend::WindowInvalidated(HWND topLevel, HWND hwnd) {
  ++invalidations_;
  if (!recordAreas_) return;
  RECT top, own;
  if (!GetWindowRect(topLevel, &top) || !GetWindowRect(hwnd, &own)) return;
  areas_.push_back({hwnd, RECT{own.left - top.left, own.top - top.top, own.right - top.left, own.bottom - top.top}});
}

void HeadlessBackend::AreaInvalidated(HWND, HWND hwnd, const RECT& area) {
  ++invalidations_;
  if (recordAreas_) areas_.push_back({hwnd, area});
}

void HeadlessBackend::Advance(int64_t ms) {
  // One millisecond at a time, so that every tick sees the clock at its own due time.
  PumpMessages();
  // Advance(3) from 1000000 pumps at 1000000, 1000001, 1000002 and 1000003; zero or a negative
  // count pumps once and leaves the clock alone.
  for (int64_t i = 0; i < ms; ++i) {
    ++now_;
    PumpMessages();
  }
}

void HeadlessBackend::RunModalLoop(HWND form, const std::function<bool()>& isClosed) {
  PumpMessages();
  if (modalDriver_ && !isClosed()) {
    auto driver = modalDriver_;  // the driver may replace itself
    driver(form);
  }
  PumpMessages();
  // Sent once only: a form that refuses to close stays open and the call still returns. The driver
  // may also have destroyed the form outright, hence IsWindow.
  if (!isClosed() && IsWindow(form)) SendMessageA(form, WM_CLOSE, 0, 0);
  PumpMessages();
}

void HeadlessBackend::MoveTo(POINT screen, int16_t shift) {
  InputMouseMove(screen, shift);
  PumpMessages();
}

void HeadlessBackend::Press(POINT screen, MouseButton button, int16_t shift) {
  InputMouseMove(screen, shift);
  InputMouseDown(screen, button, shift);
  PumpMessages();
}

void HeadlessBackend::Release(POINT screen, MouseButton button, int16_t shift) {
  InputMouseUp(screen, button, shift);
  PumpMessages();
}

void HeadlessBackend::Click(POINT screen, MouseButton button, int16_t shift) {
  Press(screen, button, shift);
  Release(screen, button, shift);
}

void HeadlessBackend::DoubleClick(POINT screen, MouseButton button, int16_t shift) {
  Click(screen, button, shift);
  now_ += DoubleClickMs / 10;
  Click(screen, button, shift);
  now_ += DoubleClickMs + 100;  // so that a following click is a single one
}

void HeadlessBackend::KeyDown(int16_t keyCode, int16_t shift) {
  InputKeyDown(keyCode, shift);
  PumpMessages();
}

void HeadlessBackend::KeyPress(int16_t charCode) {
  InputChar(charCode);
  PumpMessages();
}

void HeadlessBackend::Type(int16_t keyCode, int16_t shift) {
  InputKeyDown(keyCode, shift);
  // Keys with a character of their own: Return, Escape, Backspace, space, digits and letters (their codes are
  // their upper-case characters).
  if (keyCode == VK_RETURN || keyCode == VK_ESCAPE || keyCode == VK_BACK || keyCode == VK_SPACE ||
      (keyCode >= '0' && keyCode <= 'Z'))
    InputChar(keyCode);
  InputKeyUp(keyCode, shift);
  PumpMessages();
}

// Encoded straight from the windows' pictures, whole or not at all.
void HeadlessBackend::SnapshotWindowPng(HWND hwnd, const std::string& path) const {
  SafeReplaceFile(path, EncodeWindowPng(hwnd));
}

void HeadlessBackend::SnapshotScreenPng(const std::string& path) const { SafeReplaceFile(path, EncodeScreenPng()); }

}  // namespace qm::platform
