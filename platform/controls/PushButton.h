// The push button: a raised face with a centred caption; a click, Space or Return presses it (Return as the focused
// button or as its form's default one).
#pragma once
#include <functional>
#include <string>

#include "platform/controls/detail/CaptionedControl.h"
#include "platform/controls/detail/ButtonInput.h"
#include "platform/draw/Font.h"

namespace qm::platform {

class PushButton : public detail::CaptionedControl {
 public:
  explicit PushButton(HWND parent, const std::u16string& caption = u"");
  // The form presses its default button on Return (unless another button has the focus: Return presses that one)
  // and its cancel button on Escape.
  bool Default() const { return default_; }
  void SetDefault(bool v);
  // Whether Return presses this button now, which its default frame and "is default" state show: it has the
  // focus, or it is the default button and no other push button of its window has the focus.
  bool ReturnPresses() const;
  bool Cancel() const { return cancel_; }
  void SetCancel(bool v) { cancel_ = v; }

  std::function<void()> onClick;
  void Press();  // as a click

  AccessibleNode Describe() const override;  // a push button named by its caption; action 0 presses it
  bool DoAction(int32_t part, int32_t action) override;

 protected:
  LRESULT WndProc(UINT msg, WPARAM wParam, LPARAM lParam) override;

 private:
  void Paint(HDC hdc);
  // The focus moved to or from this button: the buttons of its window show anew which one Return presses.
  void FocusMoved();
  bool default_ = false;
  bool cancel_ = false;
  detail::ButtonInput input_;
};

}  // namespace qm::platform
