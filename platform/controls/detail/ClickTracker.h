// The press-and-release-inside rule that turns a left press and release on a window into a click.
#pragma once
#include "platform/core/Window.h"

namespace qm::platform::detail {

class ClickTracker {
 public:
  // A left press: the window holds the pointer until the release.
  void Down(HWND hwnd) {
    pressed_ = true;
    if (!GetCapture()) SetCapture(hwnd);
  }
  // A left release; true when it completes a click (released over the window that was pressed).
  bool Up(HWND hwnd, LPARAM lParam) {
    bool was = pressed_;
    pressed_ = false;
    if (GetCapture() == hwnd) ReleaseCapture();
    RECT r;
    GetClientRect(hwnd, &r);
    return was && PtInRect(&r, POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
  }
  void Cancel() { pressed_ = false; }
  bool Pressed() const { return pressed_; }

 private:
  bool pressed_ = false;
};

}  // namespace qm::platform::detail
