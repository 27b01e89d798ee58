// A control with a caption and a font: setting either repaints it.
#include "platform/controls/detail/CaptionedControl.h"

#include "platform/core/Window.h"

namespace qm::platform::detail {

CaptionedControl::CaptionedControl(HWND parent, const std::string& className, const std::u16string& caption)
    : Control((EnsureClass(className), parent), className, 0), caption_(caption), font_(Font::Create()) {}

void CaptionedControl::SetCaption(const std::u16string& text) {
  caption_ = text;
  InvalidateRect(hWnd());
}

void CaptionedControl::SetFont(FontPtr font) {
  if (font) font_ = std::move(font);
  InvalidateRect(hWnd());
}

}  // namespace qm::platform::detail
