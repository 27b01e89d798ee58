// The life of the on-screen backends' native windows over a recording driver: made, placed, stacked, focused,
// grabbed and presented as the run time's top-level windows change.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "platform/backend/desktop/NativeWindows.h"
#include "platform/backend/headless/HeadlessBackend.h"
#include "platform/core/Input.h"
#include "platform/core/Messages.h"
#include "platform/core/Window.h"

namespace qm::platform {
namespace {

// Records what is asked of it as "Call hwnd" lines; the keyboard and the pointer are what the test sets.
class RecordingDriver final : public NativeDriver {
 public:
  std::vector<std::string> calls;
  HWND keyboard = 0;
  PointerState pointer;
  int pointerQueries = 0;
  RECT workArea{0, 0, 1000, 1000};

  void Create(HWND h, const RECT&, bool popup) override { Note(popup ? "CreatePopup" : "Create", h); }
  void Destroy(HWND h) override {
    Note("Destroy", h);
    if (keyboard == h) keyboard = 0;
  }
  void Move(HWND h, const RECT&, const RECT& to) override { Note("Move", h, std::to_string(to.left)); }
  void Show(HWND h, bool) override { Note("Show", h); }
  void Hide(HWND h) override {
    Note("Hide", h);
    if (keyboard == h) keyboard = 0;
  }
  void Raise(HWND h) override { Note("Raise", h); }
  bool Grab(HWND h) override {
    Note("Grab", h);
    return true;
  }
  void Ungrab() override { calls.push_back("Ungrab"); }
  bool HoldsKeyboard(HWND h) const override { return keyboard == h; }
  void Focus(HWND h) override {
    Note("Focus", h);
    keyboard = h;
  }
  void SetTitle(HWND h, const std::string& utf8) override { Note("Title", h, utf8); }
  void ApplyHints(HWND h, const TopLevelHints& hints, bool) override { Note("Hints", h, hints.className); }
  bool Present(HWND h, int32_t, int32_t, const DirtyArea& area, bool exposed) override {
    std::string what = exposed ? "exposed" : area.All() ? "all" : "";
    if (what.empty())
      for (const RECT& r : area.Within(1000, 1000))
        what += (what.empty() ? "" : " ") + std::to_string(r.left) + "," + std::to_string(r.top) + "-" +
                std::to_string(r.right) + "," + std::to_string(r.bottom);
    Note("Present", h, what);
    return true;
  }
  RECT WorkArea(const RECT&) const override { return workArea; }
  bool QueryPointer(PointerState* state) override {
    ++pointerQueries;
    *state = pointer;
    return true;
  }

  // The calls named `kind` since the last Take, and all calls forgotten.
  std::vector<std::string> Take(const std::string& kind = "") {
    std::vector<std::string> taken;
    for (const std::string& c : calls)
      if (kind.empty() || c.rfind(kind + " ", 0) == 0 || c == kind) taken.push_back(c);
    calls.clear();
    return taken;
  }
  std::map<HWND, std::string> names;

 private:
  void Note(const std::string& kind, HWND h, const std::string& more = "") {
    auto it = names.find(h);
    calls.push_back(kind + " " + (it != names.end() ? it->second : std::to_string(h)) +
                    (more.empty() ? "" : " " + more));
  }
};

// The run time's windows told to the owner of the native windows as an on-screen backend tells it.
class ForwardingBackend final : public Backend {
 public:
  explicit ForwardingBackend(NativeWindows& natives) : natives_(natives) {}
  void TopLevelChanged(HWND hwnd) override { natives_.TopLevelChanged(hwnd); }
  void TopLevelDestroyed(HWND hwnd) override { natives_.TopLevelDestroyed(hwnd); }
  void Invalidated(HWND topLevel) override { natives_.Invalidated(topLevel); }
  void WindowInvalidated(HWND topLevel, HWND hwnd) override { natives_.WindowInvalidated(topLevel, hwnd); }
  void AreaInvalidated(HWND topLevel, HWND, const RECT& area) override { natives_.AreaInvalidated(topLevel, area); }
  void CaptureChanged(HWND) override { natives_.SyncGrab(); }
  void RunModalLoop(HWND, const std::function<bool()>&) override {}

 private:
  NativeWindows& natives_;
};

class NativeWindowsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const char* name : {"Form", "List"})
      if (!IsClassRegistered(name)) RegisterClassA(name, DefWindowProcA);
    SetBackend(&forwarding);
  }
  void TearDown() override {
    ResetWindowLayer();
    SetBackend(&headless);
  }
  HWND Make(const char* cls, const std::string& name, int32_t x = 10, uint32_t style = WS_VISIBLE) {
    const HWND h = CreateWindowExA(0, cls, name, WS_POPUP | style, x, 10, 100, 80, 0);
    driver.names[h] = name;
    return h;
  }
  HWND Child(HWND parent, int32_t x, int32_t y) {
    return CreateWindowExA(0, "List", "", WS_CHILD | WS_VISIBLE, x, y, 20, 10, parent);
  }

  HeadlessBackend headless;
  RecordingDriver driver;
  NativeWindows natives{driver};
  ForwardingBackend forwarding{natives};
};

