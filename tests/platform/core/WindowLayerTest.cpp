// The window layer's contract: procedures, messages, destroy order, capture, z-order, timers.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/backend/headless/HeadlessBackend.h"
#include "platform/core/Window.h"

namespace qm::platform {
namespace {

// Windows of a logging class record every message they receive, and the tests compare that record
// with what the layer should send. The log belongs to the fixture and is reached through gLog;
// most tests create their windows, clear the log, act, and then read it. Mouse, keys and time come
// from the headless backend, whose clock moves only when told to. Two further procedures cover
// subclassing and calls back into the layer from within a message.
struct Logged {
  HWND hwnd;
  UINT msg;
  WPARAM wParam;
  LPARAM lParam;
};
std::vector<Logged>* gLog = nullptr;

LRESULT LoggingProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (gLog) gLog->push_back({hwnd, msg, wParam, lParam});
  // The result depends on the message, so a sender can see that its answer came from this
  // procedure and not from a default of 0.
  return static_cast<LRESULT>(msg) + 1000;
}

// Must hold the former procedure before ReplacementProc is put in place, since that passes nearly
// everything on to it.
WNDPROC gOld = nullptr;
LRESULT ReplacementProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg == WM_USER + 1) return 77;
  // The added 1 marks messages that came this way: 5 sent arrives in the log as 6.
  return CallWindowProcA(gOld, hwnd, msg, wParam + 1, lParam);
}

class WindowLayerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    gLog = &log;
    // CS_DBLCLKS asks for double-click messages; without it a second press is an ordinary
    // WM_LBUTTONDOWN.
    RegisterClassA("Logged", LoggingProc, CS_DBLCLKS);
  }
  // The members are destroyed after this, the log before the backend, so a message sent that late
  // must find no log to write to.
  void TearDown() override { gLog = nullptr; }
  HWND Make(HWND parent, int x, int y, int w, int h) {
    return CreateWindowExA(0, "Logged", "", (parent ? WS_CHILD : WS_POPUP) | WS_VISIBLE, x, y, w, h, parent);
  }
  std::vector<UINT> MessagesOf(HWND h) {
    std::vector<UINT> out;
    for (auto& l : log)
      if (l.hwnd == h) out.push_back(l.msg);
    return out;
  }
  HeadlessBackend backend;
  std::vector<Logged> log;
};

TEST_F(WindowLayerTest, ReplacedProcedureCallsTheOldOneAndIsReadBack) {
  HWND w = Make(0, 0, 0, 10, 10);
  gOld = reinterpret_cast<WNDPROC>(GetWindowLongA(w, GWL_WNDPROC));
  EXPECT_EQ(gOld, &LoggingProc);
  SetWindowLongA(w, GWL_WNDPROC, reinterpret_cast<intptr_t>(&ReplacementProc));
  EXPECT_EQ(GetWindowLongA(w, GWL_WNDPROC), reinterpret_cast<intptr_t>(&ReplacementProc));
  log.clear();
  EXPECT_EQ(SendMessageA(w, WM_USER + 1, 5, 6), 77);  // swallowed by the replacement
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(SendMessageA(w, WM_USER + 2, 5, 6), static_cast<LRESULT>(WM_USER + 2 + 1000));
  ASSERT_EQ(log.size(), 1u);
  EXPECT_EQ(log[0].wParam, 6);  // the replacement's change reached the old procedure
  EXPECT_EQ(log[0].lParam, 6);
}

