// Hit testing: the codes at and around every edge of the header's regions and of the grid's rows and columns.
#include <gtest/gtest.h>

#include "platform/core/Window.h"
#include "tests/calendar/InputFixture.h"

namespace qm::calendar::test {
namespace {

// Where a point's coordinate is measured from.
enum class From { Zero, GridLeft, TitleLeft, TitleRight, RightEdge, SurfaceWidth, HeaderHeight, GridTop };

struct HitRow {
  const char* name;
  From xFrom;
  float xCells, xOffset;  // x = the anchor + xCells * CellWidth + xOffset, twips
  From yFrom;
  float yCells, yOffset;
  int16_t expected;
};

class HitCodeTest : public InputTest, public ::testing::WithParamInterface<HitRow> {
 protected:
  float Anchor(From from) const {
    const CalendarState& s = State();
    switch (from) {
      case From::Zero: return 0;
      case From::GridLeft: return s.GridLeft;
      case From::TitleLeft: return calendar->MonthYearCombo().Left();
      case From::TitleRight: return calendar->MonthYearCombo().Left() + calendar->MonthYearCombo().Width();
      case From::RightEdge: return calendar->picCalendar().Width() - 100 - s.GridLeft;
      case From::SurfaceWidth: return calendar->picCalendar().Width();
      case From::HeaderHeight: return s.HeaderHeight;
      case From::GridTop: return s.GridTop;
    }
    return 0;
  }
};

// March 2001 at 4200 x 3600 twips: cells of 510 x 387 from (255, 708), a header 514 high, the right arrow from
// 3825 on. The row height is odd, so a half twip before a row's edge shows the rounding to even: 386.5 stays in
// row 0 while 1160.5 (to 1160) stays in row 2 and 1161.5 (to 1162) enters row 3.
TEST_P(HitCodeTest, GivesTheRegionUnderThePoint) {
  Select({15, 3, 2001});
  ASSERT_EQ(State().CellWidth, 510);
  ASSERT_EQ(State().CellHeight, 387);
  ASSERT_EQ(State().GridLeft, 255);
  ASSERT_EQ(State().GridTop, 708);
  ASSERT_EQ(State().HeaderHeight, 514);
  const HitRow& row = GetParam();
  const float x = Anchor(row.xFrom) + row.xCells * State().CellWidth + row.xOffset;
  const float y = Anchor(row.yFrom) + row.yCells * State().CellHeight + row.yOffset;
  EXPECT_EQ(calendar->HitTest(x, y), row.expected) << "at " << x << ", " << y;
}

constexpr From Z = From::Zero, GL = From::GridLeft, TL = From::TitleLeft, TR = From::TitleRight, E = From::RightEdge,
               SW = From::SurfaceWidth, HH = From::HeaderHeight, GT = From::GridTop;

INSTANTIATE_TEST_SUITE_P(
    Edges, HitCodeTest,
    ::testing::Values(
        // The header band: arrows, title and the gaps between them.
        HitRow{"SurfaceLeftEdge", Z, 0, 0, Z, 0, 257, 50}, HitRow{"OnGridLeft", GL, 0, 0, Z, 0, 257, 50},
        HitRow{"JustRightOfGridLeft", GL, 0, 0.5f, Z, 0, 257, -1}, HitRow{"OnTitleLeftEdge", TL, 0, 0, Z, 0, 257, -1},
        HitRow{"JustInsideTitleLeft", TL, 0, 0.5f, Z, 0, 257, 100},
        HitRow{"JustInsideTitleRight", TR, 0, -0.5f, Z, 0, 257, 100},
        HitRow{"OnTitleRightEdge", TR, 0, 0, Z, 0, 257, -1}, HitRow{"JustLeftOfRightArrow", E, 0, -0.5f, Z, 0, 257, -1},
        HitRow{"OnRightArrowEdge", E, 0, 0, Z, 0, 257, 150}, HitRow{"SurfaceRightEdge", SW, 0, 0, Z, 0, 257, 150},
        HitRow{"TopRow", GL, 0, 0, Z, 0, 0, 50}, HitRow{"LastTwipOfHeader", E, 0, 0, HH, 0, -0.5f, 150},
        // Between the header and the grid, and left of the grid.
        HitRow{"HeaderBottomAtLeftArrow", Z, 0, 100, HH, 0, 0, -1},
        HitRow{"HeaderBottomAtTitle", TL, 0, 10, HH, 0, 0, -1}, HitRow{"JustAboveGrid", GL, 0, 10, GT, 0, -0.5f, -1},
        HitRow{"JustLeftOfGrid", GL, 0, -0.5f, GT, 0, 10, -1},
        // The weekday row: -7 to -1, column 6 indistinguishable from nothing.
        HitRow{"GridCorner", GL, 0, 0, GT, 0, 0, -7}, HitRow{"WeekdayColumn5", GL, 5, 10, GT, 0, 10, -2},
        HitRow{"WeekdayColumn6", GL, 6, 10, GT, 0, 10, -1},
        HitRow{"HalfTwipBeforeRow1RoundsToEvenBelow", GL, 0, 10, GT, 1, -0.5f, -7},
        HitRow{"FourTenthsBeforeRow1RoundsIntoIt", GL, 0, 10, GT, 1, -0.4f, 0},
        // Day rows 1 to 6.
        HitRow{"FirstDay", GL, 0, 0, GT, 1, 0, 0}, HitRow{"HalfTwipBeforeRow3StaysInRow2", GL, 0, 10, GT, 3, -0.5f, 7},
        HitRow{"HalfTwipAfterRow3RoundsUpIntoIt", GL, 0, 10, GT, 3, 0.5f, 14},
        HitRow{"RoundedIntoColumn1", GL, 1, -0.4f, GT, 1, 10, 1}, HitRow{"StaysInColumn0", GL, 1, -0.6f, GT, 1, 10, 0},
        HitRow{"LastDay", GL, 6, 10, GT, 6, 10, 41}, HitRow{"LastTwipOfRow6", GL, 0, 10, GT, 7, -0.6f, 35},
        HitRow{"BelowTheGrid", GL, 0, 10, GT, 7, 0, -1}, HitRow{"FarBelow", GL, 0, 10, GT, 20, 0, -1},
        HitRow{"LastTwipOfColumn6", GL, 7, -0.6f, GT, 2, 10, 13},
        HitRow{"HalfTwipBeforeColumn7RoundsOutOfTheGrid", GL, 7, -0.5f, GT, 2, 10, -1},
        HitRow{"RightOfTheGrid", GL, 7, 0, GT, 2, 10, -1}),
    [](const auto& info) { return std::string(info.param.name); });

// Before the first resize the layout is zero: every point below the header band finds nothing instead of
// dividing by a zero cell size.
TEST_F(CalendarTest, HitTestFindsNothingBeforeTheGridHasACellSize) {
  auto bare = TestCalendar::Create();
  platform::ControlSite siteWithoutSize(*host, bare, "bare");
  bare->Initialize();
  for (float y : {0.0f, 10.0f, 1000.0f}) EXPECT_EQ(bare->HitTest(500, y), -1) << y;
}

// A press at a screen pixel acts on the region HitTest gives for that pixel's twips: 17 pixels (255 twips) in is
// still the left arrow, 18 is the gap; pixel 255 (3825 twips) is the right arrow, 254 the gap.
TEST_F(InputTest, ScreenPixelsAtTheArrowEdgesPressWhatHitTestNames) {
  struct PixelRow {
    int32_t x;
    int16_t code;
    int16_t month;  // shown afterwards
  };
  for (const PixelRow& row : {PixelRow{17, 50, 2}, PixelRow{18, -1, 3}, PixelRow{254, -1, 3}, PixelRow{255, 150, 4}}) {
    SCOPED_TRACE(row.x);
    Select({15, 3, 2001});
    POINT p{row.x, 10};
    platform::ClientToScreen(calendar->picCalendar().hWnd(), &p);
    const auto [x, y] = TwipsOf(p);
    EXPECT_EQ(calendar->HitTest(x, y), row.code);
    ClickAt(p);
    EXPECT_EQ(State().SelectedDateMonth, row.month);
  }
}

}  // namespace
}  // namespace qm::calendar::test
