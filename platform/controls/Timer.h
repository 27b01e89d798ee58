// The timer control: an interval in milliseconds on the platform clock, an enabled switch, a tick handler.
#pragma once
#include <cstdint>
#include <functional>

#include "platform/core/Types.h"

namespace qm::platform {

class Timer {
 public:
  Timer();
  ~Timer();
  Timer(const Timer&) = delete;
  Timer& operator=(const Timer&) = delete;

  // Milliseconds; 0 means the timer does not tick. Setting it restarts the count when enabled.
  int32_t Interval() const { return interval_; }
  void SetInterval(int32_t ms);
  bool Enabled() const { return enabled_; }
  void SetEnabled(bool enabled);

  std::function<void()> onTimer;

 private:
  static LRESULT Proc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
  void Restart();
  HWND hwnd_ = 0;  // a hidden top-level window that receives WM_TIMER
  int32_t interval_ = 0;
  bool enabled_ = false;
};

}  // namespace qm::platform
