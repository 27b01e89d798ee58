// The month list by keyboard: F4 opens it on the title with the selected month current, Up and Down move and at its
// ends scroll it, Return chooses, Escape closes; no timer runs and the pointer's place means nothing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Window.h"
#include "tests/calendar/ListFixture.h"

namespace qm::calendar::test {
namespace {

using platform::VK_DOWN;
using platform::VK_ESCAPE;
using platform::VK_F4;
using platform::VK_RETURN;
using platform::VK_UP;

class ListKeysTest : public ListTest {
 protected:
  void OpenByKey() {
    platform::SetFocus(calendar->picCalendar().hWnd());
    backend->KeyDown(VK_F4);
    ASSERT_TRUE(calendar->MonthYearCombo().DroppedDown());
  }
  std::u16string Current() const { return calendar->MonthYearCombo().Text(); }
};

TEST_F(ListKeysTest, F4OpensTheListOnTheTitleWithTheSelectedMonthCurrentAndNoTimer) {
  Select({31, 1, 2001});
  backend->MoveTo(POINT{5, 5});  // far above: a scrolling list would move
  events.clear();
  OpenByKey();
  EXPECT_EQ(Current(), u"January 2001");
  EXPECT_EQ(platform::GetFocus(), calendar->MonthYearCombo().ListWindow()) << "the list has the keyboard";
  const RECT r = ListRect();
  const POINT title = TitlePoint();
  EXPECT_LE(r.top, title.y);
  EXPECT_GE(r.bottom, title.y);
  EXPECT_FALSE(calendar->DropdownTimer().Enabled());
  backend->Advance(2000);
  EXPECT_EQ(FirstEntry(), u"October 2000") << "the list scrolled on its own";
  EXPECT_TRUE(events.empty());
}

struct KeyWalk {
  const char* name;
  std::vector<int16_t> keys;
  std::u16string first;  // the top entry after the keys
  std::u16string current;
};

TEST_F(ListKeysTest, UpAndDownMoveTheCurrentEntryAndScrollAtTheEnds) {
  const std::vector<KeyWalk> walks{
      {"down one", {VK_DOWN}, u"October 2000", u"February 2001"},
      {"up to the top", {VK_UP, VK_UP, VK_UP}, u"October 2000", u"October 2000"},
      {"up past the top scrolls", {VK_UP, VK_UP, VK_UP, VK_UP, VK_UP}, u"August 2000", u"August 2000"},
      {"down past the bottom scrolls", {VK_DOWN, VK_DOWN, VK_DOWN, VK_DOWN}, u"November 2000", u"May 2001"},
  };
  for (const KeyWalk& w : walks) {
    SCOPED_TRACE(w.name);
    Select({31, 1, 2001});
    OpenByKey();
    for (int16_t k : w.keys) backend->KeyDown(k);
    EXPECT_EQ(FirstEntry(), w.first);
    EXPECT_EQ(Current(), w.current);
    backend->KeyDown(VK_ESCAPE);
    ExpectClosed();
    EXPECT_EQ(Selection(), (Date{31, 1, 2001})) << "Escape chose";
  }
}

TEST_F(ListKeysTest, ReturnChoosesTheCurrentEntryAndGivesTheKeyboardBack) {
  Select({31, 1, 2001});
  events.clear();
  OpenByKey();
  backend->KeyDown(VK_DOWN);
  backend->KeyDown(VK_RETURN);
  ExpectClosed();
  EXPECT_EQ(Selection(), (Date{28, 2, 2001}));
  EXPECT_EQ(EventIds().size(), 1u) << "one DateChanged";
  EXPECT_EQ(platform::GetFocus(), calendar->picCalendar().hWnd());
  // The calendar's own keys work again, and F4 opens once more.
  backend->KeyDown(platform::VK_RIGHT);
  EXPECT_EQ(Selection(), (Date{1, 3, 2001}));
  OpenByKey();
  EXPECT_EQ(Current(), u"March 2001");
}

// The list reads as a list named by the month it opened on, its entries the items, the current one focused; the
// title's action opens it the same way.
TEST_F(ListKeysTest, ReadersFindANamedListOfItemsAndTheTitlesActionOpensIt) {
  Select({15, 3, 2001});
  platform::AccessibleProvider* surface = platform::GetAccessibleProvider(calendar->picCalendar().hWnd());
  ASSERT_NE(surface, nullptr);
  platform::SetFocus(calendar->picCalendar().hWnd());
  ASSERT_TRUE(surface->DoAction(detail::CalendarAccessible::TitlePart, 0));
  ASSERT_TRUE(calendar->MonthYearCombo().DroppedDown());
  EXPECT_FALSE(calendar->DropdownTimer().Enabled());
  platform::AccessibleProvider* list = platform::GetAccessibleProvider(calendar->MonthYearCombo().ListWindow());
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(list->Describe().role, platform::AccessRole::List);
  EXPECT_EQ(list->Describe().name, "March 2001");
  ASSERT_EQ(list->PartCount(), 7);
  std::vector<std::string> items, focused;
  for (int32_t i = 0; i < 7; ++i) {
    const platform::AccessibleNode item = list->DescribePart(i);
    EXPECT_EQ(item.role, platform::AccessRole::ListItem);
    items.push_back(item.name);
    if (item.states & platform::AccessFocused) focused.push_back(item.name);
  }
  EXPECT_EQ(items, (std::vector<std::string>{"December 2000", "January 2001", "February 2001", "March 2001",
                                             "April 2001", "May 2001", "June 2001"}));
  EXPECT_EQ(focused, (std::vector<std::string>{"March 2001"}));
  ASSERT_TRUE(list->DoAction(4, 0));
  EXPECT_EQ(Selection(), (Date{15, 4, 2001}));
  ExpectClosed();
}

}  // namespace
}  // namespace qm::calendar::test
