// Presses on the grid: days of the shown month, leading and trailing days, the blank sixth row, the weekday row.
#include <gtest/gtest.h>

#include "calendar/Languages.h"
#include "calendar/MonthMath.h"
#include "tests/calendar/InputFixture.h"

namespace qm::calendar::test {
namespace {

enum class Outcome {
  Nothing,     // selection unchanged, nothing raised or painted, DayClicked false
  SameDay,     // the selected day again: nothing raised, repainted, DayClicked true
  ShownMonth,  // another day of the shown month: DateChanged on copies, then the repaint
  OtherMonth,  // a leading or trailing day: the month moves, DateChanged on the stored selection, then the repaint
};

struct DayPressRow {
  const char* name;
  Date from;
  int32_t firstDayOfWeek;
  int16_t dayIndex;
  Outcome outcome;
  Date to;
};

class DayPressTest : public InputTest, public ::testing::WithParamInterface<DayPressRow> {};

TEST_P(DayPressTest, SelectsTheDayUnderThePress) {
  const DayPressRow& row = GetParam();
  Select(row.from, row.firstDayOfWeek);
  ClickCell(row.dayIndex);

  const bool changes = row.outcome == Outcome::ShownMonth || row.outcome == Outcome::OtherMonth;
  EXPECT_EQ(Selection(), row.outcome == Outcome::Nothing ? row.from : row.to);
  EXPECT_EQ(State().DayClicked, row.outcome == Outcome::Nothing ? False16 : True16);
  EXPECT_EQ(RedrawCount(), row.outcome == Outcome::Nothing ? 1u : 2u);
  ASSERT_EQ(events.size(), changes ? 1u : 0u);
  if (!changes) return;

  const RaisedEvent& e = events[0];
  EXPECT_EQ(e.id, DateChangedId);
  EXPECT_EQ(e.args, (std::vector<int16_t>{row.to.day, row.to.month, row.to.year}));
  EXPECT_TRUE(e.byRef);
  EXPECT_EQ(e.redraws, 1u) << "the host hears of the day before the picture shows it";
  EXPECT_EQ(e.stored, row.outcome == Outcome::ShownMonth ? row.from : row.to);

  const RedrawOps r = LastRedraw();
  EXPECT_EQ(r.title.text, GetMonthName(0, row.to.month, false) + u" " + Digits(row.to.year));
  const int16_t cell = ComputeMonthLayout({row.to.month, row.to.year}, row.firstDayOfWeek).CellOfDay(row.to.day);
  EXPECT_EQ(r.cells[static_cast<size_t>(cell)].fill.color, Blue);
}

using O = Outcome;

// March 2001 begins on a Thursday (four leading days, 31 days: the sixth row is blank); April 2001 on a Sunday
// (no leading day, trailing days in row 5); February 2009 fills rows 1 to 4 exactly; January 2001 takes its leading
// day from December 2000; December 2001 (from a Saturday) uses the sixth row; from Monday, March 2001 has three
// leading days and its last day in cell 40; March 2004 leads with 29 February.
INSTANTIATE_TEST_SUITE_P(
    Months, DayPressTest,
    ::testing::Values(DayPressRow{"Mar2001FirstLeading", {15, 3, 2001}, 1, 0, O::OtherMonth, {25, 2, 2001}},
                      DayPressRow{"Mar2001ThirdLeading", {15, 3, 2001}, 1, 2, O::OtherMonth, {27, 2, 2001}},
                      DayPressRow{"Mar2001First", {15, 3, 2001}, 1, 4, O::ShownMonth, {1, 3, 2001}},
                      DayPressRow{"Mar2001Last", {15, 3, 2001}, 1, 34, O::ShownMonth, {31, 3, 2001}},
                      DayPressRow{"Mar2001SelectedAgain", {15, 3, 2001}, 1, 18, O::SameDay, {15, 3, 2001}},
                      DayPressRow{"Mar2001BlankRowStart", {15, 3, 2001}, 1, 35, O::Nothing, {}},
                      DayPressRow{"Mar2001BlankRowEnd", {15, 3, 2001}, 1, 41, O::Nothing, {}},
                      DayPressRow{"Mar2001WeekdayRow", {15, 3, 2001}, 1, -7, O::Nothing, {}},
                      DayPressRow{"Mar2001WeekdayRowLast", {15, 3, 2001}, 1, -1, O::Nothing, {}},
                      DayPressRow{"Apr2001First", {15, 4, 2001}, 1, 0, O::ShownMonth, {1, 4, 2001}},
                      DayPressRow{"Apr2001Last", {15, 4, 2001}, 1, 29, O::ShownMonth, {30, 4, 2001}},
                      DayPressRow{"Apr2001FirstTrailing", {15, 4, 2001}, 1, 30, O::OtherMonth, {1, 5, 2001}},
                      DayPressRow{"Apr2001LastTrailing", {15, 4, 2001}, 1, 34, O::OtherMonth, {5, 5, 2001}},
                      DayPressRow{"Apr2001BlankRow", {15, 4, 2001}, 1, 35, O::Nothing, {}},
                      DayPressRow{"Feb2009Last", {10, 2, 2009}, 1, 27, O::ShownMonth, {28, 2, 2009}},
                      DayPressRow{"Feb2009Row5First", {10, 2, 2009}, 1, 28, O::OtherMonth, {1, 3, 2009}},
                      DayPressRow{"Feb2009Row5Last", {10, 2, 2009}, 1, 34, O::OtherMonth, {7, 3, 2009}},
                      DayPressRow{"Feb2009Row6First", {10, 2, 2009}, 1, 35, O::Nothing, {}},
                      DayPressRow{"Feb2009Row6Middle", {10, 2, 2009}, 1, 38, O::Nothing, {}},
                      DayPressRow{"Feb2009Row6Last", {10, 2, 2009}, 1, 41, O::Nothing, {}},
                      DayPressRow{"Jan2001LeadingDecember", {15, 1, 2001}, 1, 0, O::OtherMonth, {31, 12, 2000}},
                      DayPressRow{"Dec2001Leading", {15, 12, 2001}, 1, 5, O::OtherMonth, {30, 11, 2001}},
                      DayPressRow{"Dec2001LastInRow6", {15, 12, 2001}, 1, 36, O::ShownMonth, {31, 12, 2001}},
                      DayPressRow{"Dec2001TrailingJanuary", {15, 12, 2001}, 1, 37, O::OtherMonth, {1, 1, 2002}},
                      DayPressRow{"Dec2001LastCell", {15, 12, 2001}, 1, 41, O::OtherMonth, {5, 1, 2002}},
                      DayPressRow{"Mar2001MondayLeading", {15, 3, 2001}, 2, 0, O::OtherMonth, {26, 2, 2001}},
                      DayPressRow{"Mar2001MondayFirst", {15, 3, 2001}, 2, 3, O::ShownMonth, {1, 3, 2001}},
                      DayPressRow{"Mar2001MondayTrailing", {15, 3, 2001}, 2, 34, O::OtherMonth, {1, 4, 2001}},
                      DayPressRow{"Mar2001MondayBlankRow", {15, 3, 2001}, 2, 35, O::Nothing, {}},
                      DayPressRow{"Mar2004LeadingLeapDay", {15, 3, 2004}, 1, 0, O::OtherMonth, {29, 2, 2004}}),
    [](const auto& info) { return std::string(info.param.name); });

// Only the left button selects: a right or middle press changes nothing, raises nothing and leaves DayClicked
// false, so a click notification after it confirms nothing.
TEST_F(InputTest, OtherButtonsSelectNothingAndClearDayClicked) {
  Select({15, 3, 2001});
  calendar->SetSnglClckEvent(true);
  ClickCell(18);
  ASSERT_EQ(State().DayClicked, True16);
  events.clear();
  for (platform::MouseButton button : {platform::MouseButton::Right, platform::MouseButton::Middle}) {
    ClickAt(CellPoint(20), button);
    EXPECT_EQ(Selection(), (Date{15, 3, 2001}));
    EXPECT_EQ(State().DayClicked, False16);
  }
  calendar->picCalendar().onClick();
  EXPECT_TRUE(events.empty());
}

}  // namespace
}  // namespace qm::calendar::test
