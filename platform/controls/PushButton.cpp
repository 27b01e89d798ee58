// The push button: raised or sunken face, caption, focus rectangle; clicks and Space.
#include "platform/controls/PushButton.h"

#include <vector>

#include "platform/core/Accessible.h"
#include "platform/core/Screen.h"
#include "platform/core/Window.h"
#include "platform/core/WindowContracts.h"
#include "platform/draw/DeviceContext.h"
#include "platform/draw/Gdi.h"
#include "platform/draw/TextRenderer.h"

namespace qm::platform {

// Input goes first to input_, which calls Press when the button is triggered; a reader's action
// comes to Press as well, and Press raises onClick. Which button Return presses is not stored:
// ReturnPresses works it out from the current focus and default_, and both Paint and Describe ask
// it. A focus change can therefore alter the look of other buttons too, so FocusMoved refreshes
// all push buttons in the window.
PushButton::PushButton(HWND parent, const std::u16string& caption)
    : CaptionedControl(parent, PushButtonClassName, caption) {
  SetTabIndex(0);
}

void PushButton::SetDefault(bool v) {
  default_ = v;
  InvalidateRect(hWnd());
}

// With the focus in a text field, the default button answers true. Once the focus moves to another
// push button of the same window, that one answers true by the first test and the default one
// false. A focus in another top-level window does not take Return away from the default button.
bool PushButton::ReturnPresses() const {
  const HWND focus = GetFocus();
  if (focus == hWnd()) return true;
  if (!default_) return false;
  return !focus || GetClassName(focus) != PushButtonClassName || GetTopLevel(focus) != GetTopLevel(hWnd());
}

namespace {
// Walks the whole tree below hwnd, since buttons may lie inside nested containers; hwnd itself is
// not tested.
void CollectButtons(HWND hwnd, std::vector<HWND>& out) {
  for (HWND child : GetChildren(hwnd)) {
    if (GetClassName(child) == PushButtonClassName) out.push_back(child);
    CollectButtons(child, out);
  }
}
}  // namespace

// Starts at the top-level window, because the button that gains or loses the default frame may sit
// in another container. Readers are told as well, since AccessDefault in Describe follows the same
// rule.
void PushButton::FocusMoved() {
  std::vector<HWND> buttons;
  CollectButtons(GetTopLevel(hWnd()), buttons);
  for (HWND button : buttons) {
    InvalidateRect(button);
    NotifyAccessibleChange(button);
  }
}

AccessibleNode PushButton::Describe() const {
  AccessibleNode node{AccessRole::PushButton, ToUtf8(Caption()), {}, AccessFocusable, {"press"}, -1};
  if (ReturnPresses()) node.states |= AccessDefault;
  return node;
}

// Accepts only action 0, the "press" that Describe lists. Nothing of the button is touched after
// Press, whose handler runs before this returns.
bool PushButton::DoAction(int32_t part, int32_t action) {
  if (part != -1 || action != 0 || !IsWindowEnabled(hWnd())) return false;
  Press();
  return true;
}

void PushButton::Press() {
  if (onClick) onClick();
}

void PushButton::Paint(HDC hdc) {
  DeviceContext* dc = GetDC(hdc);
  if (!dc) return;
  RECT r;
  GetClientRect(hWnd(), &r);
  FillPixels(*dc, 0, 0, r.right, r.bottom, ResolveColor(SystemColor::ButtonFace));
  // A press shows as sunken only while this window also holds the pointer capture.
  bool down = input_.Pressed() && GetCapture() == hWnd();
  int32_t inset = 0;
  if (ReturnPresses()) {
    const uint32_t frame = ResolveColor(SystemColor::WindowText);
    FillPixels(*dc, 0, 0, r.right, 1, frame);
    FillPixels(*dc, 0, r.bottom - 1, r.right, r.bottom, frame);
    FillPixels(*dc, 0, 0, 1, r.bottom, frame);
    FillPixels(*dc, r.right - 1, 0, r.right, r.bottom, frame);
    // The frame takes the outermost pixel, so the face moves in by one: a 75 x 23 button has its
    // face from 1,1 to 74,22.
    inset = 1;
  }
  RECT face{inset, inset, r.right - inset, r.bottom - inset};
  DrawEdge(hdc, &face, down ? EDGE_SUNKEN : EDGE_RAISED, BF_RECT);
  int32_t dpi = GetScreen().dpi;
  std::string utf8 = ToUtf8(Caption());
  TextMetrics m = MeasureText(CaptionFont(), dpi, utf8);
  int32_t shift = down ? 1 : 0;
  // A caption 31 wide in a button 75 wide starts at (75 - 31) / 2 = 22, or at 23 while pressed, so
  // that it moves with the face.
  const int32_t x = (r.right - m.width) / 2 + shift, y = (r.bottom - m.height) / 2 + shift;
  const CairoPtr cr = CreateCairo(*dc);
  if (IsWindowEnabled(hWnd())) {
    DrawText(cr.get(), CaptionFont(), dpi, utf8, x, y, ResolveColor(SystemColor::ButtonText));
  } else {
    // A disabled caption is etched: a highlight one pixel down and right under the shadow-coloured text.
    DrawText(cr.get(), CaptionFont(), dpi, utf8, x + 1, y + 1, ResolveColor(SystemColor::Highlight3D));
    DrawText(cr.get(), CaptionFont(), dpi, utf8, x, y, ResolveColor(SystemColor::ButtonShadow));
  }
  if (GetFocus() == hWnd()) {
    RECT focus{4, 4, r.right - 4, r.bottom - 4};
    DrawFocusRect(hdc, &focus);
  }
}

LRESULT PushButton::WndProc(UINT msg, WPARAM wParam, LPARAM lParam) {
  // input_ sees each message first; one it reports as handled never reaches the switch below.
  if (input_.Handle(hWnd(), msg, wParam, lParam, true, [this] { Press(); })) return 0;
  switch (msg) {
    case WM_PAINT: Paint(static_cast<HDC>(wParam)); return 0;
    case WM_SETFOCUS:
    case WM_KILLFOCUS: FocusMoved(); return 0;
    case WM_ENABLE: InvalidateRect(hWnd()); return 0;
    default: return Control::WndProc(msg, wParam, lParam);
  }
}

}  // namespace qm::platform
