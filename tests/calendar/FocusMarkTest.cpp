// The focus mark: a dotted rectangle inside the selected cell while picCalendar has the keyboard, once a key has
// been pressed in its window, and the picture otherwise exactly as it was.
#include <gtest/gtest.h>

#include <vector>

#include "platform/core/Window.h"
#include "tests/calendar/CalendarFixture.h"

namespace qm::calendar::test {
namespace {

struct Picture {
  int32_t width = 0, height = 0;
  std::vector<uint32_t> pixels;
};

Picture Take(const qmCalendar& calendar) {
  Picture p;
  platform::RECT r;
  platform::GetClientRect(calendar.picCalendar().hWnd(), &r);
  p.width = r.right;
  p.height = r.bottom;
  for (int32_t y = 0; y < p.height; ++y)
    for (int32_t x = 0; x < p.width; ++x) p.pixels.push_back(calendar.picCalendar().Surface().PixelAt(x, y));
  return p;
}

// The box (pixels, right and bottom exclusive) around every pixel that differs; empty when none does.
platform::RECT Differences(const Picture& a, const Picture& b) {
  platform::RECT box{a.width, a.height, 0, 0};
  for (int32_t y = 0; y < a.height; ++y)
    for (int32_t x = 0; x < a.width; ++x) {
      if (a.pixels[static_cast<size_t>(y * a.width + x)] == b.pixels[static_cast<size_t>(y * a.width + x)]) continue;
      box = {std::min(box.left, x), std::min(box.top, y), std::max(box.right, x + 1), std::max(box.bottom, y + 1)};
    }
  return box;
}

// Day cell `index` (0..41) in pixels at 15 twips per pixel, rounded outwards.
platform::RECT CellBox(const CalendarState& s, int index) {
  const int left = s.GridLeft + (index % 7) * s.CellWidth, top = s.GridTop + (index / 7 + 1) * s.CellHeight;
  return {left / 15, top / 15, (left + s.CellWidth) / 15 + 1, (top + s.CellHeight) / 15 + 1};
}

bool Inside(const platform::RECT& inner, const platform::RECT& outer) {
  return inner.left >= outer.left && inner.top >= outer.top && inner.right <= outer.right &&
         inner.bottom <= outer.bottom;
}

TEST_F(CalendarTest, TheFocusMarkShowsOnlyInTheSelectedCellAndGoesWithTheFocus) {
  Place(4200, 3600);  // March 2001 from Sunday: the 15th is day cell 18
  platform::HWND surface = calendar->picCalendar().hWnd();
  const Picture unfocused = Take(*calendar);

  platform::SetFocus(surface);
  const platform::RECT beforeAnyKey = Differences(unfocused, Take(*calendar));
  EXPECT_GE(beforeAnyKey.left, beforeAnyKey.right) << "a mark drawn before any key was pressed";
  backend->KeyDown(platform::VK_SHIFT);  // a key the calendar does not use: the mark shows all the same
  const Picture focused = Take(*calendar);
  const platform::RECT mark = Differences(unfocused, focused);
  ASSERT_LT(mark.left, mark.right) << "no mark drawn";
  EXPECT_TRUE(Inside(mark, CellBox(State(), 18)));
  EXPECT_GT(mark.right - mark.left, 20);  // around the cell, not a dot in it

  platform::SetFocus(0);
  const platform::RECT left = Differences(unfocused, Take(*calendar));
  EXPECT_GE(left.left, left.right) << "the picture changed after the focus left";
  platform::SetFocus(surface);  // the window stays one used with the keyboard
  const platform::RECT back = Differences(focused, Take(*calendar));
  EXPECT_GE(back.left, back.right) << "the mark did not come back with the focus";
  platform::SetFocus(0);

  // With the keyboard the mark follows the selection; without it the picture is the unfocused one.
  platform::SetFocus(surface);
  backend->Type(platform::VK_RIGHT);
  ASSERT_EQ(State().SelectedDateDay, 16);
  const Picture moved = Take(*calendar);
  platform::SetFocus(0);
  const Picture movedUnfocused = Take(*calendar);
  const platform::RECT moving = Differences(movedUnfocused, moved);
  ASSERT_LT(moving.left, moving.right);
  EXPECT_TRUE(Inside(moving, CellBox(State(), 19)));
  calendar->Redraw();
  const platform::RECT redrawn = Differences(movedUnfocused, Take(*calendar));
  EXPECT_GE(redrawn.left, redrawn.right) << "an unfocused redraw differs from the picture the focus left behind";
}

}  // namespace
}  // namespace qm::calendar::test