TEST_F(WindowLayerTest, DestroySendsDestroyThenChildrenThenNcDestroyLastAndNeverReusesHandles) {
  HWND parent = Make(0, 0, 0, 100, 100);
  HWND child = Make(parent, 10, 10, 20, 20);
  log.clear();
  DestroyWindow(parent);
  std::vector<std::pair<HWND, UINT>> seen;
  for (auto& l : log)
    if (l.msg == WM_DESTROY || l.msg == WM_NCDESTROY) seen.emplace_back(l.hwnd, l.msg);
  // The parent hears WM_DESTROY while its child still exists, and its WM_NCDESTROY comes only when
  // the child is completely gone.
  std::vector<std::pair<HWND, UINT>> expected{{parent, WM_DESTROY},
                                              {child, WM_DESTROY},
                                              {child, WM_NCDESTROY},
                                              {parent, WM_NCDESTROY}};
  EXPECT_EQ(seen, expected);
  EXPECT_EQ(log.back().msg, WM_NCDESTROY);
  EXPECT_FALSE(IsWindow(parent));
  EXPECT_FALSE(IsWindow(child));
  // A living window of this class would answer WM_USER + 1000, so 0 shows that no procedure ran.
  EXPECT_EQ(SendMessageA(parent, WM_USER, 0, 0), 0);
  // Made after both handles were given up, when a layer that recycled them would hand one out
  // again.
  HWND again = Make(0, 0, 0, 1, 1);
  EXPECT_NE(again, parent);
  EXPECT_NE(again, child);
}

LRESULT ReentrantProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (gLog) gLog->push_back({hwnd, msg, wParam, lParam});
  // Sent with 0, the message is sent again with 1, 2 and 3; the last returns 0 and each of the
  // three outer calls adds 1, giving 3.
  if (msg == WM_USER && wParam < 3) return 1 + SendMessageA(hwnd, WM_USER, wParam + 1, 0);
  if (msg == WM_USER + 5) {
    // The procedure is still running when its window ends, and its 9 must reach the sender all the
    // same.
    DestroyWindow(hwnd);
    return 9;
  }
  return 0;
}

TEST_F(WindowLayerTest, SendMessageReentersAndAProcedureMayDestroyItsWindow) {
  RegisterClassA("Reentrant", ReentrantProc);
  HWND w = CreateWindowExA(0, "Reentrant", "", WS_POPUP, 0, 0, 1, 1, 0);
  EXPECT_EQ(SendMessageA(w, WM_USER, 0, 0), 3);
  EXPECT_EQ(SendMessageA(w, WM_USER + 5, 0, 0), 9);
  EXPECT_FALSE(IsWindow(w));
  EXPECT_FALSE(PostMessageA(w, WM_USER, 0, 0));
}

TEST_F(WindowLayerTest, PostedMessagesWaitForThePumpAndSkipDeadWindows) {
  HWND a = Make(0, 0, 0, 1, 1), b = Make(0, 0, 0, 1, 1);
  log.clear();
  PostMessageA(a, WM_USER, 1, 0);
  PostMessageA(b, WM_USER, 2, 0);
  EXPECT_TRUE(log.empty());
  DestroyWindow(b);
  // Drops what b's destruction logged, so that only pumped messages are counted. The one still
  // queued for b is neither delivered nor included in the pump's result.
  log.clear();
  EXPECT_EQ(PumpMessages(), 1);
  ASSERT_EQ(log.size(), 1u);
  EXPECT_EQ(log[0].hwnd, a);
}

