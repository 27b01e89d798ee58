// Many marks at once: one repaint for the batch, none for dates outside the shown month, and the picture right
// after every call showing the marks as they then are.
#include <gtest/gtest.h>

#include <vector>

#include "platform/core/Error.h"
#include "tests/calendar/CalendarFixture.h"

namespace qm::calendar::test {
namespace {

// March 2001 from Sunday: day d of the month is grid cell 10 + d.
OLE_COLOR FillOfDay(const RedrawOps& r, int day) { return r.cells[static_cast<size_t>(10 + day)].fill.color; }

TEST_F(CalendarTest, ABatchOfMarksRepaintsOnceAndShowsAtOnce) {
  Place(4200, 3600);
  log.clear();
  const std::vector<MarkDay> dates{{20, 3, 2001}, {3, 4, 2001}, {21, 3, 2001}, {20, 3, 2001}, {9, 3, 2002}};
  calendar->MarkDates(dates, Yellow, Green);
  ASSERT_EQ(Redraws(log).size(), 1u);
  EXPECT_EQ(FillOfDay(LastRedraw(), 20), Green);
  EXPECT_EQ(FillOfDay(LastRedraw(), 21), Green);
  EXPECT_EQ(PixelAtTwips(255 + 2 * 510 + 255, 708 + 4 * 387 + 193), Green) << "the 20th's cell in the picture";
  // The repeated date's earlier record is removed, as MarkDate would: five calls, four marked dates.
  EXPECT_EQ(State().Marks.MarkCount(), 5);
  EXPECT_EQ(calendar->FindMark(3), std::nullopt);

  log.clear();
  calendar->UnMarkDates(std::vector<MarkDay>{{21, 3, 2001}, {3, 4, 2001}, {1, 1, 1999}});
  ASSERT_EQ(Redraws(log).size(), 1u);
  EXPECT_EQ(FillOfDay(LastRedraw(), 21), White);
  EXPECT_EQ(FillOfDay(LastRedraw(), 20), Green);
}

TEST_F(CalendarTest, ABatchOutsideTheShownMonthPaintsNothingAndShowsWithItsMonth) {
  Place(4200, 3600);
  log.clear();
  std::vector<MarkDay> april;
  for (int16_t day = 1; day <= 30; ++day) april.push_back({day, 4, 2001});
  calendar->MarkDates(april, Yellow, Red);
  calendar->UnMarkDates(std::vector<MarkDay>{{2, 4, 2001}, {15, 3, 2000}});
  calendar->MarkDates({}, Yellow, Red);
  EXPECT_TRUE(log.empty());

  // Shown as April, whose first day row begins with the 1st on a Sunday (cell 7); the 15th stays selected.
  calendar->SetSelectedDateMonth(4);
  const RedrawOps r = LastRedraw();
  EXPECT_EQ(r.cells[7].fill.color, Red);
  EXPECT_EQ(r.cells[8].fill.color, White) << "the 2nd's mark was removed";
  EXPECT_EQ(r.cells[21].fill.color, Blue) << "the selected 15th";
  EXPECT_EQ(r.cells[22].fill.color, Red);
}

// At the overflow the marks before it stand and are shown; the batch fails with Overflow.
TEST_F(CalendarTest, ABatchThatOverflowsShowsTheMarksMadeBeforeIt) {
  Place(4200, 3600);
  MarkList& marks = calendar->MutableState().Marks;
  for (int16_t year = 1; year < 32766; ++year) marks.MarkDate({1, 1, year}, {Yellow, Green});
  ASSERT_EQ(marks.MarkCount(), 32765);
  log.clear();
  try {
    calendar->MarkDates(std::vector<MarkDay>{{4, 5, 2001}, {20, 3, 2001}, {21, 3, 2001}, {22, 3, 2001}}, Yellow, Red);
    ADD_FAILURE() << "no overflow";
  } catch (const Error& e) {
    EXPECT_EQ(e.Number(), ErrorNumber::Overflow);
  }
  EXPECT_EQ(marks.MarkCount(), 32767);
  ASSERT_EQ(Redraws(log).size(), 1u);
  EXPECT_EQ(FillOfDay(LastRedraw(), 20), Red);
  EXPECT_EQ(FillOfDay(LastRedraw(), 21), White);
}

}  // namespace
}  // namespace qm::calendar::test
