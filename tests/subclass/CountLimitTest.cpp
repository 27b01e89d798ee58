// The 16-bit counts: the 32 768th enabled message of a control and the 32 768th hooked window of a thread.
#include <gtest/gtest.h>

#include "HookBench.h"
#include "platform/backend/headless/HeadlessBackend.h"
#include "platform/core/Error.h"
#include "platform/core/Window.h"
#include "subclass/WinProc.h"

namespace qm::subclass::test {
namespace {

using namespace qm::platform;

constexpr int32_t MaxCount = 32767;

int32_t ErrorNumberOf(const std::function<void()>& action) {
  try {
    action();
  } catch (const Error& e) {
    return e.Number();
  }
  return 0;
}

TEST(CountLimit, MessageListStopsAt32767Entries) {
  auto control = Subclass::Create();
  for (int32_t m = 0; m < MaxCount; ++m) control->SetMessages(m, true);
  ASSERT_EQ(control->MessageCount(), MaxCount);

  EXPECT_EQ(ErrorNumberOf([&] { control->SetMessages(MaxCount, true); }), ErrorNumber::Overflow);
  EXPECT_EQ(control->MessageCount(), MaxCount);
  EXPECT_FALSE(control->Messages(MaxCount));
  // Enabling one already listed adds nothing and so does not overflow; a freed place can be used again.
  EXPECT_EQ(ErrorNumberOf([&] { control->SetMessages(5, true); }), 0);
  control->SetMessages(5, false);
  EXPECT_EQ(ErrorNumberOf([&] { control->SetMessages(MaxCount, true); }), 0);
  EXPECT_EQ(control->MessageList().back(), MaxCount);
}

TEST(CountLimit, HookTableStopsAt32767Windows) {
  HeadlessBackend backend;
  std::vector<std::shared_ptr<Subclass>> controls;
  for (int32_t i = 0; i < MaxCount; ++i) {
    controls.push_back(Subclass::Create());
    controls.back()->Sethwnd(NewTargetWindow());
  }
  ASSERT_EQ(WinProc::HookCount(), MaxCount);

  auto mover = controls.front();
  HWND before = mover->hwnd();
  HWND extra = NewTargetWindow();
  // Moving a hook frees its entry first, so it fits; a 32 768th window does not.
  EXPECT_EQ(ErrorNumberOf([&] { mover->Sethwnd(extra); }), 0);
  EXPECT_EQ(ErrorNumberOf([&] { mover->Sethwnd(before); }), 0);
  auto late = Subclass::Create();
  EXPECT_EQ(ErrorNumberOf([&] { late->Sethwnd(extra); }), ErrorNumber::Overflow);
  EXPECT_EQ(late->hwnd(), 0u);
  EXPECT_EQ(WinProc::HookCount(), MaxCount);
  EXPECT_EQ(reinterpret_cast<WNDPROC>(GetWindowLongA(extra, GWL_WNDPROC)), TargetProc());
}

}  // namespace
}  // namespace qm::subclass::test
