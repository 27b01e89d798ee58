// The timer scrolls the open list one month per tick while the pointer is above or below it, faster farther away.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "platform/core/Numbers.h"
#include "tests/calendar/ListFixture.h"

namespace qm::calendar::test {
namespace {

struct ScrollRow {
  const char* name;
  int32_t d;                    // pointer row minus the list's top edge, pixels; the list is 119 high
  std::u16string first;         // the top entry after one tick
  int16_t listMonth, listYear;  // the middle entry's month after one tick
  int32_t interval;             // ms, set by the tick
};

void PrintTo(const ScrollRow& row, std::ostream* os) { *os << row.name; }

class ListScrollTest : public ListTest, public ::testing::WithParamInterface<ScrollRow> {};

// Opened on January 2001 with the interval of 250 ms it starts with, the first tick comes 250 ms after the
// press and sets the next interval, after which the next tick comes.
TEST_P(ListScrollTest, EachTickMovesOneMonthAndSetsTheNextInterval) {
  const ScrollRow& row = GetParam();
  Select({15, 1, 2001});
  ASSERT_NE(PressTitle(), 0u);
  backend->MoveTo(AtDistance(row.d));
  backend->Advance(249);
  EXPECT_EQ(FirstEntry(), u"October 2000");

  backend->Advance(1);
  EXPECT_EQ(FirstEntry(), row.first);
  EXPECT_EQ(State().ListMonth, row.listMonth);
  EXPECT_EQ(State().ListYear, row.listYear);
  EXPECT_EQ(State().ListItems[3].Month, row.listMonth);
  EXPECT_EQ(calendar->DropdownTimer().Interval(), row.interval);
  const bool moves = row.listMonth != 1;
  if (moves) {
    EXPECT_EQ(calendar->MonthYearCombo().ListIndex(), -1);  // the refill left no current entry
  }

  const std::u16string afterFirst = FirstEntry();
  backend->Advance(row.interval - 1);
  EXPECT_EQ(FirstEntry(), afterFirst);
  backend->Advance(1);
  EXPECT_EQ(FirstEntry() != afterFirst, moves);
  ExpectOpen();
  EXPECT_TRUE(events.empty());
  EXPECT_EQ(Selection(), (Date{15, 1, 2001}));
  MoveAndRelease(AtDistance(-5));
}

INSTANTIATE_TEST_SUITE_P(
    Distances, ListScrollTest,
    ::testing::Values(
        // Above the list the interval is 10000 / distance, capped to 250 up to 40 pixels away.
        ScrollRow{"TenAbove", -10, u"September 2000", 12, 2000, 250},  // 1000, capped
        ScrollRow{"FortyAbove", -40, u"September 2000", 12, 2000, 250},
        ScrollRow{"FortyOneAbove", -41, u"September 2000", 12, 2000, 244},
        ScrollRow{"HundredAbove", -100, u"September 2000", 12, 2000, 100},
        // Below it the distance still counts from the top edge, so it includes the list's height.
        ScrollRow{"OneBelow", 120, u"November 2000", 2, 2001, 83},
        ScrollRow{"AtTheWorkedDistance", 122, u"November 2000", 2, 2001, 82},
        ScrollRow{"FarBelow", 400, u"November 2000", 2, 2001, 25},
        // Level with the list, both edges included: nothing moves and the interval goes back to 250.
        ScrollRow{"OnTheTopEdge", 0, u"October 2000", 1, 2001, 250},
        ScrollRow{"OnTheMiddleEntry", 60, u"October 2000", 1, 2001, 250},
        ScrollRow{"AtTheListHeight", 119, u"October 2000", 1, 2001, 250}),
    [](const auto& info) { return std::string(info.param.name); });

// Up, down, level and up again: each tick follows the pointer's row at its own time.
TEST_F(ListTest, ScrollsBothWaysAsThePointerMoves) {
  Select({15, 11, 2001});
  ASSERT_NE(PressTitle(), 0u);
  backend->MoveTo(AtDistance(-100));
  backend->Advance(250 + 100 + 100);  // three ticks up
  EXPECT_EQ(FirstEntry(), u"May 2001");
  backend->MoveTo(AtDistance(200));
  backend->Advance(100 + 50 + 50);  // the pending 100 ms tick, then two at 10000 / 200
  EXPECT_EQ(FirstEntry(), u"August 2001");
  EXPECT_EQ(State().ListMonth, 11);
  backend->MoveTo(AtDistance(50));
  backend->Advance(50);
  EXPECT_EQ(calendar->DropdownTimer().Interval(), 250);
  backend->MoveTo(AtDistance(-10));
  backend->Advance(250);
  EXPECT_EQ(FirstEntry(), u"July 2001");
  MoveAndRelease(AtDistance(-5));
  EXPECT_EQ(Selection(), (Date{15, 11, 2001}));
}

// 10000 / 20000 is 0.5, which goes to the even neighbour 0: the timer stops ticking while the list stays open.
// A later opening scrolls again, at 250 ms.
TEST_F(ListTest, AnIntervalOfZeroStopsTheTicksUntilTheNextOpening) {
  Select({15, 1, 2001});
  ASSERT_NE(PressTitle(), 0u);
  backend->MoveTo(AtDistance(20000));
  backend->Advance(250);
  EXPECT_EQ(FirstEntry(), u"November 2000");
  EXPECT_EQ(calendar->DropdownTimer().Interval(), 0);
  backend->Advance(60000);
  EXPECT_EQ(FirstEntry(), u"November 2000");
  ExpectOpen();
  MoveAndRelease(AtDistance(-5));
  ExpectClosed();

  ASSERT_NE(PressTitle(), 0u);
  EXPECT_EQ(calendar->DropdownTimer().Interval(), 250);
  backend->MoveTo(AtDistance(19999));  // 0.50003: an interval of 1 ms
  backend->Advance(250);
  EXPECT_EQ(calendar->DropdownTimer().Interval(), 1);
  backend->Advance(3);
  EXPECT_EQ(FirstEntry(), u"February 2001");
  MoveAndRelease(AtDistance(-5));
}

}  // namespace
}  // namespace qm::calendar::test
