// The mirrored grid of names written right to left: columns drawn from the right, arrows and Left/Right keys
// turned with them, presses and accessible extents found where the cells are shown; off in a new control.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "calendar/LocaleNames.h"
#include "calendar/detail/CalendarAccessible.h"
#include "platform/core/Accessible.h"
#include "platform/core/Screen.h"
#include "platform/draw/TextRenderer.h"
#include "tests/calendar/InputFixture.h"
#include "tests/support/GeneratedLocales.h"
#include "tests/support/Golden.h"

namespace qm::calendar::test {
namespace {

using Parts = detail::CalendarAccessible;

class MirroredGridTest : public InputTest, public ::testing::WithParamInterface<const char*> {
 protected:
  // The calendar in the locale, 15 March 2001 selected (a Thursday), painted anew.
  void ShowLocale(const char* locale) {
    ApplyLocaleCalendar(*calendar, CalendarOfLocale(locale));
    Select({15, 3, 2001}, State().FirstDayOfWeek);
  }
  // Pixel (x, y) of a cell's box: row 0..6 (0 the weekday row), place 0..6 from the grid's left edge.
  uint32_t CellPixel(int32_t row, int32_t place, int32_t x, int32_t y) const {
    const CalendarState& s = State();
    const int32_t t = static_cast<int32_t>(platform::GetScreen().TwipsPerPixelX());
    return Surface().PixelAt((s.GridLeft + place * s.CellWidth) / t + x, (s.GridTop + row * s.CellHeight) / t + y);
  }
  // The pixels of every cell of the picture, row by row and place by place.
  std::vector<uint32_t> CellPixels(int32_t row, int32_t place) const {
    const int32_t t = static_cast<int32_t>(platform::GetScreen().TwipsPerPixelX());
    std::vector<uint32_t> pixels;
    for (int32_t y = 0; y < State().CellHeight / t; ++y)
      for (int32_t x = 0; x < State().CellWidth / t; ++x) pixels.push_back(CellPixel(row, place, x, y));
    return pixels;
  }
};

// Under Hebrew and Arabic names every cell of the weekday row and the six day rows shows exactly the pixels its
// mirror image shows left to right: the first weekday's column is the rightmost. The header is drawn as it was.
TEST_P(MirroredGridTest, TheFirstWeekdaysColumnIsOnTheRightPixelForPixel) {
  QM_NEED_LOCALE(GetParam());
  qm::test::ScopedLocaleVariables variables(nullptr, nullptr, nullptr);
  ShowLocale(GetParam());
  ASSERT_TRUE(calendar->Extensions().Mirrored);
  ASSERT_EQ(State().CellWidth % 15, 0) << "cells on whole pixels, so that a cell's picture moves unchanged";
  std::vector<std::vector<uint32_t>> mirrored;
  for (int32_t row = 0; row < 7; ++row)
    for (int32_t place = 0; place < 7; ++place) mirrored.push_back(CellPixels(row, place));
  const int32_t headerRows = State().HeaderHeight / 15;
  std::vector<uint32_t> mirroredHeader;
  for (int32_t y = 0; y < headerRows; ++y)
    for (int32_t x = 0; x < Surface().ImageWidth(); ++x) mirroredHeader.push_back(Surface().PixelAt(x, y));

  calendar->SetMirrored(false);
  for (int32_t row = 0; row < 7; ++row)
    for (int32_t place = 0; place < 7; ++place)
      EXPECT_EQ(mirrored[static_cast<size_t>(row * 7 + 6 - place)], CellPixels(row, place))
          << "row " << row << ", place " << place << " from the left";
  std::vector<uint32_t> header;
  for (int32_t y = 0; y < headerRows; ++y)
    for (int32_t x = 0; x < Surface().ImageWidth(); ++x) header.push_back(Surface().PixelAt(x, y));
  EXPECT_EQ(mirroredHeader, header);
  // The weekday row is not blank: the comparison compared names.
  const std::vector<uint32_t> first = CellPixels(0, 0);
  EXPECT_NE(std::count(first.begin(), first.end(), 0x000000u), 0);
}

// A click on the leftmost place of the third row, on the right arrow and on the left arrow; Left and Right typed.
TEST_P(MirroredGridTest, ClicksAndLeftRightLandOnTheDayShownThere) {
  QM_NEED_LOCALE(GetParam());
  qm::test::ScopedLocaleVariables variables(nullptr, nullptr, nullptr);
  ShowLocale(GetParam());
  // Both locales start their weeks on Sunday, or Saturday in Egypt: the leftmost column holds the week's last day.
  const int32_t first = State().FirstDayOfWeek;
  ASSERT_TRUE(first == 1 || first == 7) << first;
  const Date leftOfRowTwo = first == 1 ? Date{17, 3, 2001} : Date{16, 3, 2001};
  ClickCell(14);  // place 0 of the third row as the geometry shows it
  EXPECT_EQ(Selection(), leftOfRowTwo);

  Select({15, 3, 2001}, first);
  TypeKey(KeyLeft);
  EXPECT_EQ(Selection(), (Date{16, 3, 2001})) << "Left moves toward the next day, which is shown left";
  TypeKey(KeyRight);
  TypeKey(KeyRight);
  EXPECT_EQ(Selection(), (Date{14, 3, 2001}));
  TypeKey(KeyUp);
  EXPECT_EQ(Selection(), (Date{7, 3, 2001})) << "Up and Down keep their meaning";

  ClickRightArrow();
  EXPECT_EQ(Selection(), (Date{7, 2, 2001})) << "the right arrow turns back";
  ClickLeftArrow();
  ClickLeftArrow();
  EXPECT_EQ(Selection(), (Date{7, 4, 2001})) << "the left arrow turns on";
}

INSTANTIATE_TEST_SUITE_P(Locales, MirroredGridTest, ::testing::Values("he_IL.UTF-8", "ar_EG.UTF-8"),
                         [](const auto& info) { return std::string(info.param).substr(0, 5); });

// Readers find each header, cell and arrow where it is shown.
TEST_F(InputTest, AccessibleExtentsFollowTheMirroredGrid) {
  Select({15, 3, 2001});
  platform::AccessibleProvider& p = *platform::GetAccessibleProvider(calendar->picCalendar().hWnd());
  const platform::RECT header0 = p.PartRect(Parts::FirstHeaderPart), header6 = p.PartRect(Parts::FirstHeaderPart + 6);
  const platform::RECT cell7 = p.PartRect(Parts::FirstCellPart + 7);
  const platform::RECT previous = p.PartRect(Parts::PreviousPart), next = p.PartRect(Parts::NextPart);
  calendar->SetMirrored(true);
  EXPECT_EQ(p.PartRect(Parts::FirstHeaderPart), header6);
  EXPECT_EQ(p.PartRect(Parts::FirstHeaderPart + 6), header0);
  EXPECT_EQ(p.PartRect(Parts::FirstCellPart + 13), cell7);
  EXPECT_EQ(p.PartRect(Parts::PreviousPart), next);
  EXPECT_EQ(p.PartRect(Parts::NextPart), previous);
  // The press of an assistive technology still turns back.
  ASSERT_TRUE(p.DoAction(Parts::PreviousPart, 0));
  EXPECT_EQ(Selection(), (Date{15, 2, 2001}));
}

// A new control and names written left to right keep the grid as it was; the week numbers move to the right
// margin with the mirror, and none stays behind in the left one.
TEST_F(CalendarTest, MirroringIsOffUnlessAskedForAndMovesTheWeekNumbers) {
  Place();
  EXPECT_FALSE(calendar->Extensions().Mirrored);
  calendar->SetMirrored(true);
  ApplyLocaleCalendar(*calendar, CalendarOfLocale("C"));
  EXPECT_FALSE(calendar->Extensions().Mirrored) << "English names run left to right";

  calendar->SetWeekNumbers(true);
  Show(15, 3, 2001);
  const CalendarState& s = State();
  const float rowY = s.GridTop + 1.5f * s.CellHeight;
  auto inkBetween = [&](float left, float right) {
    int ink = 0;
    for (float x = left; x < right; x += 15)
      for (float y = rowY - 60; y < rowY + 60; y += 15) ink += PixelAtTwips(x, y) != 0xFFFFFF;
    return ink;
  };
  const float gridRight = s.GridLeft + 7.0f * s.CellWidth;
  EXPECT_GT(inkBetween(15, s.GridLeft), 0);
  EXPECT_EQ(inkBetween(gridRight + 15, gridRight + s.GridLeft), 0);
  calendar->SetMirrored(true);
  EXPECT_EQ(inkBetween(15, s.GridLeft), 0);
  EXPECT_GT(inkBetween(gridRight + 15, gridRight + s.GridLeft), 0);
}

}  // namespace
}  // namespace qm::calendar::test