TEST_F(NativeWindowsTest, AShownWindowIsMadeNamedAndShownAndGoesWithItsWindow) {
  const HWND form = Make("Form", "form");
  TopLevelHints hints;
  hints.className = "pick";
  natives.SetHints(form, hints);
  natives.Sync();
  EXPECT_EQ(driver.Take(), (std::vector<std::string>{"Create form", "Title form form", "Hints form pick", "Show form",
                                                     "Present form all"}));
  MoveWindow(form, 40, 10, 100, 80);
  natives.Sync();
  EXPECT_EQ(driver.Take(), (std::vector<std::string>{"Move form 40", "Present form all"}));
  ShowWindow(form, SW_HIDE);
  natives.Sync();
  EXPECT_EQ(driver.Take(), (std::vector<std::string>{"Hide form"}));
  ShowWindow(form, SW_SHOW);
  natives.Sync();
  EXPECT_EQ(driver.Take(), (std::vector<std::string>{"Show form", "Present form all"}));
  DestroyWindow(form);
  EXPECT_EQ(driver.Take(), (std::vector<std::string>{"Destroy form"}));
  EXPECT_FALSE(natives.HasWork());
}

TEST_F(NativeWindowsTest, AWindowThatChangesKindIsMadeAgainAndOnlyToolWindowsAndOtherClassesArePopups) {
  const HWND list = Make("List", "list");
  const HWND form = Make("Form", "form");
  natives.Sync();
  EXPECT_EQ(driver.Take("CreatePopup"), (std::vector<std::string>{"CreatePopup list"}));
  SetWindowLongA(form, GWL_EXSTYLE, WS_EX_TOOLWINDOW);
  natives.TopLevelChanged(form);
  natives.Sync();
  EXPECT_EQ(driver.Take(), (std::vector<std::string>{"Destroy form", "CreatePopup form", "Title form form", "Show form",
                                                     "Present form all"}));
  EXPECT_TRUE(natives.Find(form)->popup);
  (void)list;
}

// A pop-up is moved, never cut, into the work area, and its run-time window with it; a form stays where it is put
// (the window manager places it), and so does everything where the window system tells no work area.
TEST_F(NativeWindowsTest, APopupIsMovedIntoTheWorkAreaAndAFormIsNot) {
  struct Row {
    const char* name;
    const char* cls;
    int32_t x;  // the window is 100 x 80 at (x, 10)
    RECT area;
    RECT expected;
  };
  const Row rows[] = {
      {"a list past the right edge and under a top panel", "List", 950, {0, 24, 1000, 700}, {900, 24, 1000, 104}},
      {"a list inside", "List", 300, {0, 0, 1000, 700}, {300, 10, 400, 90}},
      {"a list past the left edge", "List", -40, {0, 0, 1000, 700}, {0, 10, 100, 90}},
      {"a form past the edge", "Form", 950, {0, 24, 1000, 700}, {950, 10, 1050, 90}},
      {"no work area told", "List", 950, {0, 0, 0, 0}, {950, 10, 1050, 90}},
  };
  for (const Row& row : rows) {
    driver.workArea = row.area;
    const HWND h = Make(row.cls, row.name, row.x);
    natives.Sync();
    RECT r;
    ASSERT_TRUE(GetWindowRect(h, &r)) << row.name;
    EXPECT_EQ(r, row.expected) << row.name;
    ASSERT_NE(natives.Find(h), nullptr) << row.name;
    EXPECT_EQ(natives.Find(h)->rect, row.expected) << row.name;
    DestroyWindow(h);
    driver.Take();
  }
}

TEST_F(NativeWindowsTest, OnlyWhatWasInvalidatedIsPresentedAndAnExposeCopiesAllAgain) {
  const HWND form = Make("Form", "form");
  const HWND cell = Child(form, 30, 20);
  natives.Sync();
  driver.Take();
  InvalidateRect(cell);
  natives.Sync();
  EXPECT_EQ(driver.Take(), (std::vector<std::string>{"Present form 30,20-50,30"}));
  natives.Exposed(form);
  natives.Sync();
  EXPECT_EQ(driver.Take(), (std::vector<std::string>{"Present form exposed"}));
  // A new title goes before the frame that shows with it.
  SetWindowTextA(form, "renamed");
  natives.Sync();
  EXPECT_EQ(driver.Take(), (std::vector<std::string>{"Title form renamed", "Present form all"}));
}

