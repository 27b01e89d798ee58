// The push button: a raised face with a centred caption; a click, Space or (as the default button) Return presses it.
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
  // The form presses its default button on Return and its cancel button on Escape.
  bool Default() const { return default_; }
  void SetDefault(bool v);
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
  bool default_ = false;
  bool cancel_ = false;
  detail::ButtonInput input_;
};

}  // namespace qm::platform
