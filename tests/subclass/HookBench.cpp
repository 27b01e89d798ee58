// The Subclass test bench: the logging target class and the recording host.
#include "HookBench.h"

#include <algorithm>

#include "platform/automation/Variant.h"
#include "platform/core/Window.h"

namespace qm::subclass::test {

using namespace qm::platform;

namespace {
// Answers 7000 plus the message number, 7514 for message 514, and calls no default procedure, so a
// test sees exactly what reached the window.
LRESULT LoggingProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  TargetCalls().push_back({hwnd, msg, wParam, lParam});
  return TargetResult(msg);
}
}  // namespace

// One log per thread, made on first use and kept until the thread ends; tests clear it through
// this reference.
std::vector<TargetCall>& TargetCalls() {
  thread_local std::vector<TargetCall> calls;
  return calls;
}

std::vector<TargetCall> CallsOf(HWND hwnd, UINT msg) {
  std::vector<TargetCall> out;
  std::copy_if(TargetCalls().begin(), TargetCalls().end(), std::back_inserter(out),
               [&](const TargetCall& c) { return c.hwnd == hwnd && c.msg == msg; });
  return out;
}

WNDPROC TargetProc() { return &LoggingProc; }

HWND NewTargetWindow() {
  // The class is registered on first need, so a test can make as many windows as it likes.
  if (!IsClassRegistered("HookTarget")) RegisterClassA("HookTarget", &LoggingProc);
  return CreateWindowExA(0, "HookTarget", "", WS_POPUP, 0, 0, 50, 50, 0);
}

HookBench::HookBench() {
  // The callback holds `this`, so a bench must stay where it was built.
  host.onEvent = [this](ControlSite& site, int32_t eventId, std::vector<Variant>& args) {
    if (eventId != Subclass::WndProcEventId || args.size() != 4) {
      argumentsByReference = false;
      return;
    }
    // Once false it stays false, whatever later events bring.
    for (const Variant& a : args) argumentsByReference = argumentsByReference && a.IsByRef() && a.Type() == VarType::I4;
    int32_t msg = args[0].ToInt32(), wParam = args[1].ToInt32(), lParam = args[2].ToInt32(), result = args[3].ToInt32();
    // Recorded before the handler runs, so the list keeps the values as they arrived, even if the
    // handler changes them or throws.
    events.push_back({site.Name(), msg, wParam, lParam});
    if (!handler) return;
    handler(site.Name(), msg, wParam, lParam, result);
    // Written back through the references, which is how a changed argument or result reaches the
    // control.
    args[0].Assign(Variant(msg));
    args[1].Assign(Variant(wParam));
    args[2].Assign(Variant(lParam));
    args[3].Assign(Variant(result));
  };
}

std::shared_ptr<Subclass> HookBench::Add(const std::string& name) {
  std::shared_ptr<Subclass> control = Subclass::Create();
  host.Add(control, name, 0, 0, 450, 450);
  return control;
}

}  // namespace qm::subclass::test
