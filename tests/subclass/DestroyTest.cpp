// How hooks end: the window's destruction, unhooking from inside the event, the container ending the control.
#include <gtest/gtest.h>

#include "HookBench.h"
#include "platform/backend/headless/HeadlessBackend.h"
#include "platform/core/Error.h"
#include "platform/core/Window.h"
#include "subclass/WinProc.h"

namespace qm::subclass::test {
namespace {

using namespace qm::platform;

class DestroyTest : public ::testing::Test {
 protected:
  // The log belongs to the thread, not to the fixture, so calls from an earlier test would
  // otherwise be counted.
  void SetUp() override { TargetCalls().clear(); }
  // Tells a hooked window from a free one: SubclassWndProc while hooked, TargetProc() once the
  // original procedure is back.
  WNDPROC ProcOf(HWND hwnd) { return reinterpret_cast<WNDPROC>(GetWindowLongA(hwnd, GWL_WNDPROC)); }

  // Declared before the bench, so it is built first and destroyed last, and the bench's form lives
  // wholly within its lifetime.
  HeadlessBackend backend;
  HookBench bench;
};

TEST_F(DestroyTest, EnabledHandlerSeesNcDestroyThenTheHookIsGone) {
  auto control = bench.Add("Subclass1");
  HWND w = NewTargetWindow();
  control->Sethwnd(w);
  control->SetMessages(WM_NCDESTROY, true);
  // Noted inside the event, because after DestroyWindow the property already reads 0.
  HWND hookedDuringEvent = 0;
  bench.handler = [&](const std::string&, int32_t&, int32_t&, int32_t&, int32_t&) {
    hookedDuringEvent = control->hwnd();
  };

  DestroyWindow(w);
  EXPECT_EQ(bench.events, (std::vector<WndProcEvent>{{"Subclass1", static_cast<int32_t>(WM_NCDESTROY), 0, 0}}));
  EXPECT_EQ(hookedDuringEvent, w);
  EXPECT_TRUE(CallsOf(w, WM_NCDESTROY).empty());  // swallowed like any enabled message
  // WM_DESTROY was not enabled, so it passes through the hook to the window's own procedure.
  EXPECT_EQ(CallsOf(w, WM_DESTROY).size(), 1u);
  EXPECT_EQ(control->hwnd(), 0u);
  EXPECT_EQ(WinProc::HookCount(), 0);
}

// With no message enabled the hook still has to watch for the window's end itself, passing the
// message on before it goes.
TEST_F(DestroyTest, NcDestroyNotEnabledReachesTheWindowThenTheHookIsGone) {
  auto control = bench.Add("Subclass1");
  HWND w = NewTargetWindow();
  control->Sethwnd(w);
  DestroyWindow(w);
  EXPECT_EQ(CallsOf(w, WM_NCDESTROY).size(), 1u);
  EXPECT_EQ(control->hwnd(), 0u);
  EXPECT_EQ(WinProc::HookCount(), 0);
  EXPECT_TRUE(bench.events.empty());
}

TEST_F(DestroyTest, FailingNcDestroyHandlerStillEndsTheHook) {
  auto control = bench.Add("Subclass1");
  HWND w = NewTargetWindow();
  control->Sethwnd(w);
  control->SetMessages(WM_NCDESTROY, true);
  // The error is raised while the window is being destroyed; it must neither escape through
  // DestroyWindow nor skip the unhooking.
  bench.handler = [](const std::string&, int32_t&, int32_t&, int32_t&, int32_t&) { throw Error(5, "failed"); };
  EXPECT_NO_THROW(DestroyWindow(w));
  EXPECT_EQ(control->hwnd(), 0u);
  EXPECT_EQ(WinProc::HookCount(), 0);
}

TEST_F(DestroyTest, HandlerUnhooksFromInsideTheEvent) {
  std::weak_ptr<Subclass> watch;
  Subclass* raw = nullptr;
  HWND w = NewTargetWindow();
  ControlSite& borrowed = bench.host.Add(Subclass::Create(), "Borrowed", 0, 0, 450, 450);
  {
    // A control no site owns, raising its events through a site borrowed from another.
    auto control = Subclass::Create();
    control->Attach(&borrowed);
    // A plain pointer for the handler: a captured shared_ptr would keep the control alive and the
    // expiry check below could not hold.
    raw = control.get();
    watch = control;
    control->SetMessages(514, true);
    control->Sethwnd(w);
  }
  // Only the table holds the control now; it stays alive while hooked.
  ASSERT_FALSE(watch.expired());
  bench.handler = [&](const std::string&, int32_t& msg, int32_t&, int32_t&, int32_t& result) {
    // This gives up the table's hold, the last one outside the running event, yet the next two
    // lines still use the control. The event's dispatch must therefore keep it alive until the
    // handler returns.
    raw->Sethwnd(0);
    raw->SetMessages(514, false);
    // CallWndProc gives 0 here, so the sender gets 1; had the target still been reached, it would
    // be 7514 + 1 = 7515.
    result = raw->CallWndProc(msg, 0, 0) + 1;  // unhooked: CallWndProc reaches nothing
  };
  EXPECT_EQ(SendMessageA(w, 514, 0, 0), 1);
  EXPECT_TRUE(watch.expired());  // freed once the event returned
  EXPECT_EQ(ProcOf(w), TargetProc());
  EXPECT_EQ(WinProc::HookCount(), 0);
  EXPECT_EQ(SendMessageA(w, 514, 0, 0), TargetResult(514));
}

// The clean-up after the event must end only the hook of the dying window. If it cleared whatever
// window the control names by then, the new hook on b would be lost.
TEST_F(DestroyTest, HookMovedByTheNcDestroyHandlerSurvives) {
  auto control = bench.Add("Subclass1");
  HWND a = NewTargetWindow(), b = NewTargetWindow();
  control->Sethwnd(a);
  control->SetMessages(WM_NCDESTROY, true);
  bench.handler = [&](const std::string&, int32_t&, int32_t&, int32_t&, int32_t&) { control->Sethwnd(b); };
  DestroyWindow(a);
  EXPECT_EQ(control->hwnd(), b);
  ASSERT_EQ(WinProc::HookCount(), 1);
  EXPECT_EQ(WinProc::HookTable()[0].Window, b);
  EXPECT_EQ(ProcOf(b), &WinProc::SubclassWndProc);
}

// The hook table shares ownership, so dropping the last outside pointer does not unhook;
// destroying the window removes the entry and frees the control with it.
TEST_F(DestroyTest, ReleasedControlLivesUntilItsWindowGoes) {
  HWND w = NewTargetWindow();
  std::weak_ptr<Subclass> watch;
  {
    auto control = Subclass::Create();
    watch = control;
    control->Sethwnd(w);
  }
  EXPECT_FALSE(watch.expired());
  DestroyWindow(w);
  EXPECT_TRUE(watch.expired());
  EXPECT_EQ(WinProc::HookCount(), 0);
}

TEST_F(DestroyTest, ContainerEndingTheControlUnhooks) {
  HWND w = NewTargetWindow();
  std::weak_ptr<Subclass> watch;
  {
    auto control = bench.Add("Subclass1");
    watch = control;
    control->Sethwnd(w);
  }
  // The window is still alive here, so removal itself has to unhook; otherwise the table would go
  // on holding the control.
  bench.host.Remove(bench.SiteOf("Subclass1"));
  EXPECT_TRUE(watch.expired());
  EXPECT_EQ(ProcOf(w), TargetProc());
  EXPECT_EQ(WinProc::HookCount(), 0);
}

TEST_F(DestroyTest, DestroyedControlWithHwndSetEndsTheTakenOverHook) {
  HWND w = NewTargetWindow();
  auto first = Subclass::Create();
  auto second = Subclass::Create();
  first->Sethwnd(w);
  // Takes over the window's single table entry, which drops the table's hold on `first`.
  second->Sethwnd(w);
  first.reset();  // the table no longer held it: its destructor unhooks the window it still names
  EXPECT_EQ(WinProc::HookCount(), 0);
  EXPECT_EQ(ProcOf(w), TargetProc());
  // The second control still names the window although its hook is gone, so a non-zero hwnd does
  // not prove a live hook.
  EXPECT_EQ(second->hwnd(), w);
}

}  // namespace
}  // namespace qm::subclass::test
