// The header: band and shadows, the centred title with the hidden combo box over it, the two arrowheads.
#include <gtest/gtest.h>

#include "calendar/Languages.h"
#include "platform/core/Numbers.h"
#include "platform/draw/Color.h"
#include "tests/calendar/CalendarFixture.h"

namespace qm::calendar::test {
namespace {

struct Segment {
  DrawKind kind;
  float x1, y1, x2, y2;
  OLE_COLOR color;
};

void ExpectOp(const DrawOp& op, const Segment& s, const std::string& what) {
  SCOPED_TRACE(what);
  EXPECT_EQ(op.kind, s.kind);
  EXPECT_FLOAT_EQ(op.x1, s.x1);
  EXPECT_FLOAT_EQ(op.y1, s.y1);
  EXPECT_FLOAT_EQ(op.x2, s.x2);
  EXPECT_FLOAT_EQ(op.y2, s.y2);
  EXPECT_EQ(op.color, s.color);
}

struct BandRow {
  const char* name;
  int dpi;
  float p;  // one pixel, twips
};

class HeaderBandTest : public CalendarTest, public ::testing::WithParamInterface<BandRow> {};

// The surface is 4180 twips wide and the header 514 high; one pixel is TwipsPerPixelY across as well.
TEST_P(HeaderBandTest, PaintsTheBandItsOuterShadowHighlightsAndInnerShadows) {
  const float p = GetParam().p;
  Restart(GetParam().dpi);
  Place(4200, 3600);
  const RedrawOps r = LastRedraw();
  ExpectOp(r.band[0], {DrawKind::FilledBox, 0, 0, 4180, 514 + p, ButtonFace}, "band");
  ExpectOp(r.band[1], {DrawKind::Box, -p, -p, 4180 - 5 * p, 514 + p, Black}, "outer shadow");
  ExpectOp(r.band[2], {DrawKind::Line, 0, 0, 4180 - 5 * p, 0, White}, "top highlight");
  ExpectOp(r.band[3], {DrawKind::Line, 0, 0, 0, 514 + p, White}, "left highlight");
  ExpectOp(r.band[4], {DrawKind::Line, 0, 514, 4180 - 6 * p, 514, Grey}, "inner bottom shadow");
  ExpectOp(r.band[5], {DrawKind::Line, 4180 - 6 * p, p, 4180 - 6 * p, 514 + p, Grey}, "inner right shadow");
}

INSTANTIATE_TEST_SUITE_P(Dpi, HeaderBandTest, ::testing::Values(BandRow{"Dpi96", 96, 15}, BandRow{"Dpi144", 144, 10}),
                         [](const auto& info) { return std::string(info.param.name); });

// The black edge is the inner area's last pixel column and the grey shadow the one before it; the bottom edges
// likewise lie one pixel apart.
TEST_F(CalendarTest, TheBandsEdgesLandOnTheLastPixelsOfTheInnerArea) {
  Place(4200, 3600);
  const int32_t last = Surface().ImageWidth() - 1;
  ASSERT_EQ(Surface().ImageWidth(), 275);
  EXPECT_EQ(Surface().PixelAt(last, 20), Black);
  EXPECT_EQ(Surface().PixelAt(last - 1, 20), Grey);
  EXPECT_EQ(Surface().PixelAt(60, 35), Black);  // 529 twips
  EXPECT_EQ(Surface().PixelAt(60, 34), Grey);   // 514 twips
  EXPECT_EQ(Surface().PixelAt(60, 0), White);
  EXPECT_EQ(Surface().PixelAt(0, 20), White);
  EXPECT_EQ(Surface().PixelAt(60, 3), platform::ResolveColor(ButtonFace));
}

TEST_F(CalendarTest, ArrowheadsFanFromTheirTipsToEvenlySpacedPointsOfTheirBases) {
  Place(4200, 3600);  // surface 4180 wide, GridLeft 255, HeaderHeight 514
  const RedrawOps r = LastRedraw();
  ASSERT_EQ(r.arrows.size(), 202u);
  for (int i = 0; i <= 100; ++i) {
    const float baseY = static_cast<float>(514 / 4.0 + 514.0 * i / 200.0);
    ExpectOp(r.arrows[2 * i], {DrawKind::Line, 95.625f, 257, 255, baseY, Black}, "left " + std::to_string(i));
    ExpectOp(r.arrows[2 * i + 1], {DrawKind::Line, 3984.375f, 257, 3825, baseY, Black}, "right " + std::to_string(i));
  }
  EXPECT_FLOAT_EQ(r.arrows.front().y2, 128.5f);
  EXPECT_FLOAT_EQ(r.arrows.back().y2, 385.5f);
  // Filled triangles: the middle of each arrowhead is black, beyond its tip the band shows.
  EXPECT_EQ(PixelAtTwips(200, 257), Black);
  EXPECT_EQ(PixelAtTwips(3880, 257), Black);
  EXPECT_EQ(PixelAtTwips(60, 257), platform::ResolveColor(ButtonFace));
}

TEST_F(CalendarTest, TheTitleIsCentredOnTheOuterWidthAndTheComboLiesOverIt) {
  Place(4200, 3600);
  const RedrawOps r = LastRedraw();
  Surface().SetFontBold(false);
  const int32_t w = RoundToInt32(Surface().TextWidth(u"March 2001"));
  const int16_t h = RoundToInt16(Surface().TextHeight(u"March 2001"));
  EXPECT_EQ(r.title.text, u"March 2001");
  EXPECT_EQ(r.title.color, Black);
  EXPECT_FALSE(r.title.bold);
  EXPECT_EQ(r.title.fontSize, 14);
  EXPECT_FLOAT_EQ(r.title.x1, static_cast<float>((4180 - w) / 2));
  EXPECT_FLOAT_EQ(r.title.y1, static_cast<float>((514 - h) / 2));
  EXPECT_FLOAT_EQ(calendar->MonthYearCombo().Left(), r.title.x1);
  EXPECT_FLOAT_EQ(calendar->MonthYearCombo().Top(), r.title.y1);
  EXPECT_FLOAT_EQ(calendar->MonthYearCombo().Width(), static_cast<float>(w));
  EXPECT_FALSE(calendar->MonthYearCombo().Visible());
}

// The left edge is (B - w) \ 2: an odd spare width leaves the title half a twip left of the exact centre. Some
// month of the year has an odd spare width in the pinned face, and some an even one.
TEST_F(CalendarTest, AnOddSpareWidthPutsTheTitleHalfATwipLeft) {
  Place(4200, 3600);
  bool sawOdd = false, sawEven = false;
  for (int16_t month = 1; month <= 12; ++month) {
    Show(1, month, 2001);
    const RedrawOps r = LastRedraw();
    const int32_t spare = 4180 - static_cast<int32_t>(calendar->MonthYearCombo().Width());
    if (spare % 2 != 0) {
      sawOdd = true;
      EXPECT_FLOAT_EQ(r.title.x1, (spare - 1) / 2.0f);
    } else {
      sawEven = true;
      EXPECT_FLOAT_EQ(r.title.x1, spare / 2.0f);
    }
  }
  EXPECT_TRUE(sawOdd);
  EXPECT_TRUE(sawEven);
}

TEST_F(CalendarTest, ALanguageChangeMovesAndResizesTheComboWithTheTitle) {
  Place(4200, 3600);
  const float englishLeft = calendar->MonthYearCombo().Left();
  const float englishWidth = calendar->MonthYearCombo().Width();
  Show(15, 3, 2001, static_cast<int32_t>(Languagecodes::German));
  const RedrawOps r = LastRedraw();
  EXPECT_EQ(r.title.text, u"M\u00e4rz 2001");
  Surface().SetFontBold(false);
  const float germanWidth = static_cast<float>(RoundToInt32(Surface().TextWidth(u"M\u00e4rz 2001")));
  EXPECT_FLOAT_EQ(calendar->MonthYearCombo().Width(), germanWidth);
  EXPECT_FLOAT_EQ(calendar->MonthYearCombo().Left(), r.title.x1);
  EXPECT_NE(germanWidth, englishWidth);
  EXPECT_NE(r.title.x1, englishLeft);
}

TEST_F(CalendarTest, TheHeaderShowsAtOnceBeforeTheGridIsPainted) {
  Place(4200, 3600);
  log.clear();
  const int64_t before = backend->Invalidations();
  calendar->MutableState().SelectedDateMonth = 4;  // a repaint that changes what shows
  calendar->Redraw();
  ASSERT_EQ(log.size(), OpsPerRedraw);
  EXPECT_EQ(log[6 + 1 + 202].kind, DrawKind::Refresh);
  EXPECT_GT(backend->Invalidations(), before);
}

}  // namespace
}  // namespace qm::calendar::test
