// Quick navigation, off by default: PageUp/PageDown a month (with Shift a year), Home/End the month's ends and the
// wheel a month a notch, each announced with DateChanged after the repaint.
#include <gtest/gtest.h>

#include "calendar/Languages.h"
#include "platform/core/Input.h"
#include "tests/calendar/InputFixture.h"

namespace qm::calendar::test {
namespace {

// Drives the calendar with typed keys and wheel input, then checks the selection, the recorded
// events and the repaints. A table of rows covers single key presses, including presses that must
// change nothing; two more tests cover the switched-off default and the wheel. Tests that expect
// movement call SetQuickNavigation(true) before any input.
constexpr int16_t KeyPageUp = platform::VK_PRIOR, KeyPageDown = platform::VK_NEXT, KeyHome = platform::VK_HOME,
                  KeyEnd = platform::VK_END;

// A row whose two dates are equal expects the key to be ignored without an event.
struct KeyRow {
  const char* test;
  Date from;
  int16_t key, shift;
  Date to;
};

class NavigationKeyTest : public InputTest, public ::testing::WithParamInterface<KeyRow> {};

TEST_P(NavigationKeyTest, KeyMovesTheSelectionAndAnnouncesIt) {
  const KeyRow& row = GetParam();
  calendar->SetQuickNavigation(true);
  Select(row.from);
  TypeKey(row.key, row.shift);
  EXPECT_EQ(Selection(), row.to);
  if (row.to == row.from) {
    EXPECT_TRUE(events.empty());
    return;
  }
  // Fatal on a mismatch, because the next lines index events[0].
  ASSERT_EQ(EventIds(), std::vector<int32_t>{DateChangedId});
  EXPECT_TRUE(events[0].byRef) << "raised on the stored selection";
  // Select paints once and the key's repaint is the second, so a count of 1 would mean the event
  // came too early.
  EXPECT_EQ(events[0].redraws, 2u) << "after the repaint";
  EXPECT_EQ(LastRedraw().title.text, GetMonthName(0, row.to.month, false) + u" " + Digits(row.to.year));
}

// A shorter target month cuts the day: 29 February 2004 plus a year gives 28 February 2005. A step
// past either year limit is dropped whole, not shortened to the nearest allowed month.
INSTANTIATE_TEST_SUITE_P(
    Keys, NavigationKeyTest,
    ::testing::Values(KeyRow{"PageDownCutsTheDay", {31, 1, 2001}, KeyPageDown, 0, {28, 2, 2001}},
                      KeyRow{"PageUpAcrossTheYear", {15, 1, 2001}, KeyPageUp, 0, {15, 12, 2000}},
                      KeyRow{"ShiftPageDownAYear", {29, 2, 2004}, KeyPageDown, ShiftMask, {28, 2, 2005}},
                      KeyRow{"ShiftPageUpAYear", {15, 3, 2001}, KeyPageUp, ShiftMask, {15, 3, 2000}},
                      KeyRow{"HomeTheFirst", {15, 3, 2001}, KeyHome, 0, {1, 3, 2001}},
                      KeyRow{"EndTheLast", {15, 2, 2004}, KeyEnd, 0, {29, 2, 2004}},
                      KeyRow{"HomeOnTheFirstStays", {1, 3, 2001}, KeyHome, 0, {1, 3, 2001}},
                      KeyRow{"NotBeforeTheYear100", {15, 1, 100}, KeyPageUp, 0, {15, 1, 100}},
                      KeyRow{"NotAfterTheYear9999", {15, 6, 9999}, KeyPageDown, ShiftMask, {15, 6, 9999}}),
    [](const auto& info) { return std::string(info.param.test); });

TEST_F(InputTest, NavigationKeysAndTheWheelDoNothingUntilSwitchedOn) {
  Select({15, 3, 2001});
  for (int16_t key : {KeyPageUp, KeyPageDown, KeyHome, KeyEnd}) TypeKey(key);
  platform::InputMouseWheel(CellPoint(10), static_cast<int16_t>(platform::WHEEL_DELTA));
  EXPECT_EQ(Selection(), (Date{15, 3, 2001}));
  EXPECT_TRUE(events.empty());
  // The single repaint is the one Select made.
  EXPECT_EQ(RedrawCount(), 1u);
}

// A notch away from the user is a month back; fine steps count once they add up to a notch.
TEST_F(InputTest, TheWheelTurnsAMonthANotch) {
  calendar->SetQuickNavigation(true);
  Select({31, 3, 2001});
  // Two notches are two separate steps, 31 March to 28 February to 28 January, so the day stays 28
  // and two events are raised.
  platform::InputMouseWheel(CellPoint(10), static_cast<int16_t>(2 * platform::WHEEL_DELTA));
  EXPECT_EQ(Selection(), (Date{28, 1, 2001})) << "cut to February's length on the way";
  EXPECT_EQ(EventIds(), (std::vector<int32_t>{DateChangedId, DateChangedId}));
  // Half a notch moves nothing yet, but it must be kept for the next call to complete.
  platform::InputMouseWheel(CellPoint(10), static_cast<int16_t>(-platform::WHEEL_DELTA / 2));
  EXPECT_EQ(Selection(), (Date{28, 1, 2001}));
  platform::InputMouseWheel(CellPoint(10), static_cast<int16_t>(-platform::WHEEL_DELTA / 2));
  EXPECT_EQ(Selection(), (Date{28, 2, 2001}));
}

}  // namespace
}  // namespace qm::calendar::test
