// The input of a control that a click or Space works (check box, push button): the press takes the focus.
#pragma once
#include <functional>

#include "platform/controls/detail/ClickTracker.h"
#include "platform/core/Messages.h"
#include "platform/core/Window.h"

namespace qm::platform::detail {

class ButtonInput {
 public:
  // Handles a left press (a double press counts as one), its release and keys; `activate` runs for a click or
  // Space. `repaint`: the control shows whether it is held, so a press and a release repaint it. False for
  // messages it does not handle.
  bool Handle(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam, bool repaint, const std::function<void()>& activate) {
    switch (msg) {
      case WM_LBUTTONDOWN:
      case WM_LBUTTONDBLCLK:
        ::qm::platform::SetFocus(hwnd);
        clicks_.Down(hwnd);
        if (repaint) InvalidateRect(hwnd);
        return true;
      case WM_LBUTTONUP:
        if (repaint) InvalidateRect(hwnd);
        if (clicks_.Up(hwnd, lParam)) activate();
        return true;
      case WM_KEYDOWN:
        if (wParam == VK_SPACE) activate();
        return true;
      default: return false;
    }
  }
  bool Pressed() const { return clicks_.Pressed(); }

 private:
  ClickTracker clicks_;
};

}  // namespace qm::platform::detail
