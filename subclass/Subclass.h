// The Subclass control: hands chosen messages of any window to its owner through the WndProc event.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

#include "platform/automation/Dispatch.h"
#include "platform/container/UserControl.h"
#include "platform/core/Types.h"
#include "platform/draw/Color.h"

namespace qm::subclass {

// Lifetime: the control lives on the heap (Create) and the hook table holds a counted reference to it while
// it hooks a window, so dropping the owner's reference does not end a hook. The hook ends when `hwnd` is set
// to 0 or to another window, when the window is destroyed, or when the container ends the control
// (Terminate). A control destroyed while `hwnd` is still set (possible only once another control took the
// window over) unhooks that window, which ends the other control's hook too. A control whose `hwnd` was no
// window when it was set hooked nothing, and never unhooks that handle, whatever window it names later.
class Subclass : public platform::UserControl, public std::enable_shared_from_this<Subclass> {
 public:
  // The WndProc event's id; its four 32-bit arguments (Msg, wParam, lParam, Result) go by reference.
  static constexpr int32_t WndProcEventId = 1;
  // Invisible at run time (0x400) on top of the calendar's status 0x20191.
  static constexpr uint32_t MiscStatus = 0x20591;
  // The designer square: 450 x 450 twips in magenta.
  static constexpr float DesignSize = 450.0f;
  static constexpr platform::OLE_COLOR DesignBackColor = 0x00FF00FF;
  // Dispatch ids of the members.
  static constexpr platform::DISPID DispIdMessages = 1;
  static constexpr platform::DISPID DispIdHwnd = 2;
  static constexpr platform::DISPID DispIdCallWndProc = 3;

  static std::shared_ptr<Subclass> Create();
  ~Subclass() override;

  // True when message `nMessage` goes to the WndProc event.
  bool Messages(int32_t nMessage) const;
  // Enables (true) or disables message `nMessage`; enabled messages keep the order they were enabled in.
  // Overflow (6) when a 32 768th message would be enabled.
  void SetMessages(int32_t nMessage, bool bSubclass);
  // The enabled messages in enabling order, and their 16-bit count.
  const std::vector<int32_t>& MessageList() const { return messageList_; }
  int16_t MessageCount() const { return static_cast<int16_t>(messageList_.size()); }

  // The hooked window; 0 = none.
  platform::HWND hwnd() const { return hwnd_; }
  // Moves the hook to `hWndNew` (0 ends it); the previous window gets its procedure back first.
  // Overflow (6) when the thread already hooks 32 767 windows; the control then hooks nothing.
  void Sethwnd(platform::HWND hWndNew);

  // The hooked window's previous procedure called with the message; 0 while this control hooks nothing.
  int32_t CallWndProc(int32_t Msg, int32_t wParam, int32_t lParam);
  // Raises WndProc with the message and returns the Result the handler left (0 when there is no site).
  int32_t RaiseWndProc(int32_t message, int32_t wParam, int32_t lParam);

  // UserControl.
  std::string ClassName() const override { return "Subclass"; }
  void Initialize() override;
  void Resize() override;
  void Terminate() override;
  platform::IDispatch& Dispatch() override { return dispatch_; }

 protected:
  Subclass();

 private:
  void BuildDispatch();

  platform::HWND hwnd_ = 0;
  bool hooked_ = false;  // hwnd_ was hooked by this control (it may have been taken over since)
  std::vector<int32_t> messageList_;
  std::unordered_set<int32_t> enabled_;  // the same messages, for the lookup on every hooked message
  platform::DispatchTable dispatch_;
  bool resizing_ = false;
};

}  // namespace qm::subclass
