// The open list under the user's hand: the entry under the pointer, the release, Escape, keys, scrolling.
#include <gtest/gtest.h>

#include "ComboBench.h"

namespace qm::platform::test {
namespace {

// Drives the open list and the shown face with simulated mouse and keyboard input, and checks
// which entry is current, whether the list is still open and how many clicks were raised. Moving
// the pointer or using the arrow keys in the list only changes the current entry; a release on an
// entry or Return settles it and raises the click, while the other ways of closing tested here
// bring back the entry that was current before opening. Watcher stands in for the list's procedure
// in one test to see the release message itself.
constexpr POINT FarAway{900, 700};  // over the bare desktop, far from the list

struct Delivered {
  UINT msg;
  LPARAM lParam;
};
// The records outlive a single test, so a test clears them before it starts watching.
std::vector<Delivered>& Seen() {
  static std::vector<Delivered> seen;
  return seen;
}
// The procedure that Watcher replaced; it receives every message except the releases, and is put
// back by the test.
WNDPROC listProc = nullptr;
// Takes the list's place as its procedure, records mouse releases and swallows them.
LRESULT Watcher(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg == WM_LBUTTONUP) {
    Seen().push_back({msg, lParam});
    return 0;
  }
  return CallWindowProcA(listProc, hwnd, msg, wParam, lParam);
}

TEST_F(ComboBench, CurrentEntryFollowsThePointer) {
  Fill(7);
  Open();
  EXPECT_EQ(combo.ListIndex(), -1);
  backend.MoveTo(RowPoint(2));
  EXPECT_EQ(combo.ListIndex(), 2);
  backend.MoveTo(FarAway);
  // Leaving the list clears the current entry but keeps the list open.
  EXPECT_EQ(combo.ListIndex(), -1);
  backend.MoveTo(RowPoint(4));
  EXPECT_EQ(combo.ListIndex(), 4);
  // A refill forgets the current entry until the pointer moves again.
  combo.Clear();
  Fill(7);
  EXPECT_EQ(combo.ListIndex(), -1);
  backend.MoveTo(RowPoint(6));
  EXPECT_EQ(combo.ListIndex(), 6);
}

TEST_F(ComboBench, ReleaseOnAnEntryChoosesItAndCloses) {
  Fill(7);
  combo.SetListIndex(1);
  Open();
  backend.MoveTo(RowPoint(4));
  backend.Release(RowPoint(4));
  EXPECT_FALSE(combo.DroppedDown());
  EXPECT_EQ(combo.ListIndex(), 4);
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(GetCapture(), 0u);
}

TEST_F(ComboBench, ReleaseOverNoEntryClosesWithoutAChoice) {
  Fill(7);
  combo.SetListIndex(1);
  Open();
  backend.MoveTo(RowPoint(3));
  backend.Release(FarAway);
  EXPECT_FALSE(combo.DroppedDown());
  // Not the 3 last pointed at: closing without a choice returns to the entry from before the
  // opening.
  EXPECT_EQ(combo.ListIndex(), 1);
  EXPECT_EQ(clicks, 0);
}

TEST_F(ComboBench, ReleaseReachesTheListsProcedureWhereverThePointerIs) {
  Fill(7);
  Open();
  HWND list = combo.ListWindow();
  Seen().clear();
  listProc = reinterpret_cast<WNDPROC>(SetWindowLongA(list, GWL_WNDPROC, reinterpret_cast<intptr_t>(&Watcher)));
  backend.MoveTo(RowPoint(2));
  backend.Release(FarAway);
  const RECT r = ListRect();
  ASSERT_EQ(Seen().size(), 1u);
  EXPECT_EQ(Seen()[0].msg, 514u);
  // The position is relative to the list's client area, which starts one pixel inside its border:
  // with the list's left edge at 120, x would be 900 - 120 - 1 = 779.
  EXPECT_EQ(Seen()[0].lParam, MAKELPARAM(FarAway.x - r.left - 1, FarAway.y - r.top - 1));
  // Swallowed, so the list's own handling did not run: still open, the entry still current.
  EXPECT_TRUE(combo.DroppedDown());
  EXPECT_EQ(combo.ListIndex(), 2);

  // Must come before the next release, or Watcher would swallow that one as well.
  SetWindowLongA(list, GWL_WNDPROC, reinterpret_cast<intptr_t>(listProc));
  // No move comes first, so the release alone has to make entry 5 current in place of 2.
  backend.Release(RowPoint(5));
  EXPECT_FALSE(combo.DroppedDown());
  EXPECT_EQ(combo.ListIndex(), 5);
}

TEST_F(ComboBench, EscapeClosesAndGivesTheFocusBack) {
  Fill(7);
  combo.SetListIndex(0);
  HWND focusBefore = GetFocus();
  Open();
  EXPECT_EQ(GetFocus(), combo.ListWindow());
  backend.MoveTo(RowPoint(3));
  backend.KeyDown(VK_ESCAPE);
  EXPECT_FALSE(combo.DroppedDown());
  EXPECT_EQ(combo.ListIndex(), 0);
  EXPECT_EQ(GetFocus(), focusBefore);
  EXPECT_EQ(clicks, 0);
}

TEST_F(ComboBench, ArrowKeysAndReturnInTheList) {
  Fill(3);
  Open();
  backend.KeyDown(VK_DOWN);
  backend.KeyDown(VK_DOWN);
  backend.KeyDown(VK_DOWN);
  backend.KeyDown(VK_DOWN);
  // From no current entry, the four presses give 0, 1, 2 and 2 again: the last entry is a stop,
  // with no wrapping round.
  EXPECT_EQ(combo.ListIndex(), 2);
  backend.KeyDown(VK_UP);
  backend.KeyDown(VK_RETURN);
  EXPECT_FALSE(combo.DroppedDown());
  EXPECT_EQ(combo.ListIndex(), 1);
  EXPECT_EQ(clicks, 1);
}

TEST_F(ComboBench, AnotherWindowTakingTheMouseClosesTheList) {
  Fill(3);
  combo.SetListIndex(2);
  Open();
  backend.MoveTo(RowPoint(0));
  SetCapture(form.hWnd());
  EXPECT_FALSE(combo.DroppedDown());
  EXPECT_EQ(combo.ListIndex(), 2);
}

TEST_F(ComboBench, LongListScrollsToTheCurrentEntryAndWhenDraggedPastItsEdge) {
  Fill(12);
  combo.SetListIndex(10);
  Open();
  backend.MoveTo(RowPoint(0));
  // Eight rows fit, so having entry 10 in the bottom row puts entry 3 at the top.
  EXPECT_EQ(combo.ListIndex(), 3);  // entries 3 to 10 are shown
  const RECT r = ListRect();
  // A move below the list scrolls it by one entry, to 4 to 11, and makes the last one current.
  backend.MoveTo(POINT{r.left + 5, r.bottom + 20});
  EXPECT_EQ(combo.ListIndex(), 11);
  backend.MoveTo(POINT{r.left + 5, r.bottom + 25});
  EXPECT_EQ(combo.ListIndex(), -1);  // nothing further to scroll to
  backend.MoveTo(RowPoint(0));
  EXPECT_EQ(combo.ListIndex(), 4);
  // A move above the list scrolls back by one, so entry 3 is at the top again.
  backend.MoveTo(POINT{r.left + 5, r.top - 10});
  EXPECT_EQ(combo.ListIndex(), 3);
}

class ShownComboTest : public ComboBench {
 protected:
  ShownComboTest() {
    Fill(4);
    combo.SetVisible(true);
  }
};

TEST_F(ShownComboTest, ClickOnTheFaceOpensAndClickOnAnEntryPicks) {
  backend.Click(FacePoint());
  ASSERT_TRUE(combo.DroppedDown());  // the release on the face leaves it open
  backend.MoveTo(RowPoint(2));
  backend.Click(RowPoint(2));
  EXPECT_FALSE(combo.DroppedDown());
  EXPECT_EQ(combo.ListIndex(), 2);
  EXPECT_EQ(clicks, 1);
  // The open list had the focus; closing it hands the focus to the face.
  EXPECT_EQ(GetFocus(), combo.hWnd());
}

TEST_F(ShownComboTest, PressAndDragFromTheFacePicksOnRelease) {
  backend.Press(FacePoint());
  backend.MoveTo(RowPoint(3));
  backend.Release(RowPoint(3));
  EXPECT_EQ(combo.ListIndex(), 3);
  EXPECT_EQ(clicks, 1);
}

TEST_F(ShownComboTest, PressOutsideOrOnTheFaceClosesWithoutAChoice) {
  combo.SetListIndex(1);
  for (POINT where : {FarAway, FacePoint()}) {
    backend.Click(FacePoint());
    ASSERT_TRUE(combo.DroppedDown());
    backend.MoveTo(RowPoint(3));
    // The press already closes the list, and the release that follows must not open it again, even
    // on the face.
    backend.Click(where);
    EXPECT_FALSE(combo.DroppedDown());
    EXPECT_EQ(combo.ListIndex(), 1);
  }
  EXPECT_EQ(clicks, 0);
}

TEST_F(ShownComboTest, ArrowKeysOnTheFacePickTheNeighbour) {
  combo.SetFocus();
  backend.KeyDown(VK_DOWN);
  EXPECT_EQ(combo.ListIndex(), 0);
  backend.KeyDown(VK_UP);  // already the first
  EXPECT_EQ(combo.ListIndex(), 0);
  backend.KeyDown(VK_DOWN);
  EXPECT_EQ(combo.ListIndex(), 1);
  // Two and not three, because the Up key on the first entry changed nothing and raised no click.
  EXPECT_EQ(clicks, 2);
}

}  // namespace
}  // namespace qm::platform::test
