// The label: paints its caption, reports moves and clicks.
#include "platform/controls/Label.h"

#include <vector>

#include "platform/core/Input.h"
#include "platform/core/Screen.h"
#include "platform/core/Window.h"
#include "platform/draw/DeviceContext.h"
#include "platform/draw/TextRenderer.h"

namespace qm::platform {

namespace {
// Draws caption text in a window and turns mouse messages into callbacks. The setters only store a
// value and invalidate the window; Paint reads that state later, when WM_PAINT arrives with its
// HDC in wParam. With word wrap on, Paint first sends the text through WrapLines, then draws the
// resulting lines from the top down.
constexpr const char* ClassName = "Label";

// Breaks text at spaces into lines no wider than `width` pixels.
std::vector<std::string> WrapLines(const Font& font, int32_t dpi, const std::string& text, int32_t width) {
  // Greedy fill: a word joins the current line while the joined text still fits. At width 50, with
  // "aa bb" 40 wide and "aa bb cc" 62, the result is "aa bb" and "cc". A single word wider than
  // the limit gets its own line and is not split.
  std::vector<std::string> lines;
  std::string line;
  size_t pos = 0;
  while (pos <= text.size()) {
    size_t space = text.find(' ', pos);
    std::string word = text.substr(pos, space == std::string::npos ? std::string::npos : space - pos);
    std::string candidate = line.empty() ? word : line + " " + word;
    if (!line.empty() && MeasureText(font, dpi, candidate).width > width) {
      lines.push_back(line);
      line = word;
    } else {
      line = candidate;
    }
    if (space == std::string::npos) break;
    pos = space + 1;
  }
  lines.push_back(line);
  return lines;
}
}  // namespace

// The comma expression runs EnsureClass before the Control base is constructed, since a window can
// only be created from a registered class.
Label::Label(HWND parent, const std::u16string& caption)
    : Control((EnsureClass(ClassName), parent), ClassName, 0), caption_(caption), font_(Font::Create()) {}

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
  // A null font leaves the old one in place, because Paint dereferences font_ without a check.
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

void Label::Paint(HDC hdc) {
  DeviceContext* dc = GetDC(hdc);
  if (!dc) return;
  RECT r;
  GetClientRect(hWnd(), &r);
  if (!transparent_) FillPixels(*dc, 0, 0, r.right, r.bottom, ResolveColor(backColor_));
  cairo_t* cr = CreateCairo(*dc);
  int32_t dpi = GetScreen().dpi;
  std::string utf8 = ToUtf8(caption_);
  std::vector<std::string> lines = wordWrap_ ? WrapLines(*font_, dpi, utf8, r.right) : std::vector<std::string>{utf8};
  double y = 0;
  for (const std::string& line : lines) {
    TextMetrics m = MeasureText(*font_, dpi, line);
    // In a client area 100 wide, a line measuring 40 starts at 60 for Right and at 30 for Center.
    // A line wider than the area gets a negative x in both cases.
    double x = alignment_ == Alignment::Left ? 0 : alignment_ == Alignment::Right ? r.right - m.width
                                                                                   : (r.right - m.width) / 2;
    DrawText(cr, *font_, dpi, line, x, y, ResolveColor(foreColor_));
    y += m.height;
  }
  cairo_destroy(cr);
}

LRESULT Label::WndProc(UINT msg, WPARAM wParam, LPARAM lParam) {
  switch (msg) {
    case WM_PAINT: Paint(static_cast<HDC>(wParam)); return 0;
    case WM_MOUSEMOVE:
      if (onMouseMove) {
        const ScreenMetrics& s = GetScreen();
        onMouseMove((wParam & MK_LBUTTON) ? 1 : 0, GetShiftState(), GET_X_LPARAM(lParam) * s.TwipsPerPixelX(),
                    GET_Y_LPARAM(lParam) * s.TwipsPerPixelY());
      }
      return 0;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK: clicks_.Down(hWnd()); return 0;
    case WM_LBUTTONUP:
      // Up stands first in the test, so the tracker gets the release even when onClick is not set.
      if (clicks_.Up(hWnd(), lParam) && onClick) onClick();
      return 0;
    default: return Control::WndProc(msg, wParam, lParam);
  }
}

}  // namespace qm::platform
