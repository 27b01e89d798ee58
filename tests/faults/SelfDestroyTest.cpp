// A window destroyed inside its own hooked message: once or twice, holding the capture, with timers and posted
// messages pending, hooked by a procedure of its own or by the Subclass control.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "platform/backend/headless/HeadlessBackend.h"
#include "platform/container/FormHost.h"
#include "platform/core/Messages.h"
#include "platform/core/Window.h"
#include "subclass/Subclass.h"
#include "subclass/WinProc.h"

namespace qm::faults::test {
namespace {

using namespace qm::platform;

constexpr UINT DestroyNow = WM_USER + 1;  // the message in which the window destroys itself
constexpr UINT Pending = WM_USER + 2;     // posted beforehand; must never arrive after the destruction

struct Case {
  const char* name;
  bool twice;       // the procedure destroys the window again after the first DestroyWindow returned
  bool capture;     // the window holds the capture
  bool pending;     // timers set and messages posted before
  bool bySubclass;  // hooked by the Subclass control rather than SetWindowLongA
};

// What the window received, in order; the procedures are plain functions, so they share this.
std::vector<UINT> received;
HWND target = 0;
WNDPROC original = nullptr;
bool destroyTwice = false;

LRESULT BaseProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  received.push_back(msg);
  return DefWindowProcA(hwnd, msg, wParam, lParam);
}

void DestroyInside(HWND hwnd) {
  DestroyWindow(hwnd);
  if (destroyTwice) {
    EXPECT_FALSE(DestroyWindow(hwnd)) << "a second destruction of a destroyed window";
  }
}

LRESULT HookProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg == DestroyNow) {
    DestroyInside(hwnd);
    // The procedure goes on with the next one in the chain, as a hook does, on a window now gone.
    return CallWindowProcA(original, hwnd, msg, wParam, lParam);
  }
  return CallWindowProcA(original, hwnd, msg, wParam, lParam);
}

class SelfDestroyTest : public ::testing::TestWithParam<Case> {
 protected:
  void SetUp() override {
    backend = std::make_unique<HeadlessBackend>();
    RegisterClassA("SelfDestroyTarget", &BaseProc);
    received.clear();
  }
  void TearDown() override {
    host.reset();
    hook.reset();
    ResetWindowLayer();
    backend.reset();
  }
  std::unique_ptr<HeadlessBackend> backend;
  std::unique_ptr<FormHost> host;
  std::shared_ptr<subclass::Subclass> hook;
};

TEST_P(SelfDestroyTest, TheWindowEndsOnceAndHearsNothingAfter) {
  const Case& c = GetParam();
  destroyTwice = c.twice;
  target = CreateWindowExA(0, "SelfDestroyTarget", "target", WS_VISIBLE, 0, 0, 50, 50, 0, 0);
  ASSERT_NE(target, 0u);
  if (c.bySubclass) {
    host = std::make_unique<FormHost>();
    hook = subclass::Subclass::Create();
    host->Add(hook, "Subclass1", 0, 0, 480, 480);
    host->onEvent = [](ControlSite&, int32_t, std::vector<Variant>& args) {
      if (static_cast<UINT>(args[0].ToInt32()) == DestroyNow) DestroyInside(target);
    };
    hook->Sethwnd(target);
    hook->SetMessages(static_cast<int32_t>(DestroyNow), true);
  } else {
    original = reinterpret_cast<WNDPROC>(GetWindowLongA(target, GWL_WNDPROC));
    SetWindowLongA(target, GWL_WNDPROC, reinterpret_cast<intptr_t>(&HookProc));
  }
  if (c.capture) {
    SetCapture(target);
    ASSERT_EQ(GetCapture(), target);
  }
  if (c.pending) {
    ASSERT_TRUE(SetTimer(target, 1, 10));
    ASSERT_TRUE(SetTimer(target, 2, 0));
    ASSERT_TRUE(PostMessageA(target, Pending, 1, 2));
  }
  SendMessageA(target, DestroyNow, 0, 0);

  EXPECT_FALSE(IsWindow(target));
  EXPECT_EQ(GetCapture(), 0u);
  EXPECT_EQ(subclass::WinProc::HookCount(), 0);
  ASSERT_FALSE(received.empty());
  EXPECT_EQ(std::count(received.begin(), received.end(), WM_DESTROY), 1);
  EXPECT_EQ(std::count(received.begin(), received.end(), WM_NCDESTROY), 1);
  // WM_NCDESTROY is the last message; only the hooked message itself, chained on by the hook that destroyed
  // the window, may reach the original procedure after it.
  const auto last = std::find(received.begin(), received.end(), WM_NCDESTROY);
  const std::vector<UINT> after(last + 1, received.end());
  EXPECT_TRUE(after.empty() || after == std::vector<UINT>{DestroyNow})
      << after.size() << " messages after WM_NCDESTROY";
  const size_t heard = received.size();
  backend->Advance(1000);
  PumpMessages();
  EXPECT_EQ(received.size(), heard) << "a timer or posted message reached the destroyed window";
  EXPECT_FALSE(DestroyWindow(target));
  EXPECT_EQ(SendMessageA(target, DestroyNow, 0, 0), 0);
  EXPECT_EQ(received.size(), heard);
}

const Case Cases[] = {
    {"Once", false, false, false, false},
    {"Twice", true, false, false, false},
    {"HoldingTheCapture", false, true, false, false},
    {"WithTimersAndPostsPending", false, false, true, false},
    {"AllAtOnce", true, true, true, false},
    {"BySubclassOnce", false, false, false, true},
    {"BySubclassAllAtOnce", true, true, true, true},
};
INSTANTIATE_TEST_SUITE_P(Cases, SelfDestroyTest, ::testing::ValuesIn(Cases),
                         [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace qm::faults::test
