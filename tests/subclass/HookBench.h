// Test bench for the Subclass control: target windows with a logging procedure, and a form that records events.
#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/container/FormHost.h"
#include "platform/core/Types.h"
#include "subclass/Subclass.h"

namespace qm::subclass::test {

// One call of a target window's own procedure.
struct TargetCall {
  platform::HWND hwnd;
  platform::UINT msg;
  platform::WPARAM wParam;
  platform::LPARAM lParam;
  bool operator==(const TargetCall&) const = default;
};

// What a target window's own procedure answers, so that a passed-on result can be told from 0.
constexpr platform::LRESULT TargetResult(platform::UINT msg) { return 7000 + static_cast<platform::LRESULT>(msg); }
// The calls of every target window's own procedure on this thread, oldest first.
std::vector<TargetCall>& TargetCalls();
// The calls to one message of one window.
std::vector<TargetCall> CallsOf(platform::HWND hwnd, platform::UINT msg);
// A new top-level window of the logging target class.
platform::HWND NewTargetWindow();
platform::WNDPROC TargetProc();

// One WndProc event as the host received it.
struct WndProcEvent {
  std::string control;
  int32_t msg, wParam, lParam;
  bool operator==(const WndProcEvent&) const = default;
};

// A form of Subclass controls whose host records every event and then runs `handler`, which may write
// the by-reference arguments (Result last).
class HookBench {
 public:
  HookBench();
  std::shared_ptr<Subclass> Add(const std::string& name);
  platform::ControlSite& SiteOf(const std::string& name) { return *host.Find(name); }

  using Handler =
      std::function<void(const std::string& control, int32_t& msg, int32_t& wParam, int32_t& lParam, int32_t& result)>;
  platform::FormHost host;
  std::vector<WndProcEvent> events;
  Handler handler;
  // Whether every event so far came as four by-reference 32-bit arguments.
  bool argumentsByReference = true;
};

}  // namespace qm::subclass::test