TEST_F(NativeWindowsTest, NativesFollowTheRunTimesStackingRaisingOnlyWhatMoved) {
  const HWND a = Make("Form", "a"), b = Make("Form", "b"), c = Make("Form", "c");
  natives.Sync();
  // Shown together, each newer one lies above: nothing to raise.
  EXPECT_TRUE(driver.Take("Raise").empty());
  BringWindowToTop(a);
  natives.Sync();
  EXPECT_EQ(driver.Take("Raise"), (std::vector<std::string>{"Raise a"}));
  BringWindowToTop(b);
  natives.Sync();
  EXPECT_EQ(driver.Take("Raise"), (std::vector<std::string>{"Raise b"}));
  // Shown again after a hide, a native shows above the others, though the run time keeps it beneath them.
  ShowWindow(c, SW_HIDE);
  natives.Sync();
  ShowWindow(c, SW_SHOW);
  natives.Sync();
  EXPECT_EQ(driver.Take("Raise"), (std::vector<std::string>{"Raise a", "Raise b"}));
}

TEST_F(NativeWindowsTest, TheKeyboardGoesToTheFocusedFormOrElseTheTopmostFormWhenItsHolderGoes) {
  struct Case {
    const char* name;
    bool focusBeneath;  // the run time's focus is in the form beneath, else nowhere shown
    const char* expected;
  };
  for (const Case& c : {Case{"focus beneath", true, "Focus beneath"}, Case{"no focus", false, "Focus upper"}}) {
    SCOPED_TRACE(c.name);
    const HWND beneath = Make("Form", "beneath"), upper = Make("Form", "upper"), holder = Make("Form", "holder");
    const HWND popup = Make("List", "popup");
    natives.Sync();
    if (c.focusBeneath) SetFocus(beneath);
    else SetFocus(holder);
    driver.keyboard = holder;
    driver.Take();
    DestroyWindow(holder);
    natives.Sync();
    // A pop-up, though topmost, never takes the keyboard so.
    EXPECT_EQ(driver.Take("Focus"), (std::vector<std::string>{c.expected}));
    // One of ours holds it now: a window that goes without it moves nothing.
    DestroyWindow(popup);
    natives.Sync();
    EXPECT_TRUE(driver.Take("Focus").empty());
    (void)upper;
    ResetWindowLayer();
  }
}

TEST_F(NativeWindowsTest, TheGrabIsOnTheCapturesFormOrTheTopmostShownOneAndGoesWithTheCapture) {
  const HWND lower = Make("Form", "lower"), upper = Make("Form", "upper");
  const HWND hidden = Make("Form", "hidden", 10, 0);
  natives.Sync();
  driver.Take();
  SetCapture(Child(lower, 0, 0));
  EXPECT_EQ(driver.Take("Grab"), (std::vector<std::string>{"Grab lower"}));
  EXPECT_TRUE(natives.Grabbed());
  ReleaseCapture();
  EXPECT_EQ(driver.Take("Ungrab"), (std::vector<std::string>{"Ungrab"}));
  // A capture in a window that shows no native: the pointer is held for the topmost one that does.
  SetCapture(hidden);
  EXPECT_EQ(driver.Take("Grab"), (std::vector<std::string>{"Grab upper"}));
  // The holder goes: the next sync grabs again on what still shows.
  DestroyWindow(upper);
  natives.Sync();
  EXPECT_EQ(driver.Take("Grab"), (std::vector<std::string>{"Grab lower"}));
}

TEST_F(NativeWindowsTest, ALostReleaseIsLookedForOnlyAfterOneOfOurWindowsWentWhileAButtonWasDown) {
  const HWND form = Make("Form", "form");
  const HWND list = Make("List", "list", 300);
  natives.Sync();
  InputMouseDown(POINT{20, 20}, MouseButton::Left);
  ASSERT_EQ(GetMouseButtons(), MK_LBUTTON);
  driver.pointer = PointerState{POINT{25, 30}, 0, 0, true};
  natives.CheckLostRelease();
  EXPECT_EQ(driver.pointerQueries, 0);
  EXPECT_EQ(GetMouseButtons(), MK_LBUTTON);
  // The pop-up that may have held the pointer goes while the button is down.
  DestroyWindow(list);
  // Events from before the answer still wait: a release among them is no lost one.
  driver.pointer.settled = false;
  natives.CheckLostRelease();
  EXPECT_EQ(GetMouseButtons(), MK_LBUTTON);
  driver.pointer.settled = true;
  driver.pointer.buttons = MK_LBUTTON;  // still held on the window system: nothing lost
  natives.CheckLostRelease();
  EXPECT_EQ(GetMouseButtons(), MK_LBUTTON);
  driver.pointer.buttons = 0;
  natives.CheckLostRelease();
  EXPECT_EQ(GetMouseButtons(), 0u);
  const int asked = driver.pointerQueries;
  // Once every button is up the question is not asked again, even with a new press.
  InputMouseDown(POINT{20, 20}, MouseButton::Left);
  natives.CheckLostRelease();
  EXPECT_EQ(driver.pointerQueries, asked);
  (void)form;
}

}  // namespace
}  // namespace qm::platform
