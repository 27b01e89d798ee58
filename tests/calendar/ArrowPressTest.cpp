// Presses on the header's arrows: a month back or forward across years, with the day clamped to the new month.
#include <gtest/gtest.h>

#include "calendar/Languages.h"
#include "calendar/MonthMath.h"
#include "tests/calendar/InputFixture.h"

namespace qm::calendar::test {
namespace {

enum class Arrow { Left, Right };

struct ArrowRow {
  const char* name;
  Date from;
  Arrow arrow;
  Date to;
};

class ArrowPressTest : public InputTest, public ::testing::WithParamInterface<ArrowRow> {};

// The picture shows the new month before DateChanged reports it on the stored selection.
TEST_P(ArrowPressTest, TurnsTheMonthThenReportsIt) {
  const ArrowRow& row = GetParam();
  Select(row.from);
  ClickAt(row.arrow == Arrow::Left ? LeftArrowPoint() : RightArrowPoint());

  EXPECT_EQ(Selection(), row.to);
  EXPECT_EQ(State().DayClicked, False16);
  ASSERT_EQ(events.size(), 1u);
  const RaisedEvent& e = events[0];
  EXPECT_EQ(e.id, DateChangedId);
  EXPECT_EQ(e.args, (std::vector<int16_t>{row.to.day, row.to.month, row.to.year}));
  EXPECT_TRUE(e.byRef);
  EXPECT_EQ(e.stored, row.to);
  EXPECT_EQ(e.redraws, 2u) << "the repaint comes before the event";
  EXPECT_EQ(RedrawCount(), 2u);
  const RedrawOps r = LastRedraw();
  EXPECT_EQ(r.title.text, GetMonthName(0, row.to.month, false) + u" " + Digits(row.to.year));
  const int16_t cell = ComputeMonthLayout({row.to.month, row.to.year}, 1).CellOfDay(row.to.day);
  EXPECT_EQ(r.cells[static_cast<size_t>(cell)].fill.color, Blue);
}

INSTANTIATE_TEST_SUITE_P(
    Months, ArrowPressTest,
    ::testing::Values(ArrowRow{"Jan31ToFeb28", {31, 1, 2001}, Arrow::Right, {28, 2, 2001}},
                      ArrowRow{"Jan31ToLeapFeb29", {31, 1, 2004}, Arrow::Right, {29, 2, 2004}},
                      ArrowRow{"Mar31BackToLeapFeb29", {31, 3, 2004}, Arrow::Left, {29, 2, 2004}},
                      ArrowRow{"Mar31ToApr30", {31, 3, 2001}, Arrow::Right, {30, 4, 2001}},
                      ArrowRow{"Feb28ToMar28", {28, 2, 2001}, Arrow::Right, {28, 3, 2001}},
                      ArrowRow{"JanuaryBackToDecember", {15, 1, 2001}, Arrow::Left, {15, 12, 2000}},
                      ArrowRow{"DecemberToJanuary", {31, 12, 2001}, Arrow::Right, {31, 1, 2002}},
                      ArrowRow{"CenturyFeb29", {31, 1, 1900}, Arrow::Right, {28, 2, 1900}},
                      ArrowRow{"FirstMonthOfTheRange", {1, 2, 100}, Arrow::Left, {1, 1, 100}},
                      ArrowRow{"LastMonthOfTheRange", {30, 11, 9999}, Arrow::Right, {30, 12, 9999}}),
    [](const auto& info) { return std::string(info.param.name); });

// A handler's write into the arguments becomes the selection at once, but nothing repaints after it: the picture
// keeps the clamped day until the next repaint.
TEST_F(InputTest, AnArrowHandlersWriteLandsWithoutARepaint) {
  Select({31, 1, 2001});
  handler = [](int32_t, std::vector<Variant>& args) { args[0].Assign(Variant(int16_t{1})); };
  ClickRightArrow();
  EXPECT_EQ(Selection(), (Date{1, 2, 2001}));
  EXPECT_EQ(RedrawCount(), 2u);
  const int16_t cell28 = ComputeMonthLayout({2, 2001}, 1).CellOfDay(28);
  EXPECT_EQ(LastRedraw().cells[static_cast<size_t>(cell28)].fill.color, Blue);
}

}  // namespace
}  // namespace qm::calendar::test
