// The timer control on a hidden window that receives WM_TIMER from the platform clock.
#include "platform/controls/Timer.h"

#include "platform/core/Window.h"

namespace qm::platform {

namespace {
// Gives each Timer object a hidden window and passes that window's WM_TIMER messages to onTimer.
// Every change of the interval or the switch goes through Restart, which starts or stops the
// window's timer to match.
constexpr const char* ClassName = "Timer";
constexpr uint32_t TimerId = 1;
}  // namespace

Timer::Timer() {
  if (!IsClassRegistered(ClassName)) RegisterClassA(ClassName, &Timer::Proc);
  hwnd_ = CreateWindowExA(0, ClassName, "", WS_POPUP, 0, 0, 0, 0, 0, this);
}

Timer::~Timer() {
  // Unlinks the object first, so messages sent while the window is destroyed no longer reach it.
  SetWindowLongA(hwnd_, GWL_USERDATA, 0);
  DestroyWindow(hwnd_);
}

LRESULT Timer::Proc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  auto* self = static_cast<Timer*>(GetWindowObject(hwnd));
  if (msg == WM_TIMER && self && self->enabled_ && self->interval_ > 0 && self->onTimer) {
    self->onTimer();
    return 0;
  }
  return DefWindowProcA(hwnd, msg, wParam, lParam);
}

void Timer::Restart() {
  // Setting a timer with the same window and id replaces the running one, so the count begins
  // anew.
  if (enabled_ && interval_ > 0) SetTimer(hwnd_, TimerId, static_cast<uint32_t>(interval_));
  else KillTimer(hwnd_, TimerId);
}

void Timer::SetInterval(int32_t ms) {
  // A negative interval is stored as 0, which makes Restart stop the timer.
  interval_ = ms < 0 ? 0 : ms;
  Restart();
}

void Timer::SetEnabled(bool enabled) {
  enabled_ = enabled;
  Restart();
}

}  // namespace qm::platform
