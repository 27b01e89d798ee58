// The one rule that turns a press and a release on a window into a click, with what each control sets of it.
#pragma once
#include "platform/core/Window.h"

namespace qm::platform::detail {

// What differs between the windows that count clicks.
struct ClickRules {
  // A press takes the pointer (when no window holds it) until the release.
  bool capture = true;
  // The pointer is let go only when no button is held any more (a window that follows every button keeps it
  // for the others); otherwise at the left release.
  bool releaseWhenNoneHeld = false;
  // A release outside the client area gives no click.
  bool insideOnly = true;
};

class ClickTracker {
 public:
  explicit ClickTracker(ClickRules rules = {}) : rules_(rules) {}

  // A press of any button (`left` for the left one): only a left press can become a click.
  void Down(HWND hwnd, bool left = true) {
    TakePointer(hwnd);
    pressed_ = left;
    afterDouble_ = false;
  }
  // A double press: it is a double click of its own, and the release after it gives no click.
  void DoubleDown(HWND hwnd) {
    TakePointer(hwnd);
    pressed_ = false;
    afterDouble_ = true;
  }
  // A release (`left` for the left button); true when it completes a click.
  bool Up(HWND hwnd, LPARAM lParam, bool left = true) {
    const bool click = pressed_ && !afterDouble_ && left;
    pressed_ = false;
    afterDouble_ = false;
    if (rules_.capture && GetCapture() == hwnd &&
        (!rules_.releaseWhenNoneHeld || !(GetMouseButtons() & (MK_LBUTTON | MK_RBUTTON | MK_MBUTTON))))
      ReleaseCapture();
    if (!rules_.insideOnly) return click;
    RECT r;
    GetClientRect(hwnd, &r);
    return click && PtInRect(&r, POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
  }
  // The pointer went to `taker` (a list or pop-up opened on the press): unless it is `hwnd`, no click follows.
  void CaptureChanged(HWND hwnd, HWND taker) {
    if (taker != hwnd) pressed_ = false;
  }
  void Cancel() { pressed_ = false; }
  bool Pressed() const { return pressed_; }

 private:
  void TakePointer(HWND hwnd) {
    if (rules_.capture && !GetCapture()) SetCapture(hwnd);
  }

  ClickRules rules_;
  bool pressed_ = false;      // a left press here whose click is still to come
  bool afterDouble_ = false;  // the next release follows a double press and gives no click
};

}  // namespace qm::platform::detail
