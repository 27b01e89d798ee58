// The weekday rows of all ten languages in the run time's default face: the names apart in their cells at the
// sizes the layout gives, and the rows' picture.
#include <gtest/gtest.h>

#include <cairo.h>

#include <string>

#include "calendar/Languages.h"
#include "platform/draw/CairoPtr.h"
#include "platform/draw/Compositor.h"
#include "platform/draw/Font.h"
#include "platform/draw/TextRenderer.h"
#include "tests/calendar/CalendarFixture.h"
#include "tests/support/Golden.h"

namespace qm::calendar::test {
namespace {

constexpr int32_t Languages = 10;

class WeekdayNamesTest : public CalendarTest, public ::testing::WithParamInterface<float> {};

// At each height the weekday row of every language, one under the other, is compared with its golden picture;
// and no two neighbouring names touch.
TEST_P(WeekdayNamesTest, NamesStandApartInEveryLanguageAndMatchTheirGolden) {
  const float height = GetParam();
  Place(1000, height);
  Surface().GetFont()->SetName("MS Sans Serif");  // the size stays the one the layout gave
  const CalendarState& s = State();
  const int32_t top = s.GridTop / 15, rowHeight = (s.GridTop + s.CellHeight) / 15 - top;
  const int32_t width = Surface().ImageWidth();
  const qm::platform::CairoSurfacePtr rows(
      cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, rowHeight * Languages));
  const qm::platform::CairoPtr cr(cairo_create(rows.get()));
  for (int32_t language = 0; language < Languages; ++language) {
    calendar->MutableState().Language = language;
    calendar->Redraw();
    cairo_set_source_surface(cr.get(), Surface().Image(), 0, (language * rowHeight) - top);
    cairo_rectangle(cr.get(), 0, language * rowHeight, width, rowHeight);
    cairo_fill(cr.get());

    platform::FontPtr bold = Surface().GetFont()->Clone();
    bold->SetBold(true);
    // Each name is centred in its cell: two neighbours touch when their half widths add up to a cell.
    for (int16_t weekday = 1; weekday < 7; ++weekday) {
      const std::string left = platform::ToUtf8(GetDayName(language, weekday));
      const std::string right = platform::ToUtf8(GetDayName(language, static_cast<int16_t>(weekday + 1)));
      const int32_t halves = platform::MeasureText(*bold, 96, left).width +
                             platform::MeasureText(*bold, 96, right).width;
      EXPECT_LT(halves * 15, 2 * s.CellWidth) << left << " touches " << right << " in language " << language;
    }
  }
  EXPECT_TRUE(qm::test::MatchesGolden(rows.get(),
                                      "calendar/weekday-rows-" + std::to_string(static_cast<int>(height)) + ".png"));
}

INSTANTIATE_TEST_SUITE_P(Heights, WeekdayNamesTest, ::testing::Values(2000.0f, 3600.0f),
                         [](const ::testing::TestParamInfo<float>& info) {
                           return "Height" + std::to_string(static_cast<int>(info.param));
                         });

}  // namespace
}  // namespace qm::calendar::test
