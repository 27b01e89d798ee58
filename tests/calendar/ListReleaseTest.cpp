// Releasing the button on the open list: the entry's month becomes the selection, DateChanged, the repaint, closing.
#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>

#include "calendar/Languages.h"
#include "platform/core/Window.h"
#include "subclass/WinProc.h"
#include "tests/calendar/ListFixture.h"

namespace qm::calendar::test {
namespace {

struct ReleaseRow {
  const char* name;
  int entry;  // of the list opened on 31 January 2001: October 2000 .. April 2001
  Date chosen;
};

void PrintTo(const ReleaseRow& row, std::ostream* os) { *os << row.name; }

class ListReleaseTest : public ListTest, public ::testing::WithParamInterface<ReleaseRow> {};

// The day is cut to the new month's length; DateChanged carries the stored selection, then the calendar repaints.
TEST_P(ListReleaseTest, ReleaseOnAnEntrySelectsItsMonthRaisesDateChangedThenRepaints) {
  const ReleaseRow& row = GetParam();
  Select({31, 1, 2001});
  ASSERT_NE(PressTitle(), 0u);
  backend->MoveTo(EntryPoint(row.entry));
  ASSERT_EQ(calendar->MonthYearCombo().ListIndex(), row.entry);
  log.clear();
  backend->Release(EntryPoint(row.entry));

  EXPECT_EQ(Selection(), row.chosen);
  ASSERT_EQ(events.size(), 1u);
  const RaisedEvent& e = events[0];
  EXPECT_EQ(e.id, DateChangedId);
  EXPECT_EQ(e.args, (std::vector<int16_t>{row.chosen.day, row.chosen.month, row.chosen.year}));
  EXPECT_TRUE(e.byRef);
  EXPECT_EQ(e.stored, row.chosen);
  EXPECT_EQ(e.redraws, 0u);
  ASSERT_EQ(RedrawCount(), 1u);  // the list's own handling of the release would have chosen a second time
  EXPECT_EQ(LastRedraw().title.text, GetMonthName(0, row.chosen.month, false) + u" " + Digits(row.chosen.year));
  ExpectClosed();
  EXPECT_EQ(calendar->MonthYearCombo().ListIndex(), row.entry);
}

INSTANTIATE_TEST_SUITE_P(Entries, ListReleaseTest,
                         ::testing::Values(ReleaseRow{"FebruaryCutsTheDayTo28", 4, {28, 2, 2001}},
                                           ReleaseRow{"OctoberOfThePreviousYear", 0, {31, 10, 2000}},
                                           ReleaseRow{"AprilCutsTheDayTo30", 6, {30, 4, 2001}}),
                         [](const auto& info) { return std::string(info.param.name); });

// DateChanged is raised on the stored selection: what the handler writes is the selection from then on.
TEST_F(ListTest, WhatTheDateChangedHandlerWritesBecomesTheSelection) {
  Select({31, 1, 2001});
  handler = [](int32_t, std::vector<Variant>& args) { args[0].Assign(Variant(int16_t{5})); };
  ASSERT_NE(PressTitle(), 0u);
  MoveAndRelease(EntryPoint(4));
  EXPECT_EQ(Selection(), (Date{5, 2, 2001}));
  ExpectClosed();
}

// The host takes the calendar off its form and drops its last reference in the DateChanged handler: the list
// closes with the calendar's window, nothing stays hooked, and the calendar goes once the release is handled.
TEST_F(ListTest, AHandlerRemovingTheCalendarOnTheReleaseEndsItCleanly) {
  Select({31, 1, 2001});
  std::weak_ptr<TestCalendar> weak = calendar;
  handler = [this](int32_t, std::vector<Variant>&) {
    calendar.reset();
    host->Remove(*host->Find("qmCalendar1"));
  };
  ASSERT_NE(PressTitle(), 0u);
  MoveAndRelease(EntryPoint(4));
  site = nullptr;
  EXPECT_EQ(events.size(), 1u);
  EXPECT_TRUE(weak.expired());
  EXPECT_FALSE(platform::IsWindow(list));
  EXPECT_EQ(platform::GetCapture(), 0u);
  EXPECT_EQ(subclass::WinProc::HookCount(), 0);
  backend->Advance(1000);
}

TEST_F(ListTest, ReleaseOnTheMiddleEntryRaisesNothingAndRepaints) {
  Select({31, 1, 2001});
  ASSERT_NE(PressTitle(), 0u);
  backend->MoveTo(EntryPoint(3));
  ASSERT_EQ(calendar->MonthYearCombo().ListIndex(), 3);
  log.clear();
  backend->Release(EntryPoint(3));
  EXPECT_TRUE(events.empty());
  EXPECT_EQ(Selection(), (Date{31, 1, 2001}));
  EXPECT_EQ(RedrawCount(), 1u);
  ExpectClosed();
}

// With no current entry the selection stays, nothing is repainted, and the list closes.
TEST_F(ListTest, ReleaseWithNoCurrentEntryOnlyClosesTheList) {
  struct Way {
    const char* name;
    bool move;
    int32_t dx, d;  // where the release happens: beside the list's middle column, below its top edge
  };
  for (Way way : {Way{"without moving after the press", false, 0, 0}, Way{"beside the list", true, 200, 60},
                  Way{"above the list", true, 0, -30}}) {
    SCOPED_TRACE(way.name);
    Select({31, 1, 2001});
    events.clear();
    const POINT press = TitlePoint();
    ASSERT_NE(PressTitle(), 0u);
    log.clear();
    if (way.move) {
      const POINT at = AtDistance(way.d);
      MoveAndRelease(POINT{at.x + way.dx, at.y});
    } else {
      EXPECT_EQ(calendar->MonthYearCombo().ListIndex(), -1);  // the refill left no current entry
      backend->Release(press);
    }
    EXPECT_EQ(Selection(), (Date{31, 1, 2001}));
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(RedrawCount(), 0u);
    ExpectClosed();
  }
}

}  // namespace
}  // namespace qm::calendar::test
