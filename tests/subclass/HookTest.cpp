// Hooking windows: messages passed on or handed to the event, moving a hook, two controls on one window.
#include <gtest/gtest.h>

#include <functional>

#include "HookBench.h"
#include "platform/backend/headless/HeadlessBackend.h"
#include "platform/core/Error.h"
#include "platform/core/Window.h"
#include "subclass/WinProc.h"

namespace qm::subclass::test {
namespace {

using namespace qm::platform;

// Drives hooks from end to end: the tests add controls to the bench, give them target windows with
// Sethwnd, enable message numbers with SetMessages and then send messages. CallsOf shows what
// reached a window's own procedure and bench.events what reached the handler, so a message can be
// seen to go one way or the other. The hook table and the window's current procedure are read as
// well, since the two must change together. The backend and bench are new for each test, but the
// record of target calls lives outside the fixture, so SetUp clears it.
class HookTest : public ::testing::Test {
 protected:
  void SetUp() override { TargetCalls().clear(); }
  WNDPROC ProcOf(HWND hwnd) { return reinterpret_cast<WNDPROC>(GetWindowLongA(hwnd, GWL_WNDPROC)); }

  // Declared before the bench, so it is built first and destroyed last: the bench is torn down
  // while the backend still exists.
  HeadlessBackend backend;
  HookBench bench;
};

TEST_F(HookTest, MessageNotEnabledReachesThePreviousProcedureUnchanged) {
  auto control = bench.Add("Subclass1");
  HWND w = NewTargetWindow();
  // The list is filled before there is a window here, and after hooking in other tests; both
  // orders must work.
  control->SetMessages(514, true);
  control->Sethwnd(w);
  EXPECT_EQ(ProcOf(w), &WinProc::SubclassWndProc);

  // 513 is not in the list, only 514 is. The negative wParam and the wide lParam would show a lost
  // sign or cut-off bits on the way through.
  EXPECT_EQ(SendMessageA(w, 513, -5, 0x12345678), TargetResult(513));
  EXPECT_EQ(CallsOf(w, 513), (std::vector<TargetCall>{{w, 513, -5, 0x12345678}}));
  EXPECT_TRUE(bench.events.empty());
}

TEST_F(HookTest, EnabledMessageGoesToTheEventOnly) {
  auto control = bench.Add("Subclass1");
  HWND w = NewTargetWindow();
  control->Sethwnd(w);
  // Enabling comes after hooking, so a change to the list must take effect on a hook that already
  // exists.
  control->SetMessages(514, true);

  // A handler that leaves Result alone swallows the message.
  EXPECT_EQ(SendMessageA(w, 514, 1, MAKELPARAM(3, 4)), 0);
  EXPECT_TRUE(CallsOf(w, 514).empty());
  EXPECT_EQ(bench.events, (std::vector<WndProcEvent>{{"Subclass1", 514, 1, MAKELPARAM(3, 4)}}));
  EXPECT_TRUE(bench.argumentsByReference);

  // What the handler writes into Result is the message's result.
  bench.handler = [](const std::string&, int32_t&, int32_t&, int32_t&, int32_t& result) { result = -77; };
  EXPECT_EQ(SendMessageA(w, 514, 0, 0), -77);
  EXPECT_TRUE(CallsOf(w, 514).empty());
}

TEST_F(HookTest, HandlerPassesOnWithCallWndProc) {
  auto control = bench.Add("Subclass1");
  HWND w = NewTargetWindow();
  control->Sethwnd(w);
  control->SetMessages(512, true);
  bench.handler = [&](const std::string&, int32_t& msg, int32_t& wParam, int32_t& lParam, int32_t& result) {
    result = control->CallWndProc(msg, wParam, lParam);
    msg = 0;  // the arguments are the handler's copies: changing them changes nothing but them
  };
  // The value travels back the whole way: from the target procedure through CallWndProc into
  // result, and from there to the sender.
  EXPECT_EQ(SendMessageA(w, 512, 9, 10), TargetResult(512));
  EXPECT_EQ(CallsOf(w, 512), (std::vector<TargetCall>{{w, 512, 9, 10}}));
}

TEST_F(HookTest, CallWndProcWithoutAHookCallsNothing) {
  auto control = bench.Add("Subclass1");
  HWND unhooked = NewTargetWindow();
  EXPECT_EQ(control->CallWndProc(512, 1, 2), 0);
  // The window is real but has no table entry, so there is no earlier procedure to find. Both
  // static functions then give 0 instead of falling back on the window's own procedure, as the
  // empty call record confirms.
  EXPECT_EQ(WinProc::CallOldWndProc(unhooked, 512, 1, 2), 0);
  EXPECT_EQ(WinProc::SubclassWndProc(unhooked, 512, 1, 2), 0);
  EXPECT_TRUE(CallsOf(unhooked, 512).empty());
}

TEST_F(HookTest, MovingTheHookRestoresTheFirstWindow) {
  auto control = bench.Add("Subclass1");
  HWND a = NewTargetWindow(), b = NewTargetWindow();
  control->SetMessages(514, true);
  control->Sethwnd(a);
  control->Sethwnd(b);

  EXPECT_EQ(ProcOf(a), TargetProc());
  EXPECT_EQ(ProcOf(b), &WinProc::SubclassWndProc);
  // An assertion that stops the test, because the next lines index entry 0.
  ASSERT_EQ(WinProc::HookCount(), 1);
  EXPECT_EQ(WinProc::HookTable()[0].Window, b);
  EXPECT_EQ(WinProc::HookTable()[0].OldWndProc, TargetProc());

  // 514 is still enabled in the control, but the list counts only for the window hooked now, so
  // the first window handles the message itself.
  EXPECT_EQ(SendMessageA(a, 514, 0, 0), TargetResult(514));
  EXPECT_TRUE(bench.events.empty());
  SendMessageA(b, 514, 0, 0);
  EXPECT_EQ(bench.events.size(), 1u);

  control->Sethwnd(0);
  EXPECT_EQ(ProcOf(b), TargetProc());
  EXPECT_EQ(WinProc::HookCount(), 0);
  EXPECT_EQ(control->MessageList(), std::vector<int32_t>{514});  // the list outlives the hook
}

TEST_F(HookTest, SecondControlTakesTheWindowOver) {
  auto first = bench.Add("First");
  auto second = bench.Add("Second");
  HWND w = NewTargetWindow();
  first->SetMessages(514, true);
  second->SetMessages(514, true);
  first->Sethwnd(w);
  second->Sethwnd(w);

  ASSERT_EQ(WinProc::HookCount(), 1);
  EXPECT_EQ(WinProc::HookTable()[0].Owner, second);
  EXPECT_EQ(WinProc::HookTable()[0].OldWndProc, TargetProc());  // not SubclassWndProc: no chain to itself
  SendMessageA(w, 514, 0, 0);
  EXPECT_EQ(bench.events, (std::vector<WndProcEvent>{{"Second", 514, 0, 0}}));
  // The entry now belongs to the second control, yet the first did hook this window itself, so its
  // CallWndProc still reaches the target procedure.
  EXPECT_EQ(first->CallWndProc(513, 0, 0), TargetResult(513));

  // Either of the two ends the single entry.
  first->Sethwnd(0);
  EXPECT_EQ(WinProc::HookCount(), 0);
  EXPECT_EQ(ProcOf(w), TargetProc());
  bench.events.clear();
  EXPECT_EQ(SendMessageA(w, 514, 0, 0), TargetResult(514));
  EXPECT_TRUE(bench.events.empty());
  // Losing the hook through the other control does not clear the handle: hwnd alone does not tell
  // whether a hook exists.
  EXPECT_EQ(second->hwnd(), w);
  second->Sethwnd(0);  // finds no entry and changes nothing
  EXPECT_EQ(ProcOf(w), TargetProc());
}

TEST_F(HookTest, SettingTheSameWindowAgainOrAHandleThatIsNoWindowHooksNothingNew) {
  auto control = bench.Add("Subclass1");
  HWND w = NewTargetWindow();
  control->Sethwnd(w);
  control->Sethwnd(w);
  EXPECT_EQ(WinProc::HookCount(), 1);
  // The handle is stored although it names no window. The old hook must still go, so the table
  // ends up empty rather than keeping the entry for w.
  control->Sethwnd(0x7FFFFFF0u);
  EXPECT_EQ(control->hwnd(), 0x7FFFFFF0u);
  EXPECT_EQ(WinProc::HookCount(), 0);
  EXPECT_EQ(ProcOf(w), TargetProc());
}

// A control given a handle before that handle was a window hooked nothing: when the handle then becomes a window
// that another control hooks, letting go of it in any way leaves the other control's hook alone.
TEST_F(HookTest, AHandleThatWasNoWindowYetNeverUnhooksAnotherControlsWindow) {
  struct Row {
    const char* name;
    // Takes the shared pointer by reference so that a row can also reset the loop's own pointer.
    std::function<void(std::shared_ptr<Subclass>&, HookBench&)> letGo;
  };
  const Row rows[] = {
      {"hwnd set to 0", [](auto& stale, auto&) { stale->Sethwnd(0); }},
      {"hwnd set to another window", [](auto& stale, auto&) { stale->Sethwnd(NewTargetWindow()); }},
      {"the container ends it", [](auto&, auto& b) { b.host.Remove(b.SiteOf("Stale")); }},
      {"the control is destroyed",
       [](auto& stale, auto& b) {
         // The host lets go first, so that reset drops the last reference; the expired weak
         // pointer then proves that the control is really gone.
         b.host.Remove(b.SiteOf("Stale"));
         std::weak_ptr<Subclass> watch = stale;
         stale.reset();
         ASSERT_TRUE(watch.expired());
       }},
  };
  // The table must be empty at the end of each round, because the next one starts by expecting a
  // count of 0.
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    auto stale = bench.Add("Stale");
    auto owner = bench.Add("Owner");
    owner->SetMessages(514, true);
    // Handles count up by four: the next window made gets this one.
    const HWND before = NewTargetWindow();
    const HWND next = before + 4;
    stale->Sethwnd(next);
    EXPECT_EQ(WinProc::HookCount(), 0);
    EXPECT_EQ(stale->CallWndProc(513, 0, 0), 0);
    const HWND w = NewTargetWindow();
    // Everything below rests on the new window getting the predicted handle; if it does not, the
    // test stops here.
    ASSERT_EQ(w, next);
    owner->Sethwnd(w);
    // An entry for this handle exists by now, but the stale control never hooked it, so an equal
    // handle alone must not give access.
    EXPECT_EQ(stale->CallWndProc(513, 0, 0), 0) << "the stale handle reaches the other control's window";

    row.letGo(stale, bench);
    // Only the row that moves to another real window expects 2: the owner's entry and the stale
    // control's new one. In the other rows the pointer is null or the handle is expected to be 0
    // or w, which gives 1.
    ASSERT_EQ(WinProc::HookCount(), 1 + (stale && stale->hwnd() != 0 && stale->hwnd() != w ? 1 : 0));
    EXPECT_EQ(WinProc::HookTable()[0].Owner, owner);
    EXPECT_EQ(ProcOf(w), &WinProc::SubclassWndProc);
    bench.events.clear();
    SendMessageA(w, 514, 0, 0);
    EXPECT_EQ(bench.events, (std::vector<WndProcEvent>{{"Owner", 514, 0, 0}}));
    EXPECT_EQ(owner->hwnd(), w);

    bench.host.Remove(bench.SiteOf("Owner"));
    // Two of the rows have already removed this site, so it is looked up before it is removed.
    if (bench.host.Find("Stale")) bench.host.Remove(bench.SiteOf("Stale"));
    EXPECT_EQ(WinProc::HookCount(), 0);
    EXPECT_EQ(ProcOf(w), TargetProc());
  }
}

TEST_F(HookTest, FailingHandlerNeverLeavesTheWindowProcedure) {
  auto control = bench.Add("Subclass1");
  HWND w = NewTargetWindow();
  control->Sethwnd(w);
  control->SetMessages(514, true);
  bench.handler = [](const std::string&, int32_t&, int32_t&, int32_t&, int32_t& result) {
    result = 5;
    throw Error(ErrorNumber::InvalidPropertyValue, "Invalid property value");
  };
  // Starts at -1 so that the 0 expected below must come from SendMessageA. The handler wrote 5
  // before throwing, so a failed handler's Result is discarded.
  LRESULT result = -1;
  EXPECT_NO_THROW(result = SendMessageA(w, 514, 0, 0));
  EXPECT_EQ(result, 0);
  EXPECT_EQ(WinProc::HookCount(), 1);
}

TEST_F(HookTest, HandlerMaySendFurtherMessagesToTheSameWindow) {
  auto control = bench.Add("Subclass1");
  HWND w = NewTargetWindow();
  control->Sethwnd(w);
  control->SetMessages(514, true);
  bench.handler = [&](const std::string&, int32_t& msg, int32_t& wParam, int32_t&, int32_t& result) {
    // The test on wParam ends the recursion: the inner 514 carries 1, so its handler call does
    // nothing and yields 0. The outer result is therefore TargetResult(513) + 0.
    if (msg == 514 && wParam == 0) result = SendMessageA(w, 513, 0, 0) + SendMessageA(w, 514, 1, 0);
  };
  // The inner 514 reaches the event again and is swallowed; the inner 513 reaches the window's procedure.
  EXPECT_EQ(SendMessageA(w, 514, 0, 0), TargetResult(513));
  // The outer event stands first, so an event is recorded before its handler runs.
  EXPECT_EQ(bench.events, (std::vector<WndProcEvent>{{"Subclass1", 514, 0, 0}, {"Subclass1", 514, 1, 0}}));
  EXPECT_EQ(CallsOf(w, 513).size(), 1u);
}

}  // namespace
}  // namespace qm::subclass::test
