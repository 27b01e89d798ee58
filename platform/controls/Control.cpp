// Run-time controls: their window, their place in the parent's coordinate mode, visibility, focus.
#include "platform/controls/Control.h"

#include "platform/core/Assert.h"
#include "platform/core/Error.h"
#include "platform/core/Input.h"
#include "platform/core/Numbers.h"
#include "platform/core/Screen.h"
#include "platform/core/Window.h"
#include "platform/core/WindowContracts.h"

namespace qm::platform {

namespace {
// Key of the window property that holds the scale mode. The mode lives on the parent window, not
// in its controls, so each conversion reads the parent's current mode.
constexpr const char* ScaleProp = "qm.ScaleMode";
}

// Any stored value other than Pixels reads as twips, so a window on which no mode was set needs no
// special case.
ScaleMode GetWindowScaleMode(HWND hwnd) {
  return GetPropA(hwnd, ScaleProp) == static_cast<intptr_t>(ScaleMode::Pixels) ? ScaleMode::Pixels : ScaleMode::Twips;
}

void SetWindowScaleMode(HWND hwnd, ScaleMode mode) { SetPropA(hwnd, ScaleProp, static_cast<intptr_t>(mode)); }

// The check lets each constructor call this again. A derived class has to do so before the base
// constructor runs, as ComboBox does with a comma expression in its initialiser, because that
// constructor asserts that the class is registered.
void Control::EnsureClass(const std::string& className, uint32_t classStyle) {
  if (!IsClassRegistered(className)) RegisterClassA(className, &Control::ClassProc, classStyle);
}

Control::Control(HWND parent, const std::string& className, int32_t borderPixels) : parent_(parent) {
  QM_ASSERT(IsClassRegistered(className), "a control of a class no one registered");
  // The window starts with an empty rectangle. Messages that reach the object while this
  // constructor runs get Control::WndProc, since the derived part does not exist yet.
  hwnd_ = CreateWindowExA(0, className, "", parent ? WS_CHILD : WS_POPUP, 0, 0, 0, 0, parent, this);
  // The parent can be gone or closing: a handler ended the form while its controls were made.
  if (!hwnd_)
    throw Error(ErrorNumber::InvalidProcedureCall,
                "Invalid procedure call or argument: the control's parent window is gone or closing");
  SetWindowBorder(hwnd_, borderPixels);
  SetPropA(hwnd_, ControlProperty, reinterpret_cast<intptr_t>(this));
  SetAccessibleProvider(hwnd_, this);
}

AccessibleNode Control::Describe() const {
  AccessibleNode node;
  node.name = GetWindowTextA(hwnd_);
  if (tabIndex_ >= 0) node.states |= AccessFocusable;
  return node;
}

Control::~Control() {
  // The window may already be gone, for instance destroyed along with its parent while the object
  // lived on.
  if (IsWindow(hwnd_)) {
    // The window may still deliver its destroy messages; they must not reach this half-destroyed object.
    SetWindowLongA(hwnd_, GWL_USERDATA, 0);
    SetAccessibleProvider(hwnd_, nullptr);
    DestroyWindow(hwnd_);
  }
}

LRESULT Control::ClassProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  auto* self = static_cast<Control*>(GetWindowObject(hwnd));
  if (!self) return DefWindowProcA(hwnd, msg, wParam, lParam);
  // Ends before the message is dispatched, so a witness from Watch() already reports false while
  // the last message is handled. Nothing here touches the object after WndProc returns, as a
  // handler may have deleted it.
  if (msg == WM_NCDESTROY) self->life_.End();
  return self->WndProc(msg, wParam, lParam);
}

