// The check box: a caption beside a box holding 0 (clear) or 1 (ticked); a click or Space toggles it.
#pragma once
#include <functional>
#include <string>

#include "platform/controls/detail/CaptionedControl.h"
#include "platform/controls/detail/ButtonInput.h"
#include "platform/draw/Font.h"

namespace qm::platform {

class CheckBox : public detail::CaptionedControl {
 public:
  explicit CheckBox(HWND parent, const std::u16string& caption = u"");

  int16_t Value() const { return value_; }  // 0 clear, 1 ticked
  // Setting a different value raises onClick, as a user's click does.
  void SetValue(int16_t value);

  std::function<void()> onClick;

  AccessibleNode Describe() const override;  // a check box named by its caption; action 0 toggles it
  bool DoAction(int32_t part, int32_t action) override;

 protected:
  LRESULT WndProc(UINT msg, WPARAM wParam, LPARAM lParam) override;

 private:
  void Paint(HDC hdc);
  void Toggle();
  int16_t value_ = 0;
  detail::ButtonInput input_;
};

}  // namespace qm::platform
