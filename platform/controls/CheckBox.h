// The check box: a caption beside a box holding 0 (clear) or 1 (ticked); a click or Space toggles it.
#pragma once
#include <functional>
#include <string>

#include "platform/controls/Control.h"
#include "platform/controls/detail/ClickTracker.h"
#include "platform/draw/Font.h"

namespace qm::platform {

class CheckBox : public Control {
 public:
  explicit CheckBox(HWND parent, const std::u16string& caption = u"");

  const std::u16string& Caption() const { return caption_; }
  void SetCaption(const std::u16string& text);
  int16_t Value() const { return value_; }  // 0 clear, 1 ticked
  // Setting a different value raises onClick, as a user's click does.
  void SetValue(int16_t value);
  const FontPtr& GetFont() const { return font_; }
  void SetFont(FontPtr font);

  std::function<void()> onClick;

  AccessibleNode Describe() const override;  // a check box named by its caption; action 0 toggles it
  bool DoAction(int32_t part, int32_t action) override;

 protected:
  LRESULT WndProc(UINT msg, WPARAM wParam, LPARAM lParam) override;

 private:
  void Paint(HDC hdc);
  void Toggle();
  std::u16string caption_;
  int16_t value_ = 0;
  FontPtr font_;
  detail::ClickTracker clicks_;
};

}  // namespace qm::platform
