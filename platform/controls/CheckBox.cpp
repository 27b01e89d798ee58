// The check box: paints its box, tick and caption; toggles on click and Space.
#include "platform/controls/CheckBox.h"

#include "platform/core/Screen.h"
#include "platform/core/Window.h"
#include "platform/draw/DeviceContext.h"
#include "platform/draw/Gdi.h"
#include "platform/draw/TextRenderer.h"

namespace qm::platform {

namespace {
// Draws a check box by hand and keeps its state in value_. Clicks and Space pass through input_ to
// Toggle, and accessibility actions reach it through DoAction; both end in SetValue, the one place
// that stores the value, asks for a repaint and raises onClick.
constexpr const char* ClassName = "CheckBox";
constexpr int32_t BoxSize = 13;
}  // namespace

CheckBox::CheckBox(HWND parent, const std::u16string& caption) : CaptionedControl(parent, ClassName, caption) {
  SetTabIndex(0);
}

void CheckBox::SetValue(int16_t value) {
  // Setting the same value raises no event, so a handler that sets it again doesn't recurse.
  if (value == value_) return;
  value_ = value;
  InvalidateRect(hWnd());
  if (onClick) onClick();
}

// Any value other than 0 counts as ticked and goes to 0.
void CheckBox::Toggle() { SetValue(value_ ? 0 : 1); }

AccessibleNode CheckBox::Describe() const {
  AccessibleNode node{AccessRole::CheckBox, ToUtf8(Caption()), {}, AccessFocusable, {"toggle"}, -1};
  if (value_) node.states |= AccessChecked;
  return node;
}

bool CheckBox::DoAction(int32_t part, int32_t action) {
  if (part != -1 || action != 0 || !IsWindowEnabled(hWnd())) return false;
  Toggle();
  return true;
}

void CheckBox::Paint(HDC hdc) {
  DeviceContext* dc = GetDC(hdc);
  if (!dc) return;
  RECT r;
  GetClientRect(hWnd(), &r);
  FillPixels(*dc, 0, 0, r.right, r.bottom, ResolveColor(SystemColor::ButtonFace));
  // Centred vertically: in a client area 23 pixels high the box starts at (23 - 13) / 2 = 5.
  int32_t top = (r.bottom - BoxSize) / 2;
  RECT box{0, top, BoxSize, top + BoxSize};
  FillPixels(*dc, box.left + 2, box.top + 2, box.right - 2, box.bottom - 2, ResolveColor(SystemColor::Window));
  DrawEdge(hdc, &box, EDGE_SUNKEN, BF_RECT);
  if (value_) {
    // A tick of three short diagonal strokes.
    for (int32_t i = 0; i < 7; ++i) {
      // The columns run from 3 to 9 and their tops, from the box's top, are 5, 6, 7, 8, 7, 6, 5:
      // down to the fourth column, then up.
      int32_t x = box.left + 3 + i;
      int32_t y = i < 3 ? box.top + 5 + i : box.top + 9 - (i - 2);
      FillPixels(*dc, x, y, x + 1, y + 3, ResolveColor(SystemColor::WindowText));
    }
  }
  const CairoPtr cr = CreateCairo(*dc);
  int32_t dpi = GetScreen().dpi;
  std::string utf8 = ToUtf8(Caption());
  TextMetrics m = MeasureText(CaptionFont(), dpi, utf8);
  DrawText(cr.get(), CaptionFont(), dpi, utf8, BoxSize + 4, (r.bottom - m.height) / 2,
           ResolveColor(SystemColor::ButtonText));
  if (GetFocus() == hWnd()) {
    RECT focus{BoxSize + 3, (r.bottom - m.height) / 2 - 1, BoxSize + 5 + m.width, (r.bottom + m.height) / 2 + 1};
    DrawFocusRect(hdc, &focus);
  }
}

LRESULT CheckBox::WndProc(UINT msg, WPARAM wParam, LPARAM lParam) {
  if (input_.Handle(hWnd(), msg, wParam, lParam, false, [this] { Toggle(); })) return 0;
  switch (msg) {
    case WM_PAINT: Paint(static_cast<HDC>(wParam)); return 0;
    case WM_SETFOCUS:
    // The focus rectangle is drawn only while focused, so either change needs a repaint.
    case WM_KILLFOCUS: InvalidateRect(hWnd()); return 0;
    default: return Control::WndProc(msg, wParam, lParam);
  }
}

}  // namespace qm::platform
