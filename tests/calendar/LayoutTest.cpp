// The resize handler: the enforced shape, the derived layout with its roundings, re-entrant sizes, the repaint.
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/core/Numbers.h"
#include "tests/calendar/CalendarFixture.h"

namespace qm::calendar::test {
namespace {

struct LayoutRow {
  const char* name;
  float requestedHeight;
  float height, width;  // as granted after the resize
  float surfaceWidth, surfaceHeight;
  int16_t headerHeight, cellWidth, cellHeight, gridLeft, gridTop, fontSize;
};

// Halves go to the even neighbour everywhere: 707.5 -> 708, 390.5 -> 390, 138.5 -> 138, 147.5 -> 148, 8.5 -> 8.
const LayoutRow LayoutRows[] = {
    {"Height3600", 3600, 3600, 4200, 4180, 3580, 514, 510, 387, 255, 708, 14},
    {"Height2000", 2000, 2000, 2333.3333f, 2313.3333f, 1980, 286, 277, 209, 138, 390, 8},
    {"Height1500RaisedTo2000", 1500, 2000, 2333.3333f, 2313.3333f, 1980, 286, 277, 209, 138, 390, 8},
    {"Height2125", 2125, 2125, 2479.1667f, 2459.1667f, 2105, 304, 295, 223, 148, 416, 8},
    {"Height2375", 2375, 2375, 2770.8333f, 2750.8333f, 2355, 339, 331, 251, 166, 464, 10},
    {"Height3500", 3500, 3500, 4083.3333f, 4063.3333f, 3480, 500, 495, 376, 248, 688, 14},
    {"Height7200", 7200, 7200, 8400, 8380, 7180, 1029, 1035, 787, 518, 1422, 29},
};

class LayoutTest : public CalendarTest, public ::testing::WithParamInterface<LayoutRow> {};

TEST_P(LayoutTest, DerivesShapeCellsGridAndFontFromTheHeight) {
  const LayoutRow& row = GetParam();
  Place(1000, row.requestedHeight);  // the requested width never counts
  EXPECT_FLOAT_EQ(site->Height(), row.height);
  EXPECT_FLOAT_EQ(site->Width(), row.width);
  EXPECT_FLOAT_EQ(calendar->picCalendar().Left(), 10);
  EXPECT_FLOAT_EQ(calendar->picCalendar().Top(), 10);
  EXPECT_FLOAT_EQ(calendar->picCalendar().Width(), row.surfaceWidth);
  EXPECT_FLOAT_EQ(calendar->picCalendar().Height(), row.surfaceHeight);
  EXPECT_EQ(State().HeaderHeight, row.headerHeight);
  EXPECT_EQ(State().CellWidth, row.cellWidth);
  EXPECT_EQ(State().CellHeight, row.cellHeight);
  EXPECT_EQ(State().GridLeft, row.gridLeft);
  EXPECT_EQ(State().GridTop, row.gridTop);
  EXPECT_EQ(State().CalendarFontSize, row.fontSize);
  EXPECT_EQ(Surface().FontSize(), row.fontSize);
  EXPECT_EQ(calendar->MonthYearCombo().FontSize(), row.fontSize);
}

INSTANTIATE_TEST_SUITE_P(Heights, LayoutTest, ::testing::ValuesIn(LayoutRows),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CalendarTest, AWidthSetByTheContainerAloneIsUndone) {
  Place(4200, 3600);
  site->SetWidth(9000);
  EXPECT_FLOAT_EQ(site->Width(), 4200);
  EXPECT_FLOAT_EQ(site->Height(), 3600);
  EXPECT_EQ(State().CellWidth, 510);
}

TEST_F(CalendarTest, EachGrantedSizeIsAnsweredOnceWhenTheShapeAlreadyHolds) {
  Place(4200, 3600);
  EXPECT_EQ(calendar->resizes, 1);
  calendar->resizes = 0;
  site->SetHeight(1500);  // raised to 2000, then the width follows: three sizes granted
  EXPECT_EQ(calendar->resizes, 3);
  EXPECT_FLOAT_EQ(site->Height(), 2000);
  EXPECT_FLOAT_EQ(site->Width(), 2333.3333f);
}

// A container that, asked for the calendar's new width inside the resize, also changes the height once more: the
// nested resize runs whole first, and the outer one goes on with the sizes as they now are.
TEST_F(CalendarTest, AReentrantResizeEndsInTheStateOfTheFinalSize) {
  bool snapped = false;
  host->adjustSize = [&](platform::ControlSite&, float& width, float& height) {
    if (!snapped && width == 2333.3333f) {
      snapped = true;
      height = 3600;
    }
  };
  Place(5000, 1500);
  EXPECT_TRUE(snapped);
  EXPECT_FLOAT_EQ(site->Height(), 3600);
  EXPECT_FLOAT_EQ(site->Width(), 4200);
  EXPECT_FLOAT_EQ(calendar->picCalendar().Width(), 4180);
  EXPECT_EQ(State().HeaderHeight, 514);
  EXPECT_EQ(State().CellWidth, 510);
  EXPECT_EQ(State().CellHeight, 387);
  EXPECT_EQ(State().GridTop, 708);
  EXPECT_EQ(State().CalendarFontSize, 14);
  // The last picture is that of the final layout: the rule spans seven cells of 510 from 255.
  const RedrawOps last = LastRedraw();
  EXPECT_FLOAT_EQ(last.rule.x1, 255);
  EXPECT_FLOAT_EQ(last.rule.x2, 255 + 7 * 510);
  EXPECT_FLOAT_EQ(last.rule.y2, 708 + 387);
  EXPECT_EQ(State().ListWidth, RoundToInt32(calendar->MeasureListWidth() / 15.0));
}

// A container granting only whole pixels: the size the calendar asks for is not what it gets, and the layout
// follows the granted size. Asked for 2467.5 wide it grants 2460 (a surface of 2440, cells of 292.5 -> 292); asked
// for 2000 high it grants 1995, below the calendar's minimum, and that stands without a resize loop.
TEST_F(CalendarTest, TheLayoutUsesTheSizeAsTheContainerGrantsIt) {
  host->adjustSize = [](platform::ControlSite&, float& width, float& height) {
    width = static_cast<float>(RoundHalfEvenValue(width / 15.0) * 15.0);
    height = static_cast<float>(RoundHalfEvenValue(height / 15.0) * 15.0);
  };
  Place(2000, 2115);
  EXPECT_FLOAT_EQ(site->Width(), 2460);
  EXPECT_FLOAT_EQ(calendar->picCalendar().Width(), 2440);
  EXPECT_EQ(State().CellWidth, 292);
  EXPECT_EQ(State().GridLeft, 146);

  calendar->resizes = 0;
  site->SetHeight(2000);
  EXPECT_FLOAT_EQ(site->Height(), 1995);
  EXPECT_FLOAT_EQ(site->Width(), 2325);  // 1995 x 7 / 6 = 2327.5, granted as 155 pixels
  EXPECT_EQ(State().HeaderHeight, 285);
  EXPECT_EQ(State().CellWidth, 276);  // (2305 - 100) / 8 = 275.6
  EXPECT_LE(calendar->resizes, 2);
}

TEST_F(CalendarTest, AResizeClearsTheWholeSurfaceThenRepaintsIt) {
  Place(4200, 3600);
  Surface().Line(0, 0, 4200, 3600, Red, platform::LineMode::FilledBox);
  log.clear();
  calendar->Resize();
  ASSERT_GE(log.size(), 1u);
  EXPECT_EQ(log.front().kind, DrawKind::Cls);
  EXPECT_EQ(log.front().color, White);
  EXPECT_EQ(Redraws(log).size(), 1u);
  EXPECT_EQ(log.size(), 1 + OpsPerRedraw);
  // The margins right of and below the grid keep the clear's white.
  const float surfaceWidth = calendar->picCalendar().Width(), surfaceHeight = calendar->picCalendar().Height();
  EXPECT_EQ(PixelAtTwips(surfaceWidth - 6 * 15, surfaceHeight / 2), White);
  EXPECT_EQ(PixelAtTwips(surfaceWidth / 2, surfaceHeight - 6 * 15), White);
}

TEST_F(CalendarTest, RedrawPaintsTheHeaderFirstAndTheRuleLastOnTheFirstDayRow) {
  Place(4200, 3600);
  log.clear();
  calendar->Redraw();
  ASSERT_EQ(log.size(), OpsPerRedraw);
  EXPECT_EQ(log.front().kind, DrawKind::FilledBox);
  EXPECT_FLOAT_EQ(log.front().y1, 0);
  const RedrawOps r = LastRedraw();
  EXPECT_EQ(r.rule.color, Black);
  EXPECT_FLOAT_EQ(r.rule.y2, r.cells[7].clear.y1);  // the first day row's upper edge
  EXPECT_FLOAT_EQ(r.rule.y1, r.cells[7].clear.y1 + 1);
  EXPECT_FLOAT_EQ(r.rule.x1, r.cells[7].clear.x1);
  EXPECT_FLOAT_EQ(r.rule.x2, r.cells[13].clear.x2);
  // Painted at least one pixel high, over the first day row's white.
  EXPECT_EQ(PixelAtTwips(2000, r.rule.y2), Black);
}

TEST_F(CalendarTest, TheListWidthIsTheWidestEnglishEntryPlus100TwipsInPixels) {
  Place(4200, 3600);
  float widest = 0;
  for (const char16_t* name : {u"January", u"February", u"March", u"April", u"May", u"June", u"July", u"August",
                               u"September", u"October", u"November", u"December"}) {
    widest = std::max(widest, Surface().TextWidth(std::u16string(name) + u" 0000"));
  }
  EXPECT_EQ(calendar->MeasureListWidth(), RoundToInt32(widest) + 100);
  EXPECT_EQ(State().ListWidth, RoundToInt32((RoundToInt32(widest) + 100) / 15.0));
  EXPECT_GT(State().ListWidth, 0);
}

}  // namespace
}  // namespace qm::calendar::test
