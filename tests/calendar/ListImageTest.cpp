// The open month/year list over the calendar on the headless screen: a PNG to look at and a few pixel probes.
#include <gtest/gtest.h>

#include <cairo.h>

#include <string>

#include "platform/controls/detail/ComboPaint.h"
#include "platform/core/Window.h"
#include "platform/draw/CairoPtr.h"
#include "platform/draw/Color.h"
#include "platform/draw/Compositor.h"
#include "tests/calendar/ListFixture.h"

namespace qm::calendar::test {
namespace {

// The screen's pixel as 0x00BBGGRR.
uint32_t ScreenPixel(cairo_surface_t* image, int32_t x, int32_t y) {
  cairo_surface_flush(image);
  const auto* row = reinterpret_cast<const uint32_t*>(cairo_image_surface_get_data(image) +
                                                      y * cairo_image_surface_get_stride(image));
  const uint32_t p = row[x];
  return platform::RGB(static_cast<uint8_t>(p >> 16), static_cast<uint8_t>(p >> 8), static_cast<uint8_t>(p));
}

TEST_F(ListTest, TheOpenListShowsOverTheCalendarWithTheEntryUnderThePointerHighlighted) {
  Select({15, 1, 2001});
  ASSERT_NE(PressTitle(), 0u);
  backend->MoveTo(EntryPoint(4));
  backend->SnapshotScreenPng(std::string(QM_BINARY_DIR) + "/calendar-month-year-list.png");

  const qm::platform::CairoSurfacePtr shot(platform::SnapshotScreen());
  const RECT r = ListRect();
  const int32_t row = calendar->MonthYearCombo().ItemHeight();
  EXPECT_EQ(ScreenPixel(shot.get(), r.left, r.top), Black);
  EXPECT_EQ(ScreenPixel(shot.get(), r.right - 1, r.bottom - 1), Black);
  EXPECT_EQ(ScreenPixel(shot.get(), r.left + 2, r.top + 1 + 4 * row + 1),
            platform::ResolveColor(platform::detail::SelectionBackColor));
  EXPECT_EQ(ScreenPixel(shot.get(), r.left + 2, r.top + 1 + 3 * row + 1),
            platform::ResolveColor(platform::SystemColor::Window));
  // The list covers the calendar's header and first rows, inside the calendar's width.
  RECT own;
  platform::GetWindowRect(calendar->hWnd(), &own);
  EXPECT_GT(r.left, own.left);
  EXPECT_LT(r.right, own.right);
  EXPECT_LT(r.top, own.top + State().HeaderHeight / 15);
  MoveAndRelease(AtDistance(-5));
}

}  // namespace
}  // namespace qm::calendar::test