TEST_F(WindowLayerTest, WindowFromPointFollowsZOrderTopmostAndVisibility) {
  HWND back = Make(0, 0, 0, 100, 100);
  HWND front = Make(0, 50, 50, 100, 100);
  // Front starts at (50, 50), so the child covers 60 to 79 on the screen both ways: (55, 55)
  // misses it and (65, 65) hits it.
  HWND child = Make(front, 10, 10, 20, 20);
  EXPECT_EQ(WindowFromPoint({55, 55}), front);
  EXPECT_EQ(WindowFromPoint({65, 65}), child);
  EXPECT_EQ(WindowFromPoint({10, 10}), back);
  EXPECT_EQ(WindowFromPoint({500, 500}), 0u);
  // The two flags make the zero position and size count for nothing; only the place in the z-order
  // changes.
  SetWindowPos(back, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
  EXPECT_EQ(WindowFromPoint({65, 65}), back);
  BringWindowToTop(front);  // a topmost window stays above
  EXPECT_EQ(WindowFromPoint({65, 65}), back);
  ShowWindow(back, SW_HIDE);
  EXPECT_EQ(WindowFromPoint({65, 65}), child);
}

TEST_F(WindowLayerTest, ClientAndScreenCoordinatesIncludeParentsAndBorders) {
  HWND top = Make(0, 100, 200, 300, 300);
  HWND child = Make(top, 10, 20, 50, 50);
  SetWindowBorder(child, 2);
  POINT p{0, 0};
  ClientToScreen(child, &p);
  // Parent 100 + place 10 + border 2 gives 112, and 200 + 20 + 2 gives 222. The window rectangle
  // leaves the border out of its origin, and the client area loses it on both sides: 50 - 4 = 46.
  EXPECT_EQ(p, (POINT{112, 222}));
  RECT r;
  GetWindowRect(child, &r);
  EXPECT_EQ(r, (RECT{110, 220, 160, 270}));
  GetClientRect(child, &r);
  EXPECT_EQ(r, (RECT{0, 0, 46, 46}));
  SetParent(child, 0);  // on the desktop its place is in screen pixels
  GetWindowRect(child, &r);
  EXPECT_EQ(r, (RECT{10, 20, 60, 70}));
  char name[255];
  EXPECT_EQ(GetClassNameA(child, name, 255), 6);
  EXPECT_STREQ(name, "Logged");
  // Four bytes hold three characters and the terminating zero, and the result counts only the
  // characters.
  EXPECT_EQ(GetClassNameA(child, name, 4), 3);
  EXPECT_STREQ(name, "Log");
}

TEST_F(WindowLayerTest, CaptureTakesTheMouseWhereverThePointerIs) {
  HWND a = Make(0, 0, 0, 50, 50), b = Make(0, 100, 0, 50, 50);
  SetCapture(a);
  log.clear();
  // The point lies over b, yet all three messages go to a, the move that precedes the press among
  // them.
  backend.Press({120, 10});
  backend.Release({120, 10});
  EXPECT_TRUE(MessagesOf(b).empty());
  std::vector<UINT> expected{WM_MOUSEMOVE, WM_LBUTTONDOWN, WM_LBUTTONUP};
  EXPECT_EQ(MessagesOf(a), expected);
  ASSERT_FALSE(log.empty());
  EXPECT_EQ(GET_X_LPARAM(log.back().lParam), 120);  // in a's client pixels, outside it
  ReleaseCapture();
  EXPECT_EQ(MessagesOf(a).back(), WM_CAPTURECHANGED);
  log.clear();
  backend.Press({120, 10});
  EXPECT_FALSE(MessagesOf(b).empty());
}

TEST_F(WindowLayerTest, ASecondPressInTimeAndPlaceIsADoubleClick) {
  HWND a = Make(0, 0, 0, 50, 50);
  log.clear();
  backend.DoubleClick({10, 10});
  std::vector<UINT> buttons;
  // Moves are left out, since only the order of the button messages matters here.
  for (UINT m : MessagesOf(a))
    if (m != WM_MOUSEMOVE) buttons.push_back(m);
  std::vector<UINT> expected{WM_LBUTTONDOWN, WM_LBUTTONUP, WM_LBUTTONDBLCLK, WM_LBUTTONUP};
  EXPECT_EQ(buttons, expected);
  log.clear();
  backend.Click({10, 10});
  // One millisecond past the limit on the virtual clock, so the same place no longer makes a
  // double click.
  backend.Advance(DoubleClickMs + 1);
  backend.Click({10, 10});
  for (UINT m : MessagesOf(a)) EXPECT_NE(m, WM_LBUTTONDBLCLK);
}

TEST_F(WindowLayerTest, TimersTickOnTheVirtualClockAndIntervalZeroNeverTicks) {
  HWND a = Make(0, 0, 0, 1, 1);
  log.clear();
  SetTimer(a, 7, 100);
  SetTimer(a, 8, 0);
  // Ticks fall due at 100, 200 and 300 ms; the remaining 50 are not enough for a fourth.
  backend.Advance(350);
  int ticks7 = 0, ticks8 = 0;
  for (auto& l : log) {
    if (l.msg == WM_TIMER && l.wParam == 7) ++ticks7;
    if (l.msg == WM_TIMER && l.wParam == 8) ++ticks8;
  }
  EXPECT_EQ(ticks7, 3);
  EXPECT_EQ(ticks8, 0);
  KillTimer(a, 7);
  log.clear();
  backend.Advance(500);
  // Timer 8 was never killed, so the empty log speaks for both: 7 has stopped and 8 still does not
  // tick.
  EXPECT_TRUE(log.empty());
}

TEST_F(WindowLayerTest, FocusMovesWithKillAndSetFocusAndKeysGoToIt) {
  HWND a = Make(0, 0, 0, 1, 1), b = Make(0, 0, 0, 1, 1);
  SetFocus(a);
  log.clear();
  SetFocus(b);
  ASSERT_EQ(log.size(), 2u);
  EXPECT_EQ(log[0].hwnd, a);
  EXPECT_EQ(log[0].msg, WM_KILLFOCUS);
  EXPECT_EQ(log[1].hwnd, b);
  EXPECT_EQ(log[1].msg, WM_SETFOCUS);
  log.clear();
  backend.KeyDown(VK_RIGHT, ShiftMask);
  ASSERT_EQ(log.size(), 2u);
  EXPECT_EQ(log[0].msg, WM_UPDATEUISTATE) << "the first key of the window shows its keyboard cues first";
  EXPECT_EQ(log[1].hwnd, b);
  EXPECT_EQ(log[1].msg, WM_KEYDOWN);
  EXPECT_EQ(log[1].wParam, VK_RIGHT);
  EXPECT_EQ(ShiftOfKey(log[1].lParam), ShiftMask) << "the key message carries its modifiers";
  DestroyWindow(b);
  // The focus goes to no window at all, not back to a, which had it before.
  EXPECT_EQ(GetFocus(), 0u);
}

// Keyboard cues belong to a top-level window: a key in one shows them there for good (the focus window hears it
// once) and leaves every other window, new ones too, without them; the mouse never shows them.
TEST_F(WindowLayerTest, KeyboardCuesShowPerTopLevelWindowFromItsFirstKey) {
  HWND form = Make(0, 0, 0, 50, 50), child = Make(form, 0, 0, 10, 10), other = Make(0, 60, 0, 50, 50);
  SetFocus(child);
  backend.Click({5, 5});
  EXPECT_FALSE(KeyboardCuesShown(child)) << "a click shows no cues";
  log.clear();
  // Shift alone already counts as the first key, so the key after it brings no second
  // WM_UPDATEUISTATE.
  backend.KeyDown(VK_SHIFT);
  backend.KeyDown(VK_RIGHT);
  EXPECT_TRUE(KeyboardCuesShown(child));
  EXPECT_TRUE(KeyboardCuesShown(form));
  EXPECT_FALSE(KeyboardCuesShown(other));
  EXPECT_EQ(MessagesOf(child), (std::vector<UINT>{WM_UPDATEUISTATE, WM_KEYDOWN, WM_KEYDOWN}));
  HWND later = Make(form, 0, 20, 10, 10), fresh = Make(0, 0, 60, 10, 10);
  EXPECT_TRUE(KeyboardCuesShown(later)) << "a window added to the form shares its cues";
  EXPECT_FALSE(KeyboardCuesShown(fresh));
  SetFocus(0);
  backend.KeyDown(VK_RIGHT);  // no window hears a key without the focus, and none is marked
  EXPECT_FALSE(KeyboardCuesShown(other));
  EXPECT_FALSE(KeyboardCuesShown(0));
}

TEST(Geometry, PtInRectExcludesRightAndBottom) {
  // With right 10 and bottom 5 the last point inside is (9, 4).
  RECT r{0, 0, 10, 5};
  EXPECT_TRUE(PtInRect(&r, {0, 0}));
  EXPECT_TRUE(PtInRect(&r, {9, 4}));
  EXPECT_FALSE(PtInRect(&r, {10, 4}));
  EXPECT_FALSE(PtInRect(&r, {9, 5}));
  EXPECT_FALSE(PtInRect(&r, {-1, 0}));
}

}  // namespace
}  // namespace qm::platform
