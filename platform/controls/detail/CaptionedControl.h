// A control showing a caption in a font of its own (check box, push button, frame): the two and their setters.
#pragma once
#include <string>

#include "platform/controls/Control.h"
#include "platform/draw/Font.h"

namespace qm::platform::detail {

class CaptionedControl : public Control {
 public:
  const std::u16string& Caption() const { return caption_; }
  // Both repaint the control; a null font keeps the one it has.
  void SetCaption(const std::u16string& text);
  const FontPtr& GetFont() const { return font_; }
  void SetFont(FontPtr font);

 protected:
  // Registers the class once and makes the window (see Control), in the default font.
  CaptionedControl(HWND parent, const std::string& className, const std::u16string& caption);
  const Font& CaptionFont() const { return *font_; }

 private:
  std::u16string caption_;
  FontPtr font_;
};

}  // namespace qm::platform::detail
