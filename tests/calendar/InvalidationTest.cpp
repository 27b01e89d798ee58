// What a change of the calendar invalidates: every pixel it changed, and for a step of the selection only the two
// cells involved.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/core/Messages.h"
#include "platform/core/Window.h"
#include "tests/calendar/CalendarFixture.h"

namespace qm::calendar::test {
namespace {

using platform::RECT;

std::vector<uint32_t> Pixels(const platform::DrawingSurface& surface) {
  std::vector<uint32_t> pixels;
  // Row by row, so pixel (x, y) has index y * width + x; EveryChangedPixelIsInvalidated turns
  // indices back into points on that basis.
  for (int32_t y = 0; y < surface.ImageHeight(); ++y)
    for (int32_t x = 0; x < surface.ImageWidth(); ++x) pixels.push_back(surface.PixelAt(x, y));
  return pixels;
}

class InvalidationTest : public CalendarTest {
 protected:
  void SetUp() override {
    CalendarTest::SetUp();
    Place(4200, 3600);  // March 2001 from Sunday: the 15th is day cell 18
    // Recording starts after the calendar is placed, so the first paint is not among the areas a
    // test takes.
    backend->RecordInvalidatedAreas(true);
  }

  // The invalidated parts since the last call, in picCalendar's client pixels.
  std::vector<RECT> TakeAreas() {
    const platform::HWND surface = calendar->picCalendar().hWnd();
    platform::POINT origin{0, 0};
    platform::ClientToScreen(surface, &origin);
    RECT top;
    platform::GetWindowRect(platform::GetTopLevel(surface), &top);
    // The backend gives areas relative to the top-level window. The offset of picCalendar's client
    // origin within that window is subtracted to get client pixels: with an offset of 10, a left
    // edge of 12 becomes 2.
    const int32_t dx = origin.x - top.left, dy = origin.y - top.top;
    std::vector<RECT> areas;
    for (const auto& a : backend->TakeInvalidatedAreas())
      areas.push_back(RECT{a.area.left - dx, a.area.top - dy, a.area.right - dx, a.area.bottom - dy});
    return areas;
  }

