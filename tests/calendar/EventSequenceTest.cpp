// The events a host sees for a press and release, a double press, and presses on the arrows, as the switches say.
#include <gtest/gtest.h>

#include "tests/calendar/InputFixture.h"

namespace qm::calendar::test {
namespace {

enum class Gesture { Click, DoubleClick };
constexpr int16_t RightArrow = 100;  // a target beside the day indexes

struct SequenceRow {
  const char* name;
  Gesture gesture;
  int16_t target;  // a day index, or RightArrow
  bool sngl, dbl;  // SnglClckEvent, DblClckEvent
  std::vector<int32_t> expected;
  Date finally;
};

class EventSequenceTest : public InputTest, public ::testing::WithParamInterface<SequenceRow> {};

TEST_P(EventSequenceTest, RaisesExactlyTheEventsTheSwitchesAllow) {
  const SequenceRow& row = GetParam();
  Select({15, 3, 2001});
  calendar->SetSnglClckEvent(row.sngl);
  calendar->SetDblClckEvent(row.dbl);
  const POINT p = row.target == RightArrow ? RightArrowPoint() : CellPoint(row.target);
  if (row.gesture == Gesture::Click) ClickAt(p);
  else DoubleClickAt(p);

  EXPECT_EQ(EventIds(), row.expected);
  EXPECT_EQ(Selection(), row.finally);
  // DateSelected always reports the stored selection itself, which by then holds the chosen date.
  for (const RaisedEvent& e : events) {
    if (e.id != DateSelectedId) continue;
    EXPECT_EQ(e.args, (std::vector<int16_t>{row.finally.day, row.finally.month, row.finally.year}));
    EXPECT_EQ(e.stored, row.finally);
    EXPECT_TRUE(e.byRef);
  }
}

constexpr int32_t DC = DateChangedId, DS = DateSelectedId;
using G = Gesture;

// From 15 March 2001: day index 20 is 17 March, 18 the selected 15th, 0 the leading 25 February, 35 the blank
// sixth row. The second press of a double press is no press: a double press on the arrow turns one month only.
INSTANTIATE_TEST_SUITE_P(
    Gestures, EventSequenceTest,
    ::testing::Values(SequenceRow{"ClickOtherDaySwitchesOff", G::Click, 20, false, false, {DC}, {17, 3, 2001}},
                      SequenceRow{"ClickOtherDaySingle", G::Click, 20, true, false, {DC, DS}, {17, 3, 2001}},
                      SequenceRow{"ClickOtherDayDoubleOnly", G::Click, 20, false, true, {DC}, {17, 3, 2001}},
                      SequenceRow{"ClickSelectedDaySingle", G::Click, 18, true, true, {DS}, {15, 3, 2001}},
                      SequenceRow{"ClickSelectedDaySwitchesOff", G::Click, 18, false, false, {}, {15, 3, 2001}},
                      SequenceRow{"DoubleOtherDayBoth", G::DoubleClick, 20, true, true, {DC, DS, DS}, {17, 3, 2001}},
                      SequenceRow{"DoubleOtherDaySingle", G::DoubleClick, 20, true, false, {DC, DS}, {17, 3, 2001}},
                      SequenceRow{"DoubleOtherDayDoubleOnly", G::DoubleClick, 20, false, true, {DC, DS}, {17, 3, 2001}},
                      SequenceRow{"DoubleOtherDaySwitchesOff", G::DoubleClick, 20, false, false, {DC}, {17, 3, 2001}},
                      SequenceRow{"DoubleSelectedDayBoth", G::DoubleClick, 18, true, true, {DS, DS}, {15, 3, 2001}},
                      SequenceRow{"DoubleLeadingDayBoth", G::DoubleClick, 0, true, true, {DC, DS, DS}, {25, 2, 2001}},
                      SequenceRow{"DoubleBlankRowBoth", G::DoubleClick, 35, true, true, {}, {15, 3, 2001}},
                      SequenceRow{"ClickArrowBoth", G::Click, RightArrow, true, true, {DC}, {15, 4, 2001}},
                      SequenceRow{"DoubleArrowBoth", G::DoubleClick, RightArrow, true, true, {DC}, {15, 4, 2001}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace qm::calendar::test
