// The Subclass control's state: its enabled messages, its hooked window, the event and its designer square.
#include "subclass/Subclass.h"

#include <algorithm>

#include "platform/automation/Variant.h"
#include "platform/core/Numbers.h"
#include "platform/core/Scoped.h"
#include "subclass/WinProc.h"

namespace qm::subclass {

using platform::HWND;
using platform::Variant;

std::shared_ptr<Subclass> Subclass::Create() { return std::shared_ptr<Subclass>(new Subclass()); }

Subclass::Subclass() { BuildDispatch(); }

Subclass::~Subclass() {
  // Reached with hwnd set only when the table holds no reference to this control: another control took
  // the window over (or the handle was never a window here). Unhooking then ends that window's hook.
  if (hooked_) WinProc::UnhookWindow(hwnd_);
}

bool Subclass::Messages(int32_t nMessage) const { return enabled_.contains(nMessage); }

void Subclass::SetMessages(int32_t nMessage, bool bSubclass) {
  if (Messages(nMessage)) {
    if (bSubclass) return;
    messageList_.erase(std::find(messageList_.begin(), messageList_.end(), nMessage));
    enabled_.erase(nMessage);
    return;
  }
  if (!bSubclass) return;
  Add16(MessageCount(), 1);  // the count is 16-bit: the 32 768th message fails before the list grows
  messageList_.push_back(nMessage);
  enabled_.insert(nMessage);
}

void Subclass::Sethwnd(HWND hWndNew) {
  if (hWndNew == hwnd_) return;
  // The table's reference may be the last one: unhooking must not destroy this control half-way.
  std::shared_ptr<Subclass> self = shared_from_this();
  if (hooked_) WinProc::UnhookWindow(hwnd_);
  hooked_ = false;
  hwnd_ = hWndNew;
  if (hWndNew == 0) return;
  // The previous hook is already gone when the new one cannot be made: the control then hooks nothing.
  const auto hookNothing = OnScopeFailure([this] { hwnd_ = 0; });
  hooked_ = WinProc::HookWindow(hWndNew, self);
}

int32_t Subclass::CallWndProc(int32_t Msg, int32_t wParam, int32_t lParam) {
  // A handle that was no window when it was set reaches no other control's window procedure.
  if (!hooked_) return 0;
  return WinProc::CallOldWndProc(hwnd_, static_cast<platform::UINT>(Msg), wParam, lParam);
}

int32_t Subclass::RaiseWndProc(int32_t message, int32_t wParam, int32_t lParam) {
  int32_t result = 0;
  if (!HasSite()) return result;
  std::vector<Variant> args{Variant::RefI4(message), Variant::RefI4(wParam), Variant::RefI4(lParam),
                            Variant::RefI4(result)};
  Site().FireEvent(WndProcEventId, args);
  return result;
}

void Subclass::Initialize() {
  if (HasSite()) Surface().SetBackColor(DesignBackColor);
}

void Subclass::Resize() {
  // Setting the size through the site answers with another Resize; that one has nothing left to do.
  if (resizing_ || !HasSite()) return;
  resizing_ = true;
  struct Reset {
    bool& flag;
    ~Reset() { flag = false; }
  } reset{resizing_};
  Site().SetWidth(DesignSize);
  Site().SetHeight(DesignSize);
}

void Subclass::Terminate() { Sethwnd(0); }

void Subclass::BuildDispatch() {
  using platform::DispatchMember;
  using platform::InvokeKind;
  dispatch_.Add(
      DispatchMember{"Messages", DispIdMessages, InvokeKind::PropertyGet, 1,
                     [this](std::vector<Variant>& args) { return Variant::Boolean(Messages(args.at(0).ToInt32())); }});
  dispatch_.Add(
      DispatchMember{"Messages", DispIdMessages, InvokeKind::PropertyPut, 1, [this](std::vector<Variant>& args) {
                       SetMessages(args.at(0).ToInt32(), args.at(1).ToBool());
                       return Variant();
                     }});
  dispatch_.Add(DispatchMember{"hwnd", DispIdHwnd, InvokeKind::PropertyGet, 0,
                               [this](std::vector<Variant>&) { return Variant(static_cast<int32_t>(hwnd())); }});
  dispatch_.Add(DispatchMember{"hwnd", DispIdHwnd, InvokeKind::PropertyPut, 0, [this](std::vector<Variant>& args) {
                                 Sethwnd(static_cast<HWND>(args.at(0).ToInt32()));
                                 return Variant();
                               }});
  dispatch_.Add(
      DispatchMember{"CallWndProc", DispIdCallWndProc, InvokeKind::Method, 3, [this](std::vector<Variant>& args) {
                       return Variant(CallWndProc(args.at(0).ToInt32(), args.at(1).ToInt32(), args.at(2).ToInt32()));
                     }});
}

}  // namespace qm::subclass
