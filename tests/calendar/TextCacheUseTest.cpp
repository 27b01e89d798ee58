// The text cache under calendars of very different sizes on one form: once every text has been drawn, repaints
// shape and picture nothing again, the large calendar's texts never pushing out the small one's.
#include <gtest/gtest.h>

#include <cstdint>

#include "platform/draw/detail/TextLayoutCache.h"
#include "tests/calendar/CalendarFixture.h"

namespace qm::calendar::test {
namespace {

void SelectDay(TestCalendar& calendar, int16_t day) {
  calendar.MutableState().SelectedDateDay = day;
  calendar.Redraw();
}

class LargeBesideSmallTest : public CalendarTest, public ::testing::WithParamInterface<int32_t> {};

// A large calendar of the given height in pixels (955: 1115 x 955, a 77-pixel font; 2000: a 160-pixel font) and a
// 280 x 240 one beside it.
TEST_P(LargeBesideSmallTest, RepaintsShapeNoTextAgain) {
  Place(1000, static_cast<float>(GetParam()) * 15.0f);
  auto small = TestCalendar::Create();
  host->Add(small, "small", 40000, 0, 4200, 3600);
  ASSERT_GE(calendar->picCalendar().Surface().ImageHeight(), GetParam() - 10);
  for (int pass = 0; pass < 2; ++pass) {
    const uint64_t before = platform::detail::TextCache::Current().Misses();
    for (int16_t day = 1; day <= 28; ++day) {
      SelectDay(*calendar, day);
      SelectDay(*small, day);
    }
    if (pass == 1) {
      EXPECT_EQ(platform::detail::TextCache::Current().Misses(), before) << "texts were shaped again";
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Heights, LargeBesideSmallTest, ::testing::Values(955, 2000));

}  // namespace
}  // namespace qm::calendar::test
