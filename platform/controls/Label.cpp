// The label: paints its caption, reports moves and clicks.
#include "platform/controls/Label.h"

#include <algorithm>

#include "platform/core/Input.h"
#include "platform/core/Screen.h"
#include "platform/core/Window.h"
#include "platform/draw/DeviceContext.h"
#include "platform/draw/TextRenderer.h"

namespace qm::platform {

namespace {
// Draws a caption by way of one shared step: StyleFor turns the settings into a text style and a
// left edge, Paint draws with them and CaptionLayout measures with them, so both agree on the
// layout. The setters store a value and invalidate the window, leaving the work to the next
// WM_PAINT. Mouse messages go through clicks_, which decides whether a release makes a click.
constexpr const char* ClassName = "Label";
}  // namespace

Label::Label(HWND parent, const std::u16string& caption)
    : Control((EnsureClass(ClassName), parent), ClassName, 0), caption_(caption), font_(Font::Create()) {}

AccessibleNode Label::Describe() const {
  // Readers get the text without its tags when the caption is markup.
  const std::string text = markup_ ? MarkupPlainText(ToUtf8(caption_)) : ToUtf8(caption_);
  return AccessibleNode{statusLine_ ? AccessRole::StatusBar : AccessRole::Label, text, {}, 0, {}, -1};
}

void Label::SetCaption(const std::u16string& text) {
  caption_ = text;
  InvalidateRect(hWnd());
}
void Label::SetForeColor(OLE_COLOR c) {
  foreColor_ = c;
  InvalidateRect(hWnd());
}
void Label::SetBackColor(OLE_COLOR c) {
  backColor_ = c;
  InvalidateRect(hWnd());
}
void Label::SetTransparent(bool t) {
  transparent_ = t;
  InvalidateRect(hWnd());
}
void Label::SetFont(FontPtr font) {
  // A null font keeps the present one, so font_ can be dereferenced when measuring and drawing.
  if (font) font_ = std::move(font);
  InvalidateRect(hWnd());
}
void Label::SetAlignment(Alignment a) {
  alignment_ = a;
  InvalidateRect(hWnd());
}
void Label::SetWordWrap(bool wrap) {
  wordWrap_ = wrap;
  InvalidateRect(hWnd());
}

// Wrapped text is aligned by the text stack and x stays 0; a single line is aligned here through
// x, and style.align is left at its default.
TextStyle Label::StyleFor(int32_t width, int32_t height, int32_t dpi, int32_t& x) const {
  TextStyle style;
  style.markup = markup_;
  style.rightToLeft = rightToLeft_;
  const TextAlign align = alignment_ == Alignment::Right    ? TextAlign::Right
                          : alignment_ == Alignment::Center ? TextAlign::Center
                                                            : TextAlign::Left;
  x = 0;
  if (wordWrap_) {
    // The text stack breaks the lines and places them within the width.
    style.wrapWidth = std::max<int32_t>(width, 1);
    style.maxHeight = std::max<int32_t>(height, 1);
    style.align = align;
  } else {
    const int32_t w = MeasureText(*font_, dpi, ToUtf8(caption_), style).width;
    // With a width of 100 and text of 40, Right gives 60 and Center 30. Text of 120 gives -20 and
    // -10, so the overflow is cut at the left, or at both sides.
    x = align == TextAlign::Left ? 0 : align == TextAlign::Right ? width - w : (width - w) / 2;
  }
  return style;
}

TextMetrics Label::CaptionLayout() const {
  RECT r;
  GetClientRect(hWnd(), &r);
  const int32_t dpi = GetScreen().dpi;
  int32_t x = 0;
  const TextStyle style = StyleFor(r.right, r.bottom, dpi, x);
  return MeasureText(*font_, dpi, ToUtf8(caption_), style);
}

void Label::Paint(HDC hdc) {
  DeviceContext* dc = GetDC(hdc);
  if (!dc) return;
  RECT r;
  GetClientRect(hWnd(), &r);
  // A transparent label skips the fill and draws its text over what the device context already
  // holds.
  if (!transparent_) FillPixels(*dc, 0, 0, r.right, r.bottom, ResolveColor(backColor_));
  const int32_t dpi = GetScreen().dpi;
  int32_t x = 0;
  const TextStyle style = StyleFor(r.right, r.bottom, dpi, x);
  const CairoPtr cr = CreateCairo(*dc);
  DrawText(cr.get(), *font_, dpi, ToUtf8(caption_), x, 0, ResolveColor(foreColor_), style);
}

void Label::SetUseMarkup(bool markup) {
  markup_ = markup;
  InvalidateRect(hWnd());
}

void Label::SetRightToLeft(bool rightToLeft) {
  rightToLeft_ = rightToLeft;
  InvalidateRect(hWnd());
}

LRESULT Label::WndProc(UINT msg, WPARAM wParam, LPARAM lParam) {
  switch (msg) {
    case WM_PAINT: Paint(static_cast<HDC>(wParam)); return 0;
    case WM_MOUSEMOVE: RaiseMouseMoveInTwips(onMouseMove, wParam, lParam); return 0;
    case WM_LBUTTONDOWN:
    // The second press of a double click arrives as its own message; counting it as a press lets
    // its release click too.
    case WM_LBUTTONDBLCLK: clicks_.Down(hWnd()); return 0;
    case WM_LBUTTONUP:
      // Up is called even without an onClick, so the tracker does not miss the release.
      if (clicks_.Up(hWnd(), lParam) && onClick) onClick();
      return 0;
    default: return Control::WndProc(msg, wParam, lParam);
  }
}

}  // namespace qm::platform
