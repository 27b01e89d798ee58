// The list closing by other means than the release on it: nothing stays hooked and the timer stops.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/core/Window.h"
#include "subclass/WinProc.h"
#include "tests/calendar/ListFixture.h"

namespace qm::calendar::test {
namespace {

TEST_F(ListTest, ClosingByOtherMeansEndsTheHookAndTheTimerAndChangesNothing) {
  const HWND surface = calendar->picCalendar().hWnd();
  struct Way {
    std::string name;
    std::function<void()> close;
  };
  const std::vector<Way> ways = {
      {"Escape", [this] { backend->KeyDown(platform::VK_ESCAPE); }},
      {"a right press beside the list",
       [this] {
         const POINT at = AtDistance(60);
         backend->Press(POINT{at.x + 200, at.y}, platform::MouseButton::Right);
         backend->Release(POINT{at.x + 200, at.y}, platform::MouseButton::Right);
       }},
      {"the focus moving elsewhere", [surface] { platform::SetFocus(surface); }},
      {"the mouse taken by another window",
       [surface] {
         platform::SetCapture(surface);
         platform::ReleaseCapture();
       }},
  };
  for (const Way& way : ways) {
    SCOPED_TRACE(way.name);
    Select({31, 1, 2001});
    events.clear();
    ASSERT_NE(PressTitle(), 0u);
    backend->MoveTo(AtDistance(-10));  // where the timer would scroll the list
    way.close();
    ExpectClosed();
    backend->Advance(1000);
    EXPECT_EQ(FirstEntry(), u"October 2000");
    EXPECT_EQ(State().ListMonth, 1);

    // The button's release, wherever it happens now, reaches no list.
    backend->MoveTo(EntryPoint(4));
    backend->Release(EntryPoint(4));
    EXPECT_EQ(Selection(), (Date{31, 1, 2001}));
    EXPECT_TRUE(events.empty());

    // The next opening hooks the list again and its release chooses as ever.
    ASSERT_NE(PressTitle(), 0u);
    ExpectOpen();
    MoveAndRelease(EntryPoint(4));
    EXPECT_EQ(Selection(), (Date{28, 2, 2001}));
    ExpectClosed();
  }
}

// Return in the open list chooses its current entry as the release on it would.
TEST_F(ListTest, ReturnInTheListChoosesTheCurrentEntry) {
  Select({31, 1, 2001});
  ASSERT_NE(PressTitle(), 0u);
  backend->MoveTo(EntryPoint(4));
  log.clear();
  backend->KeyDown(platform::VK_RETURN);
  EXPECT_EQ(Selection(), (Date{28, 2, 2001}));
  EXPECT_EQ(EventIds(), std::vector<int32_t>{DateChangedId});
  EXPECT_EQ(RedrawCount(), 1u);
  ExpectClosed();
  backend->Release(EntryPoint(4));
  EXPECT_EQ(events.size(), 1u);
}

// The combo box's face goes with the calendar's window; its list closes rather than hold the mouse for nobody.
TEST_F(ListTest, RemovingTheCalendarWithItsListOpenClosesTheList) {
  ASSERT_NE(PressTitle(), 0u);
  backend->MoveTo(AtDistance(-10));
  host->Remove(*site);
  site = nullptr;
  EXPECT_FALSE(calendar->MonthYearCombo().DroppedDown());
  EXPECT_FALSE(platform::IsWindowVisible(list));
  EXPECT_EQ(platform::GetCapture(), 0u);
  EXPECT_EQ(subclass::WinProc::HookCount(), 0);
  EXPECT_FALSE(calendar->DropdownTimer().Enabled());
  backend->Advance(1000);
  EXPECT_EQ(State().ListMonth, State().SelectedDateMonth);
}

}  // namespace
}  // namespace qm::calendar::test
