// Forms: background, key preview with Tab, Return and Escape, loading and modal showing.
#include "platform/controls/Form.h"

#include <algorithm>
#include <vector>

#include "platform/controls/PushButton.h"
#include "platform/core/Backend.h"
#include "platform/core/Input.h"
#include "platform/core/Screen.h"
#include "platform/core/Window.h"
#include "platform/core/WindowContracts.h"
#include "platform/draw/TextRenderer.h"
#include "platform/draw/DeviceContext.h"

namespace qm::platform {

namespace {
// Turns the messages of a top-level window into handler calls, focus moves, button presses and
// unloading. WndProc is the entry point; for keys it calls the form's own handler first, then
// FocusNextControl or PressButtonFor. Both of those work on the window tree as CollectDescendants
// lists it, depth first with a parent ahead of its children. The loaded_ flag links the rest: Show
// sets it through Load, Unload clears it, and the modal loop in ShowModal ends once it is clear.
void CollectDescendants(HWND hwnd, std::vector<HWND>& out) {
  for (HWND child : GetChildren(hwnd)) {
    out.push_back(child);
    CollectDescendants(child, out);
  }
}
}  // namespace

Control* ControlFromWindow(HWND hwnd) { return reinterpret_cast<Control*>(GetPropA(hwnd, ControlProperty)); }

// The comma expression makes EnsureClass run before the Control constructor gets its null parent
// and the class name.
Form::Form() : Control((EnsureClass(FormClassName), HWND{0}), FormClassName, 0) {
  // Set whatever keyPreview_ says, because Tab, Return and Escape must work on each form; WndProc
  // tests keyPreview_ itself before it calls the handlers.
  SetPropA(hWnd(), KeyPreviewProperty, 1);
}

Form::~Form() = default;

void Form::SetCaption(const std::u16string& text) {
  caption_ = text;
  NotifyAccessibleChange(hWnd());
}

AccessibleNode Form::Describe() const {
  const bool modal = GetPropA(hWnd(), ModalProperty) != 0;
  return AccessibleNode{
      modal ? AccessRole::Dialog : AccessRole::Frame, ToUtf8(caption_), {}, modal ? AccessModal : 0u, {}, -1};
}

void Form::SetBackColor(OLE_COLOR c) {
  backColor_ = c;
  InvalidateRect(hWnd());
}

void Form::Load() {
  if (loaded_) return;
  // Set before the handler runs, so an onLoad that calls Show or Load does not raise onLoad a
  // second time.
  loaded_ = true;
  if (onLoad) onLoad();
}

void Form::Show() {
  Load();
  SetVisible(true);
  BringWindowToTop(hWnd());
  HWND focus = GetFocus();
  // Focus already inside this form stays put, for instance when onLoad placed it; otherwise the
  // first tab stop gets it.
  if (!focus || GetTopLevel(focus) != hWnd()) FocusNextControl(false);
}

void Form::Unload() {
  if (!loaded_) return;
  // Cleared first, so an Unload from within onUnload returns at once. The handler runs before the
  // window is hidden.
  loaded_ = false;
  if (onUnload) onUnload();
  SetVisible(false);
}

std::vector<HWND> Form::TabStops() const {
  std::vector<HWND> all;
  CollectDescendants(hWnd(), all);
  std::vector<std::pair<int32_t, HWND>> stops;
  for (HWND h : all) {
    Control* c = ControlFromWindow(h);
    if (c && c->TabIndex() >= 0 && IsWindowVisible(h) && IsWindowEnabled(h)) stops.emplace_back(c->TabIndex(), h);
  }
  // A stable sort keeps tree order among equal indexes: 2, 0, 2 becomes 0, then the first 2, then
  // the second.
  std::stable_sort(stops.begin(), stops.end(), [](auto& a, auto& b) { return a.first < b.first; });
  // A control's site is a stop for controls that take the focus themselves; one that holds stops of its own
  // (the calendar's picture) passes the focus to them and is no stop of its own.
  auto holdsStops = [&stops](HWND h) {
    // True when h is an ancestor of some stop, found by climbing from each stop to the top of its
    // parents.
    return std::any_of(stops.begin(), stops.end(), [h](auto& s) {
      for (HWND p = GetParent(s.second); p; p = GetParent(p))
        if (p == h) return true;
      return false;
    });
  };
  std::vector<HWND> order;
  order.reserve(stops.size());
  for (const auto& stop : stops)
    if (!holdsStops(stop.second)) order.push_back(stop.second);
  return order;
}

void Form::FocusNextControl(bool backwards) {
  const std::vector<HWND> stops = TabStops();
  if (stops.empty()) {
    ::qm::platform::SetFocus(hWnd());
    return;
  }
  HWND focus = GetFocus();
  auto at = std::find(stops.begin(), stops.end(), focus);
  size_t next = 0;
  if (at != stops.end()) {
    size_t i = static_cast<size_t>(at - stops.begin());
    // Wraps at both ends. With three stops, going back from 0 gives (0 + 3 - 1) % 3 = 2; adding
    // the size first keeps the unsigned index from passing below zero.
    next = backwards ? (i + stops.size() - 1) % stops.size() : (i + 1) % stops.size();
  } else if (backwards) {
    next = stops.size() - 1;
  }
  ::qm::platform::SetFocus(stops[next]);
}

bool Form::PressButtonFor(int16_t keyCode) {
  // Return presses the focused push button, as on both desktops; else the default one.
  if (keyCode == VK_RETURN) {
    const HWND focus = GetFocus();
    bool inForm = false;
    // Climbs from the focus to this form. A null focus leaves inForm false, so the class name is
    // not asked for it.
    for (HWND h = focus; h && !inForm; h = GetParent(h)) inForm = h == hWnd();
    if (inForm && GetClassName(focus) == PushButtonClassName && IsWindowEnabled(focus)) {
      if (auto* button = static_cast<PushButton*>(ControlFromWindow(focus))) {
        button->Press();
        return true;
      }
    }
  }
  std::vector<HWND> all;
  CollectDescendants(hWnd(), all);
  // The first match in tree order wins if several buttons are marked default or cancel.
  for (HWND h : all) {
    if (GetClassName(h) != PushButtonClassName || !IsWindowVisible(h) || !IsWindowEnabled(h)) continue;
    auto* button = static_cast<PushButton*>(ControlFromWindow(h));
    if (button && ((keyCode == VK_RETURN && button->Default()) || (keyCode == VK_ESCAPE && button->Cancel()))) {
      button->Press();
      return true;
    }
  }
  return false;
}

LRESULT Form::WndProc(UINT msg, WPARAM wParam, LPARAM lParam) {
  switch (msg) {
    case WM_PAINT: {
      DeviceContext* dc = GetDC(static_cast<HDC>(wParam));
      if (!dc) return 0;
      RECT r;
      GetClientRect(hWnd(), &r);
      FillPixels(*dc, 0, 0, r.right, r.bottom, ResolveColor(backColor_));
      if (onPaintBackground) onPaintBackground(static_cast<HDC>(wParam));
      return 0;
    }
    case WM_CLOSE:
      // Closing hides the window and clears loaded_, so a later Show raises onLoad again.
      if (!onQueryClose || onQueryClose()) Unload();
      return 0;
    case WM_KEYDOWN: {  // the preview of a key for a control of this form, or a key for the form itself
      int16_t key = static_cast<int16_t>(wParam);
      // The handler takes key by reference: once it sets 0, the tests below fail and 0 is
      // returned.
      if (onKeyDown && (keyPreview_ || GetFocus() == hWnd())) onKeyDown(key, ShiftOfKey(lParam));
      if (key == VK_TAB) {
        FocusNextControl((ShiftOfKey(lParam) & ShiftMask) != 0);
        return 0;
      }
      if (key == VK_RETURN || key == VK_ESCAPE) {
        HWND focus = GetFocus();
        // A focused control that answers DLGC_WANTALLKEYS keeps Return and Escape from pressing a
        // button here.
        bool focusWantsIt = focus && focus != hWnd() && (SendMessageA(focus, WM_GETDLGCODE, key, 0) & DLGC_WANTALLKEYS);
        if (!focusWantsIt && PressButtonFor(key)) return 0;
      }
      return key;
    }
    case WM_CHAR: {
      int16_t ascii = static_cast<int16_t>(wParam);
      if (onKeyPress && (keyPreview_ || GetFocus() == hWnd())) onKeyPress(ascii);
      return ascii;
    }
    case WM_MOUSEMOVE: RaiseMouseMoveInTwips(onMouseMove, wParam, lParam); return 0;
    case WM_MOUSEWHEEL:
      if (onMouseWheel)
        onMouseWheel(GET_WHEEL_DELTA_WPARAM(wParam), ShiftOfMouse(wParam & 0xFFFF),
                     POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
      return 0;
    case WM_LBUTTONDOWN: clicks_.Down(hWnd()); return 0;
    case WM_LBUTTONUP:
      // Up comes first in the condition so that the tracker sees the release even when onClick is
      // empty.
      if (clicks_.Up(hWnd(), lParam) && onClick) onClick();
      return 0;
    default: return Control::WndProc(msg, wParam, lParam);
  }
}

void ShowModal(Form& form) {
  // Must be read before Show, which can move the focus into the form.
  HWND focusBefore = GetFocus();
  // Set ahead of Show so that Describe already reports a dialog when the form appears.
  SetPropA(form.hWnd(), ModalProperty, 1);
  form.Show();
  HWND self = form.hWnd();
  std::vector<HWND> disabled;
  for (HWND top : GetTopLevelWindows()) {
    // Records just the windows disabled here. A modal form opened from another one therefore
    // leaves windows that were already disabled as they were.
    if (top != self && IsWindowEnabled(top) && IsWindowVisible(top)) {
      EnableWindow(top, false);
      disabled.push_back(top);
    }
  }
  if (Backend* backend = GetBackend()) {
    backend->RunModalLoop(self, [&form] { return !form.Loaded(); });
  } else {
    PumpMessages();
  }
  // Reached still loaded if the pumping or the loop ended without an Unload. The form object must
  // outlive the loop, as it is read here.
  if (form.Loaded()) form.Unload();
  SetPropA(self, ModalProperty, 0);
  // Windows may have been destroyed meanwhile, hence IsWindow. Enabling comes before the focus is
  // restored, since the check below refuses a disabled window.
  for (HWND top : disabled)
    if (IsWindow(top)) EnableWindow(top, true);
  // The window that had the focus before the form opened gets it back, as it does when a dialog closes.
  if (focusBefore && IsWindow(focusBefore) && IsWindowVisible(focusBefore) && IsWindowEnabled(focusBefore))
    ::qm::platform::SetFocus(focusBefore);
}

void UnloadForm(Form& form) { form.Unload(); }

}  // namespace qm::platform
