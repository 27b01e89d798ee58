// The native windows' life: made when shown, placed, stacked, grabbed, focused and presented through the driver.
#include "platform/backend/desktop/NativeWindows.h"

#include <algorithm>

#include "platform/backend/desktop/NativeStack.h"
#include "platform/backend/desktop/WindowRules.h"
#include "platform/core/Messages.h"
#include "platform/core/Window.h"

namespace qm::platform {

namespace {

bool SamePlace(const RECT& a, const RECT& b) {
  return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

}  // namespace

void NativeWindows::TopLevelChanged(HWND hwnd) {
  changed_.insert(hwnd);
  dirty_[hwnd].AddAll();
}

void NativeWindows::TopLevelDestroyed(HWND hwnd) {
  hints_.erase(hwnd);
  changed_.erase(hwnd);
  dirty_.erase(hwnd);
  exposed_.erase(hwnd);
  DestroyNative(hwnd);
}

void NativeWindows::WindowInvalidated(HWND topLevel, HWND hwnd) { MarkDirty(dirty_, topLevel, hwnd); }

void NativeWindows::SetHints(HWND hwnd, const TopLevelHints& hints) {
  hints_[hwnd] = hints;
  auto it = windows_.find(hwnd);
  if (it != windows_.end()) driver_.ApplyHints(hwnd, hints, it->second.shown);
}

void NativeWindows::Placed(HWND hwnd, const RECT& rect) {
  auto it = windows_.find(hwnd);
  if (it != windows_.end()) it->second.rect = rect;
}

bool NativeWindows::Shows(HWND hwnd) const {
  auto it = windows_.find(hwnd);
  return it != windows_.end() && it->second.shown;
}

const NativeState* NativeWindows::Find(HWND hwnd) const {
  auto it = windows_.find(hwnd);
  return it == windows_.end() ? nullptr : &it->second;
}

const TopLevelHints* NativeWindows::HintsOf(HWND hwnd) const {
  auto it = hints_.find(hwnd);
  return it == hints_.end() ? nullptr : &it->second;
}

NativeState& NativeWindows::Create(HWND hwnd, const RECT& rect, bool popup) {
  driver_.Create(hwnd, rect, popup);
  NativeState& native = windows_[hwnd];
  native = NativeState{popup, rect, GetWindowTextA(hwnd), false};
  driver_.SetTitle(hwnd, native.title);
  auto given = hints_.find(hwnd);
  if (given != hints_.end()) driver_.ApplyHints(hwnd, given->second, false);
  return native;
}

void NativeWindows::NoteLeaving(HWND hwnd) {
  if (driver_.HoldsKeyboard(hwnd)) refocus_ = true;
  if (GetMouseButtons() != 0) holderLeft_ = true;
  // The window system ends a grab whose window stops showing; the next sync grabs again on another window.
  if (hwnd != grabHolder_) return;
  grabHolder_ = 0;
  grabbed_ = false;
}

void NativeWindows::DestroyNative(HWND hwnd) {
  auto it = windows_.find(hwnd);
  if (it == windows_.end()) return;
  NoteLeaving(hwnd);
  driver_.Destroy(hwnd);
  windows_.erase(hwnd);
  stacking_.erase(std::remove(stacking_.begin(), stacking_.end(), hwnd), stacking_.end());
}

void NativeWindows::NativeDestroyed(HWND hwnd) {
  if (!windows_.count(hwnd)) return;
  NoteLeaving(hwnd);
  windows_.erase(hwnd);
  stacking_.erase(std::remove(stacking_.begin(), stacking_.end(), hwnd), stacking_.end());
  changed_.insert(hwnd);
  PostMessageA(hwnd, WM_CLOSE, 0, 0);
}

void NativeWindows::Hide(HWND hwnd, NativeState& native) {
  NoteLeaving(hwnd);
  driver_.Hide(hwnd);
  native.shown = false;
}

void NativeWindows::SyncWindow(HWND hwnd) {
  RECT r;
  if (!GetWindowRect(hwnd, &r)) {
    DestroyNative(hwnd);
    return;
  }
  if (!WantsNativeWindow(hwnd, r)) {
    auto it = windows_.find(hwnd);
    if (it != windows_.end() && it->second.shown) Hide(hwnd, it->second);
    return;
  }
  const bool popup = IsPopupWindow(hwnd);
  // A pop-up (a list, a palette) lies wholly within its monitor's work area, moved there and never cut, as the
  // toolkits' own do; the run time's window moves with it, so that its clicks land where it shows.
  const RECT area = popup ? driver_.WorkArea(r) : RECT{};
  if (area.Width() > 0 && area.Height() > 0) {
    const RECT within = KeepWithin(r, area);
    if (within != r) {
      MoveWindow(hwnd, within.left, within.top, within.Width(), within.Height());
      if (!GetWindowRect(hwnd, &r)) {
        DestroyNative(hwnd);
        return;
      }
    }
  }
  auto it = windows_.find(hwnd);
  if (it != windows_.end() && it->second.popup != popup) {
    DestroyNative(hwnd);
    it = windows_.end();
  }
  NativeState& native = it != windows_.end() ? it->second : Create(hwnd, r, popup);
  if (!SamePlace(native.rect, r)) driver_.Move(hwnd, native.rect, r);
  native.rect = r;
  if (!native.shown) {
    driver_.Show(hwnd, popup);
    native.shown = true;
    stacking_.erase(std::remove(stacking_.begin(), stacking_.end(), hwnd), stacking_.end());
    stacking_.push_back(hwnd);
  }
  dirty_[hwnd].AddAll();
}

void NativeWindows::Restack() {
  const Restacking order = platform::Restack(stacking_, [this](HWND h) { return Shows(h); });
  for (HWND h : order.toRaise) driver_.Raise(h);
  stacking_ = order.shown;
}

bool NativeWindows::AnyHoldsKeyboard() const {
  for (const auto& [hwnd, native] : windows_)
    if (native.shown && driver_.HoldsKeyboard(hwnd)) return true;
  return false;
}

void NativeWindows::RestoreKeyboardFocus() {
  if (!refocus_) return;
  refocus_ = false;
  if (AnyHoldsKeyboard()) return;
  // While the run time's focus shows no native window (a modal form that just closed gives the focus back only
  // once its loop has ended), the topmost shown form.
  const HWND focus = GetFocus();
  HWND target = focus && Shows(GetTopLevel(focus)) ? GetTopLevel(focus) : 0;
  for (auto it = stacking_.rbegin(); !target && it != stacking_.rend(); ++it)
    if (Shows(*it) && !windows_.at(*it).popup) target = *it;
  if (target) driver_.Focus(target);
}

void NativeWindows::SyncGrab() {
  if (!GetCapture()) {
    if (grabbed_) driver_.Ungrab();
    grabbed_ = false;
    grabHolder_ = 0;
    return;
  }
  if (grabbed_ && grabHolder_) return;
  const HWND holder = GrabHolderFor(GetCapture(), stacking_, [this](HWND h) { return Shows(h); });
  if (!holder) return;
  grabbed_ = driver_.Grab(holder);
  if (grabbed_) grabHolder_ = holder;
}

void NativeWindows::GrabLost() {
  grabbed_ = false;
  grabHolder_ = 0;
  SyncGrab();
}

void NativeWindows::CheckFocusLoss() {
  if (!focusLost_) return;
  focusLost_ = false;
  if (!AnyHoldsKeyboard() && GetCapture() != 0) ReleaseCapture();
}

void NativeWindows::CheckLostRelease() {
  const WPARAM held = GetMouseButtons();
  if (held == 0) holderLeft_ = false;
  // Only a window of ours that went while a button was down can have lost its release: no question otherwise.
  if (held == 0 || !holderLeft_) return;
  PointerState pointer;
  if (!driver_.QueryPointer(&pointer) || !pointer.settled) return;
  constexpr std::pair<WPARAM, MouseButton> Buttons[] = {{MK_LBUTTON, MouseButton::Left},
                                                        {MK_MBUTTON, MouseButton::Middle},
                                                        {MK_RBUTTON, MouseButton::Right}};
  for (const auto& [flag, button] : Buttons) {
    if (!(held & flag) || (pointer.buttons & flag)) continue;
    driver_.NoteLostRelease(button);
    InputMouseUp(pointer.at, button, pointer.shift);
  }
  if (GetMouseButtons() == 0) holderLeft_ = false;
}

bool NativeWindows::QueryCursorPos(POINT* screen) {
  // While the pointer is held or a button is down, every move arrives as input and the run time's point is the
  // true one in the order of events; otherwise the pointer may be anywhere, and the window system knows where.
  if (grabbed_ || GetMouseButtons() != 0) return false;
  PointerState pointer;
  if (!driver_.QueryPointer(&pointer)) return false;
  *screen = pointer.at;
  return true;
}

void NativeWindows::PresentDirty() {
  for (const auto& [hwnd, present] : TakePresents(dirty_, exposed_)) {
    auto it = windows_.find(hwnd);
    if (it == windows_.end() || !it->second.shown) continue;
    const std::string title = GetWindowTextA(hwnd);
    if (title != it->second.title) {
      it->second.title = title;
      driver_.SetTitle(hwnd, title);
    }
    const RECT rect = it->second.rect;
    // A paint handler may end windows, this one included: nothing of the entry is used after the present.
    if (driver_.Present(hwnd, rect.Width(), rect.Height(), present.area, present.exposed)) ++presents_;
  }
}

void NativeWindows::Sync() {
  for (auto it = windows_.begin(); it != windows_.end();) {
    const HWND hwnd = (it++)->first;
    if (!IsWindow(hwnd) || GetParent(hwnd) != 0) DestroyNative(hwnd);
  }
  std::set<HWND> toPlace;
  toPlace.swap(changed_);
  for (HWND hwnd : toPlace) SyncWindow(hwnd);
  Restack();
  RestoreKeyboardFocus();
  SyncGrab();
  PresentDirty();
  driver_.Flush();
}

}  // namespace qm::platform