void Control::RaiseMouseMoveInTwips(const std::function<void(int16_t, int16_t, float, float)>& handler, WPARAM wParam,
                                    LPARAM lParam) {
  if (!handler) return;
  const ScreenMetrics& s = GetScreen();
  // Coordinates are signed, so a point left of or above the window gives negative twips. At 15
  // twips per pixel, x = 10 is reported as 150.
  handler((wParam & MK_LBUTTON) ? 1 : 0, ShiftOfMouse(wParam), GET_X_LPARAM(lParam) * s.TwipsPerPixelX(),
          GET_Y_LPARAM(lParam) * s.TwipsPerPixelY());
}

LRESULT Control::WndProc(UINT msg, WPARAM wParam, LPARAM lParam) { return DefWindowProcA(hwnd_, msg, wParam, lParam); }

float Control::ToParent(float twips, bool vertical) const {
  if (GetWindowScaleMode(parent_) == ScaleMode::Twips) return twips;
  // The exact quotient, not whole pixels: callers that place by it round once, where their rule says.
  const ScreenMetrics& s = GetScreen();
  // Divides in double and rounds once to single: 100 twips at 15 per pixel give about 6.667, not
  // 7.
  return Single(double{twips} / (vertical ? s.TwipsPerPixelY() : s.TwipsPerPixelX()));
}

float Control::FromParent(float v, bool vertical) const {
  if (GetWindowScaleMode(parent_) == ScaleMode::Twips) return v;
  const ScreenMetrics& s = GetScreen();
  return v * (vertical ? s.TwipsPerPixelY() : s.TwipsPerPixelX());
}

float Control::Left() const { return ToParent(left_, false); }
float Control::Top() const { return ToParent(top_, true); }
float Control::Width() const { return ToParent(width_, false); }
float Control::Height() const { return ToParent(height_, true); }

// The fields stay in twips, so a later change of the parent's mode alters the numbers the getters
// return but not the control's place.
void Control::SetLeft(float v) {
  left_ = FromParent(v, false);
  ApplyGeometry();
}
void Control::SetTop(float v) {
  top_ = FromParent(v, true);
  ApplyGeometry();
}
void Control::SetWidth(float v) {
  width_ = FromParent(v, false);
  ApplyGeometry();
}
void Control::SetHeight(float v) {
  height_ = FromParent(v, true);
  ApplyGeometry();
}

// Stores all four values before applying them, so the window moves once and never shows a
// half-updated rectangle.
void Control::Move(float left, float top, float width, float height) {
  left_ = FromParent(left, false);
  top_ = FromParent(top, true);
  width_ = FromParent(width, false);
  height_ = FromParent(height, true);
  ApplyGeometry();
}

void Control::ApplyGeometry() {
  const ScreenMetrics& s = GetScreen();
  int32_t x = ToPixels(left_, ScaleMode::Twips, s.TwipsPerPixelX());
  int32_t y = ToPixels(top_, ScaleMode::Twips, s.TwipsPerPixelY());
  int32_t w = ToPixels(width_, ScaleMode::Twips, s.TwipsPerPixelX());
  int32_t h = ToPixels(height_, ScaleMode::Twips, s.TwipsPerPixelY());
  // A negative size becomes 0 for the window only; the stored twips keep it, so Width() and
  // Height() still return the negative value.
  MoveWindow(hwnd_, x, y, w < 0 ? 0 : w, h < 0 ? 0 : h);
}

// Reads this window's own style bit, so a control shown inside a hidden parent still counts as
// visible.
bool Control::Visible() const { return (GetWindowLongA(hwnd_, GWL_STYLE) & WS_VISIBLE) != 0; }
void Control::SetVisible(bool visible) { ShowWindow(hwnd_, visible ? SW_SHOW : SW_HIDE); }
bool Control::Enabled() const { return IsWindowEnabled(hwnd_); }
void Control::SetEnabled(bool enabled) { EnableWindow(hwnd_, enabled); }
// The qualified name is needed: a plain SetFocus would find this member, which takes no argument.
void Control::SetFocus() { ::qm::platform::SetFocus(hwnd_); }
bool Control::HasFocus() const { return GetFocus() == hwnd_; }

}  // namespace qm::platform
