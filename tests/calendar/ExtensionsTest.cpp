// The date range, today's frame and the week numbers: off by default, and what each paints and refuses when on.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "calendar/MonthMath.h"
#include "tests/calendar/InputFixture.h"
#include "tests/support/Golden.h"

namespace qm::calendar::test {
namespace {

constexpr OLE_COLOR DisabledFill = 0xF0F0F0;
constexpr OLE_COLOR OtherMonthText = ButtonFace;

// 15 March 2001 with Sunday first: day d of March is day index d + 3 (cell d + 10).
int16_t IndexOfMarch(int16_t day) { return static_cast<int16_t>(day + 3); }

TEST_F(InputTest, DaysOutsideTheRangeAreDrawnDisabledAndRefused) {
  calendar->SetDateRange({10, 3, 2001}, {20, 3, 2001});
  Select({15, 3, 2001});
  const RedrawOps r = LastRedraw();
  for (int16_t day : {1, 9, 21, 31}) {
    SCOPED_TRACE(day);
    EXPECT_EQ(r.cells[static_cast<size_t>(IndexOfMarch(day) + 7)].fill.color, DisabledFill);
    EXPECT_EQ(r.cells[static_cast<size_t>(IndexOfMarch(day) + 7)].text.color, OtherMonthText);
  }
  EXPECT_EQ(r.cells[static_cast<size_t>(IndexOfMarch(10) + 7)].fill.color, White);
  EXPECT_EQ(r.cells[7].fill.color, DisabledFill) << "a leading day of February";
  EXPECT_EQ(PixelAtTwips(State().GridLeft + 5.5f * State().CellWidth, State().GridTop + 4.5f * State().CellHeight),
            DisabledFill)
      << "the 23rd's cell";

  ClickCell(IndexOfMarch(25));
  TypeKey(KeyDown);  // to the 22nd
  ClickLeftArrow();  // February holds none of the range
  EXPECT_EQ(Selection(), (Date{15, 3, 2001}));
  EXPECT_TRUE(events.empty());
  ClickCell(IndexOfMarch(19));
  EXPECT_EQ(Selection(), (Date{19, 3, 2001}));
}

// A month step keeps the day inside the range; setting a range moves a selection outside it to the nearer end.
TEST_F(InputTest, MonthStepsAndANewRangeMoveTheSelectionIntoIt) {
  calendar->SetDateRange({10, 1, 2001}, {20, 3, 2001});
  Select({25, 2, 2001});
  ClickRightArrow();
  EXPECT_EQ(Selection(), (Date{20, 3, 2001}));
  calendar->SetQuickNavigation(true);
  TypeKey(platform::VK_PRIOR, ShiftMask);  // March 2000 lies outside
  EXPECT_EQ(Selection(), (Date{20, 3, 2001}));
  TypeKey(platform::VK_HOME);
  EXPECT_EQ(Selection(), (Date{1, 3, 2001}));
  TypeKey(platform::VK_END);
  EXPECT_EQ(Selection(), (Date{20, 3, 2001})) << "the 31st lies outside";

  events.clear();
  calendar->SetDateRange({1, 6, 2001}, {30, 6, 2001});
  EXPECT_EQ(Selection(), (Date{1, 6, 2001}));
  EXPECT_EQ(EventIds(), std::vector<int32_t>{DateChangedId});
  calendar->ClearDateRange();
  ClickLeftArrow();
  EXPECT_EQ(Selection(), (Date{1, 5, 2001}));
}

TEST_F(CalendarTest, ARangeOfNoDatesOrBackwardsIsRefused) {
  Place();
  for (const auto& [first, last] : std::vector<std::pair<CalendarDate, CalendarDate>>{{{31, 2, 2001}, {1, 3, 2001}},
                                                                                      {{2, 3, 2001}, {1, 3, 2001}},
                                                                                      {{1, 1, 99}, {1, 1, 2001}}}) {
    try {
      calendar->SetDateRange(first, last);
      ADD_FAILURE() << "taken";
    } catch (const Error& error) {
      EXPECT_EQ(error.Number(), ErrorNumber::InvalidPropertyValue);
    }
  }
  EXPECT_FALSE(State().Extensions.HasRange);
}

// Today (the pinned 15 March 2001) is framed in its colour, selected or not, only while its month shows.
TEST_F(CalendarTest, TodaysCellIsFramedInItsColourWhileItsMonthShows) {
  Place();
  Show(15, 3, 2001);
  EXPECT_EQ(LastRedraw().cells[25].frame.color, LastRedraw().cells[25].fill.color) << "off by default";
  calendar->SetShowToday(true, Red);
  Show(15, 3, 2001);
  EXPECT_EQ(LastRedraw().cells[25].frame.color, Red);
  EXPECT_EQ(LastRedraw().cells[25].fill.color, State().SelectedBackColor);
  Show(2, 3, 2001);
  EXPECT_EQ(LastRedraw().cells[25].frame.color, Red);
  EXPECT_EQ(LastRedraw().cells[25].fill.color, White);
  EXPECT_EQ(LastRedraw().cells[12].frame.color, State().SelectedBackColor);
  Show(15, 4, 2001);
  for (const CellOps& cell : LastRedraw().cells) EXPECT_NE(cell.frame.color, Red);
}

TEST(IsoWeekTest, WeeksAcrossTheTurnOfTheYear) {
  struct Row {
    int16_t day, month, year, week;
  };
  for (const Row& r : std::vector<Row>{{1, 1, 2005, 53},
                                       {2, 1, 2005, 53},
                                       {3, 1, 2005, 1},
                                       {31, 12, 2007, 1},
                                       {29, 12, 2008, 1},
                                       {28, 12, 2009, 53},
                                       {3, 1, 2010, 53},
                                       {4, 1, 2010, 1},
                                       {1, 1, 2021, 53},
                                       {15, 3, 2001, 11},
                                       {31, 12, 2020, 53},
                                       {1, 1, 100, 53}}) {
    EXPECT_EQ(IsoWeek({r.day, r.month, r.year}), r.week) << r.day << "." << r.month << "." << r.year;
  }
}

// The texts printed left of the grid, top to bottom.
std::vector<std::u16string> MarginTexts(const DrawLog& log, int16_t gridLeft) {
  std::vector<std::u16string> texts;
  for (const DrawOp& op : log)
    if (op.kind == DrawKind::Print && op.x1 < gridLeft && op.y1 > 0) texts.push_back(op.text);
  return texts;
}

// Each day row's week is that of its Thursday; a sixth row a month does not fill shows none.
TEST_F(CalendarTest, WeekNumbersNameTheIsoWeekOfEachRow) {
  Place();
  calendar->SetWeekNumbers(true);
  Show(15, 3, 2001);  // Sunday first: the rows' Thursdays are 1, 8, 15, 22 and 29 March; March ends in the fifth
  EXPECT_EQ(MarginTexts(log, State().GridLeft), (std::vector<std::u16string>{u"9", u"10", u"11", u"12", u"13", u""}));
  Show(15, 1, 2010, 0, 2);  // Monday first: 28 December 2009 heads the first row
  EXPECT_EQ(MarginTexts(log, State().GridLeft), (std::vector<std::u16string>{u"53", u"1", u"2", u"3", u"4", u""}));
  calendar->SetWeekNumbers(false);
  Show(15, 3, 2001);
  EXPECT_TRUE(MarginTexts(log, State().GridLeft).empty());
  EXPECT_EQ(Redraws(log).size(), 1u) << "the face as it was";
}

TEST_F(CalendarTest, EveryExtensionOnMatchesItsGolden) {
  Place();
  calendar->SetWeekNumbers(true);
  calendar->SetShowToday(true, Red);
  calendar->SetDateRange({5, 3, 2001}, {27, 3, 2001});
  Show(20, 3, 2001, 0, 2);
  EXPECT_TRUE(qm::test::MatchesGolden(Surface().Image(), "calendar/extensions.png"));
}

}  // namespace
}  // namespace qm::calendar::test