  // Day cell `index` (0..41) in pixels at 15 twips per pixel, with the two pixels a part's area may reach past it.
  RECT CellArea(int index) const {
    const CalendarState& s = State();
    // The + 1 steps over the weekday row. Day cell 18 starts at 2295, 1869 twips.
    const int left = s.GridLeft + (index % 7) * s.CellWidth, top = s.GridTop + (index / 7 + 1) * s.CellHeight;
    // Right and bottom are exclusive, hence 3 there against 2 at the left and top. Cell 18 gives
    // 151, 122 to 190, 153.
    return {left / 15 - 2, top / 15 - 2, (left + s.CellWidth) / 15 + 3, (top + s.CellHeight) / 15 + 3};
  }
};

bool Covers(const std::vector<RECT>& areas, int32_t x, int32_t y) {
  for (const RECT& r : areas)
    if (x >= r.left && x < r.right && y >= r.top && y < r.bottom) return true;
  return false;
}

// Shared edges count as inside, so a part may fill the outer rectangle exactly.
bool Inside(const RECT& inner, const RECT& outer) {
  return inner.left >= outer.left && inner.top >= outer.top && inner.right <= outer.right &&
         inner.bottom <= outer.bottom;
}

TEST_F(InvalidationTest, EveryChangedPixelIsInvalidated) {
  const platform::HWND surface = calendar->picCalendar().hWnd();
  // The entries run in order on one calendar and build on each other: the first gives picCalendar
  // the focus that the typed keys need, and the arrows bring April on show before a day of April
  // is marked.
  const struct {
    std::string name;
    std::function<void()> change;
  } changes[] = {
      {"focus gained and a key pressed",
       [&] {
         platform::SetFocus(surface);
         backend->KeyDown(platform::VK_SHIFT);
       }},
      {"a day to the right", [&] { backend->Type(platform::VK_RIGHT); }},
      {"a week down into April",
       [&] {
         // From the 16th, three weeks down pass the 23rd and the 30th and end on 6 April, so the
         // whole month changes.
         for (int i = 0; i < 3; ++i) backend->Type(platform::VK_DOWN);
       }},
      {"a mark", [&] { calendar->MarkDate(20, 4, 2001, Red, Yellow); }},
      {"the mark removed", [&] { calendar->UnMarkDate(20, 4, 2001); }},
      {"selected colour", [&] { calendar->SetSelectedBackColor(Green); }},
      {"language", [&] { calendar->SetLanguage(2); }},
      {"first weekday", [&] { calendar->SetFirstDayOfWeek(2); }},
      {"font changed in place and repainted",
       [&] {
         calendar->Font()->SetName("DejaVu Serif");
         calendar->Redraw();
       }},
      {"focus lost", [&] { platform::SetFocus(0); }},
  };
  for (const auto& c : changes) {
    const std::vector<uint32_t> before = Pixels(Surface());
    // Empties the record, so the areas taken after the change belong to that change.
    TakeAreas();
    c.change();
    const std::vector<uint32_t> after = Pixels(Surface());
    const std::vector<RECT> areas = TakeAreas();
    // Fatal because the loop compares by index: images of different sizes would pair unrelated
    // pixels or read past the end.
    ASSERT_EQ(before.size(), after.size()) << c.name;
    int changed = 0, missed = 0;
    for (size_t i = 0; i < after.size(); ++i) {
      if (before[i] == after[i]) continue;
      ++changed;
      // The remainder is the column and the quotient the row: at a width of 275, index 5520 is
      // pixel (20, 20).
      const auto x = static_cast<int32_t>(i % static_cast<size_t>(Surface().ImageWidth()));
      const auto y = static_cast<int32_t>(i / static_cast<size_t>(Surface().ImageWidth()));
      if (!Covers(areas, x, y)) ++missed;
    }
    // Without this, a change that paints nothing would pass with no missed pixel. Invalidating too
    // much also passes here; the tests below set the upper limit.
    EXPECT_GT(changed, 0) << c.name << ": the change shows nothing";
    EXPECT_EQ(missed, 0) << c.name << ": changed pixels outside every invalidated part";
  }
}

TEST_F(InvalidationTest, AStepOfTheSelectionInvalidatesItsTwoCellsAlone) {
  platform::SetFocus(calendar->picCalendar().hWnd());
  // Focus and a first key press alter the picture by themselves. Shift gets that over with without
  // moving the selection, and the next line drops what it invalidated.
  backend->KeyDown(platform::VK_SHIFT);
  TakeAreas();
  backend->Type(platform::VK_RIGHT);  // the 15th (cell 18) to the 16th (cell 19)
  const std::vector<RECT> areas = TakeAreas();
  // The loop below would accept an empty list, so this makes sure the step invalidated something.
  ASSERT_FALSE(areas.empty());
  // Each part must fit within one of the two cells; a single rectangle spanning both would fail.
  for (const RECT& r : areas)
    EXPECT_TRUE(Inside(r, CellArea(18)) || Inside(r, CellArea(19)))
        << r.left << "," << r.top << " " << r.right << "," << r.bottom;

  // A week up is one row, so the cell index falls by 7, from 19 to 12.
  backend->Type(platform::VK_UP);  // to the 9th (cell 12): the focus mark goes along
  for (const RECT& r : TakeAreas()) EXPECT_TRUE(Inside(r, CellArea(19)) || Inside(r, CellArea(12)));
}

TEST_F(InvalidationTest, ARepaintThatChangesNothingInvalidatesNothing) {
  calendar->SetLanguage(0);  // the language it had
  calendar->Redraw();
  EXPECT_TRUE(TakeAreas().empty());
  // The grid shows 42 days from 25 February to 7 April at most, so 3 May has no cell to repaint.
  calendar->MarkDate(3, 5, 2001, Red, Yellow);  // a date of another month
  EXPECT_TRUE(TakeAreas().empty());
}

}  // namespace
}  // namespace qm::calendar::test
