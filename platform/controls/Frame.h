// The frame: an etched border with a caption at its top left, holding other controls.
#pragma once
#include <string>

#include "platform/controls/Control.h"
#include "platform/draw/Font.h"

namespace qm::platform {

class Frame : public Control {
 public:
  explicit Frame(HWND parent, const std::u16string& caption = u"");
  const std::u16string& Caption() const { return caption_; }
  AccessibleNode Describe() const override;  // a panel named by its caption
  void SetCaption(const std::u16string& text);
  const FontPtr& GetFont() const { return font_; }
  void SetFont(FontPtr font);

 protected:
  LRESULT WndProc(UINT msg, WPARAM wParam, LPARAM lParam) override;

 private:
  void Paint(HDC hdc);
  std::u16string caption_;
  FontPtr font_;
};

}  // namespace qm::platform
