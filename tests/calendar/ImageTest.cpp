// The calendar's picture: pixel probes of the painted cells and golden images of whole calendars.
#include <gtest/gtest.h>

#include <vector>

#include "platform/draw/CairoPtr.h"
#include "platform/draw/Color.h"
#include "platform/draw/Compositor.h"
#include "tests/calendar/CalendarFixture.h"
#include "tests/support/Golden.h"

namespace qm::calendar::test {
namespace {

// The pixels of cell `index` of picCalendar's inner area (at 15 twips per pixel), inside its 25-twip margin.
std::vector<uint32_t> CellPixels(const CalendarState& s, const platform::DrawingSurface& surface, int index) {
  std::vector<uint32_t> pixels;
  // Cells count from the weekday row, so index 0..6 are names and days start at 7. For cell 25 of
  // a 4200 x 3600 calendar (cells of 510 x 387 from 255, 708), left is 255 + 4 * 510 = 2295 and
  // top is 708 + 3 * 387 = 1869.
  const int left = s.GridLeft + (index % 7) * s.CellWidth, top = s.GridTop + (index / 7) * s.CellHeight;
  // Integer division truncates to whole pixels and the upper bound is exclusive: cell 25 gives
  // columns 155 to 184.
  const int x0 = (left + 30) / 15, x1 = (left + s.CellWidth - 30) / 15;
  const int y0 = (top + 30) / 15, y1 = (top + s.CellHeight - 30) / 15;
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x) pixels.push_back(surface.PixelAt(x, y));
  return pixels;
}

size_t CountIf(const std::vector<uint32_t>& pixels, bool (*test)(uint32_t)) {
  size_t n = 0;
  for (uint32_t p : pixels) n += test(p) ? 1 : 0;
  return n;
}

bool IsDark(uint32_t p) { return platform::RedOf(p) < 64 && platform::GreenOf(p) < 64 && platform::BlueOf(p) < 64; }
bool IsWhite(uint32_t p) { return p == White; }
bool IsBlue(uint32_t p) { return p == Blue; }
// Tests red alone, so it suits grey text on white but not coloured cells. The pale edge pixels of
// black text can pass too, which is why the test below also demands that the cell has no dark
// pixel.
bool IsGreyText(uint32_t p) { return p != White && platform::RedOf(p) >= 150; }

TEST_F(CalendarTest, ThePictureShowsBoldNamesGreyNeighboursTheSelectionAndBlankCells) {
  Place(4200, 3600);  // March 2001, the 15th selected
  const CalendarState& s = State();
  // With weeks from Sunday, 1 March 2001 is a Thursday and lands in cell 7 + 4 = 11. Cell 7 is
  // therefore a day of February, cell 25 the 15th, and cell 45 lies past the 31st in cell 41.
  const std::vector<uint32_t> weekday = CellPixels(s, Surface(), 0);
  const std::vector<uint32_t> leading = CellPixels(s, Surface(), 7);
  const std::vector<uint32_t> selected = CellPixels(s, Surface(), 25);
  const std::vector<uint32_t> blank = CellPixels(s, Surface(), 45);
  EXPECT_GT(CountIf(weekday, IsDark), 10u);
  EXPECT_EQ(CountIf(leading, IsDark), 0u);
  EXPECT_GT(CountIf(leading, IsGreyText), 5u);
  // More than half, not all, since the number covers part of the blue.
  EXPECT_GT(CountIf(selected, IsBlue), selected.size() / 2);
  EXPECT_GT(CountIf(selected, IsWhite), 5u);  // the white number
  EXPECT_EQ(CountIf(blank, IsWhite), blank.size());
}

struct GoldenRow {
  const char* name;
  platform::LocalDate today;
  int32_t language, firstDayOfWeek;
  float height;
  bool marks;
};

class CalendarGoldenTest : public CalendarTest, public ::testing::WithParamInterface<GoldenRow> {};

TEST_P(CalendarGoldenTest, MatchesItsGoldenImage) {
  const GoldenRow& row = GetParam();
  Restart(96, row.today);
  Place(1000, row.height);
  // Writing the state directly goes past SetLanguage and SetFirstDayOfWeek, so the Redraw below is
  // what brings both values into the picture.
  CalendarState& state = calendar->MutableState();
  state.Language = row.language;
  state.FirstDayOfWeek = row.firstDayOfWeek;
  calendar->Redraw();
  if (row.marks) {
    // The marks fall in the month on show, otherwise the image would not contain them.
    const int16_t m = row.today.month, y = row.today.year;
    calendar->MarkDate(1, m, y, White, 0x0000C0);
    calendar->MarkDate(10, m, y, Black, 0x80FFFF);
    calendar->MarkDate(row.today.day, m, y, Black, 0x00FF00);  // selected: shows the selection
    calendar->MarkDate(27, m, y, White, 0x008000);
  }
  // The snapshot is taken of the calendar's own window rather than of picCalendar alone, so the
  // image holds the whole control.
  const qm::platform::CairoSurfacePtr image(platform::SnapshotWindow(calendar->hWnd()));
  EXPECT_TRUE(qm::test::MatchesGolden(image.get(), std::string("calendar/") + row.name + ".png"));
}

// The months differ in shape: February 2015 starts on a Sunday and fills exactly four weeks, while
// December 2001 starts on a Saturday, so with Monday first its 5 leading days and 31 own days
// reach into a sixth row.
INSTANTIATE_TEST_SUITE_P(Calendars, CalendarGoldenTest,
                         ::testing::Values(GoldenRow{"march-2001-english", {15, 3, 2001}, 0, 1, 3600, false},
                                           GoldenRow{"february-2015-english", {10, 2, 2015}, 0, 1, 3600, false},
                                           GoldenRow{"december-2001-german-monday", {24, 12, 2001}, 3, 2, 3600, false},
                                           GoldenRow{"march-2004-portuguese", {31, 3, 2004}, 9, 1, 3600, false},
                                           GoldenRow{"narrow-2000-marks", {15, 3, 2001}, 0, 1, 2000, true},
                                           GoldenRow{"large-7200-marks", {15, 3, 2001}, 0, 2, 7200, true}),
                         [](const auto& info) {
                           std::string name = info.param.name;
                           // GoogleTest accepts only letters, digits and underscores in parameter
                           // names, while the image files keep their dashes.
                           for (char& c : name)
                             if (c == '-') c = '_';
                           return name;
                         });

}  // namespace
}  // namespace qm::calendar::test
