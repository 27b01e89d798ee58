// The numeric field: a sunken white box with the number, a caret while it has the focus, and spin arrows.
#include "platform/controls/NumericField.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Screen.h"
#include "platform/core/Window.h"
#include "platform/draw/Color.h"
#include "platform/draw/DeviceContext.h"
#include "platform/draw/Gdi.h"
#include "platform/draw/TextRenderer.h"

namespace qm::platform {

// Keeps a number in two forms: value_, always clamped to the range, and text_, which is what the
// field shows and may differ from it during typing. Keys, arrows and a reader's new value all end
// in Change, which clamps, repaints and raises onChange, while SetValue changes the number
// silently. The flag replaceOnType_ decides whether the next digit starts a new number or extends
// the text. Losing the focus brings text_ back in line with value_.
AccessibleNode NumericField::Describe() const {
  return AccessibleNode{AccessRole::SpinButton, text_, {}, AccessFocusable, {}, -1};
}

std::optional<AccessibleValue> NumericField::CurrentValue() const {
  return AccessibleValue{static_cast<double>(value_), static_cast<double>(minimum_), static_cast<double>(maximum_), 1};
}

bool NumericField::SetCurrentValue(double value) {
  if (!(value == value)) return false;  // not a number
  // Clamping before rounding keeps the result within int32_t: in a range of 0 to 255, 1e12 becomes
  // 255.
  const double clamped = std::clamp(value, static_cast<double>(minimum_), static_cast<double>(maximum_));
  // The text is set before Change, so an onChange handler that reads Text sees the new number.
  text_ = std::to_string(static_cast<int32_t>(std::lround(clamped)));
  replaceOnType_ = true;
  Change(static_cast<int32_t>(std::lround(clamped)));
  return true;
}

namespace {
constexpr const char* ClassName = "qmNumericField";
constexpr int32_t SpinWidth = 14;  // pixels of the spin arrows at the right
constexpr int32_t MaxDigits = 3;
constexpr int32_t PageStep = 16;
}  // namespace

// The bounds may come in either order. value_ and text_ start from minimum_, which works because
// it is declared before them.
NumericField::NumericField(HWND parent, int32_t minimum, int32_t maximum)
    : Control((EnsureClass(ClassName), parent), ClassName, 0),
      minimum_(std::min(minimum, maximum)),
      maximum_(std::max(minimum, maximum)),
      value_(minimum_),
      text_(std::to_string(minimum_)) {}

void NumericField::SetValue(int32_t value) {
  value_ = std::clamp(value, minimum_, maximum_);
  text_ = std::to_string(value_);
  replaceOnType_ = true;
  InvalidateRect(hWnd());
}

RECT NumericField::UpArrowRect() const {
  RECT c;
  GetClientRect(hWnd(), &c);
  // The two arrows share the height without a gap: at 21 pixels the upper one takes rows 0 to 9
  // and the lower one 10 to 20.
  return RECT{c.right - SpinWidth, 0, c.right, c.bottom / 2};
}

RECT NumericField::DownArrowRect() const {
  RECT c;
  GetClientRect(hWnd(), &c);
  return RECT{c.right - SpinWidth, c.bottom / 2, c.right, c.bottom};
}

void NumericField::Change(int32_t value) {
  value_ = std::clamp(value, minimum_, maximum_);
  InvalidateRect(hWnd());
  // Raised even when clamping leaves the number as it was, such as a step up at the maximum.
  if (onChange) onChange(value_);
}

void NumericField::Step(int32_t delta) {
  // Steps from value_, not from the shown text, so digits that were out of range do not count.
  text_ = std::to_string(std::clamp(value_ + delta, minimum_, maximum_));
  replaceOnType_ = true;
  Change(value_ + delta);
}

void NumericField::TypeChar(int32_t ch) {
  if (ch == VK_BACK) {
    if (!text_.empty()) text_.pop_back();
    replaceOnType_ = false;
    // An emptied field stays blank while its value is the minimum.
    Change(text_.empty() ? minimum_ : std::stoi(text_));
    return;
  }
  if (ch < '0' || ch > '9') return;
  // Dropping a lone 0 avoids leading zeros: 0 followed by 7 shows 7.
  if (replaceOnType_ || text_ == "0") text_.clear();
  replaceOnType_ = false;
  // Further digits are ignored without raising onChange.
  if (static_cast<int32_t>(text_.size()) >= MaxDigits) return;
  text_.push_back(static_cast<char>(ch));
  int32_t typed = std::stoi(text_);
  // A number beyond the range shows as the largest one allowed.
  if (typed > maximum_) text_ = std::to_string(maximum_);
  // A number below the range stays visible so that typing can go on: with a minimum of 10, typing
  // 4 shows 4 with the value 10, and a following 2 makes both 42.
  Change(typed);
}

void NumericField::PaintArrow(HDC hdc, const RECT& r, bool up) const {
  // Not checked for null here: Paint calls this after testing the same context.
  DeviceContext* dc = GetDC(hdc);
  FillPixels(*dc, r.left, r.top, r.right, r.bottom, ResolveColor(SystemColor::ButtonFace));
  RECT edge = r;
  DrawEdge(hdc, &edge, EDGE_RAISED, BF_RECT);
  // A triangle of three rows, 5, 3 and 1 pixels wide, pointing up or down.
  const int32_t cx = (r.left + r.right) / 2, cy = (r.top + r.bottom) / 2;
  for (int32_t row = 0; row < 3; ++row) {
    // Pointing up, half runs 0, 1, 2 for widths of 1, 3 and 5; pointing down it runs 2, 1, 0.
    const int32_t half = up ? row : 2 - row;
    const int32_t y = cy - 1 + row;
    FillPixels(*dc, cx - half, y, cx + half + 1, y + 1, ResolveColor(SystemColor::ButtonText));
  }
}

void NumericField::Paint(HDC hdc) {
  DeviceContext* dc = GetDC(hdc);
  if (!dc) return;
  RECT c;
  GetClientRect(hWnd(), &c);
  RECT box{0, 0, c.right - SpinWidth, c.bottom};
  FillPixels(*dc, box.left, box.top, box.right, box.bottom, ResolveColor(SystemColor::Window));
  DrawEdge(hdc, &box, EDGE_SUNKEN, BF_RECT);
  const Font& font = *font_;
  const int32_t dpi = GetScreen().dpi;
  // An empty text is measured as 0, so the caret keeps its height and place.
  TextMetrics m = MeasureText(font, dpi, text_.empty() ? "0" : text_);
  const int32_t textX = 4, textY = (c.bottom - m.height) / 2;
  const CairoPtr cr = CreateCairo(*dc);
  DrawText(cr.get(), font, dpi, text_, textX, textY, ResolveColor(SystemColor::WindowText));
  if (GetFocus() == hWnd()) {
    const int32_t caretX = textX + (text_.empty() ? 0 : MeasureText(font, dpi, text_).width) + 1;
    FillPixels(*dc, caretX, textY, caretX + 1, textY + m.height, ResolveColor(SystemColor::WindowText));
  }
  PaintArrow(hdc, UpArrowRect(), true);
  PaintArrow(hdc, DownArrowRect(), false);
}

LRESULT NumericField::WndProc(UINT msg, WPARAM wParam, LPARAM lParam) {
  switch (msg) {
    case WM_PAINT: Paint(static_cast<HDC>(wParam)); return 0;
    case WM_LBUTTONDOWN: {
      ::qm::platform::SetFocus(hWnd());
      const POINT p{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
      RECT up = UpArrowRect(), down = DownArrowRect();
      if (PtInRect(&up, p)) Step(1);
      else if (PtInRect(&down, p)) Step(-1);
      return 0;
    }
    case WM_KEYDOWN:
      switch (static_cast<int16_t>(wParam)) {
        case VK_UP: Step(1); break;
        case VK_DOWN: Step(-1); break;
        case VK_PRIOR: Step(PageStep); break;
        case VK_NEXT: Step(-PageStep); break;
        default: break;
      }
      return 0;
    case WM_CHAR: TypeChar(static_cast<int32_t>(wParam)); return 0;
    case WM_SETFOCUS:
      // The first digit typed after focusing replaces the old number instead of extending it.
      replaceOnType_ = true;
      InvalidateRect(hWnd());
      return 0;
    case WM_KILLFOCUS:
      // Drops an empty or too small entry and shows the value that is really held.
      text_ = std::to_string(value_);
      InvalidateRect(hWnd());
      return 0;
    default: return Control::WndProc(msg, wParam, lParam);
  }
}

}  // namespace qm::platform
