// Input that would leave the calendar's years 100 to 9999, or start from a selection the grid cannot lay out: the
// input fails with error 5 to the caller, the selection stays, nothing is painted or raised.
#include <gtest/gtest.h>

#include "tests/calendar/InputFixture.h"

namespace qm::calendar::test {
namespace {

enum class Input { LeftArrow, RightArrow, Day, KeyLeft, KeyUp, KeyRight, KeyDown };

struct RefusedRow {
  const char* name;
  Date from;
  int32_t firstDayOfWeek;
  Input input;
  int16_t dayIndex;  // for Input::Day
};

class RefusedInputTest : public InputTest, public ::testing::WithParamInterface<RefusedRow> {};

TEST_P(RefusedInputTest, FailsWithTheSelectionUnchanged) {
  const RefusedRow& row = GetParam();
  Select(row.from, row.firstDayOfWeek);
  POINT p{};
  const int32_t error = ErrorOf([&] {
    switch (row.input) {
      case Input::LeftArrow: PressAt(p = LeftArrowPoint()); break;
      case Input::RightArrow: PressAt(p = RightArrowPoint()); break;
      case Input::Day: PressAt(p = CellPoint(row.dayIndex)); break;
      case Input::KeyLeft: TypeKey(KeyLeft); break;
      case Input::KeyUp: TypeKey(KeyUp); break;
      case Input::KeyRight: TypeKey(KeyRight); break;
      case Input::KeyDown: TypeKey(KeyDown); break;
    }
  });
  EXPECT_EQ(error, 5);
  EXPECT_EQ(Selection(), row.from);
  EXPECT_EQ(State().DayClicked, False16);
  EXPECT_TRUE(events.empty());
  EXPECT_EQ(RedrawCount(), 1u);
  // The gesture ends normally and the calendar keeps working.
  if (row.input <= Input::Day) ReleaseAt(p);
  Select({15, 3, 2001});
  ClickCell(20);
  EXPECT_EQ(Selection(), (Date{17, 3, 2001}));
}

using I = Input;

// 1 January 100 is a Friday: from Sunday, day indexes 0..4 show days of December 99. 1 December 9999 is a
// Wednesday: day index 34 would be 1 January 10000.
INSTANTIATE_TEST_SUITE_P(Ends, RefusedInputTest,
                         ::testing::Values(RefusedRow{"LeftArrowBeforeYear100", {15, 1, 100}, 1, I::LeftArrow, 0},
                                           RefusedRow{"RightArrowAfterYear9999", {15, 12, 9999}, 1, I::RightArrow, 0},
                                           RefusedRow{"LeadingDayOfYear99", {15, 1, 100}, 1, I::Day, 0},
                                           RefusedRow{"TrailingDayOfYear10000", {15, 12, 9999}, 1, I::Day, 34},
                                           RefusedRow{"KeyLeftBeforeYear100", {1, 1, 100}, 1, I::KeyLeft, 0},
                                           RefusedRow{"KeyUpBeforeYear100", {6, 1, 100}, 1, I::KeyUp, 0},
                                           RefusedRow{"KeyRightAfterYear9999", {31, 12, 9999}, 1, I::KeyRight, 0},
                                           RefusedRow{"KeyDownAfterYear9999", {25, 12, 9999}, 1, I::KeyDown, 0},
                                           // Selections set through the properties that no press or key can start from.
                                           RefusedRow{"ArrowFromMonth13", {15, 13, 2001}, 1, I::RightArrow, 0},
                                           RefusedRow{"ArrowFromMonth0", {15, 0, 2001}, 1, I::LeftArrow, 0},
                                           RefusedRow{"DayFromMonth13", {15, 13, 2001}, 1, I::Day, 10},
                                           RefusedRow{"ArrowFromYear32767", {15, 12, 32767}, 1, I::RightArrow, 0},
                                           RefusedRow{"ArrowFromYear99", {15, 6, 99}, 1, I::RightArrow, 0},
                                           RefusedRow{"DayFromYear10000", {15, 6, 10000}, 1, I::Day, 10},
                                           RefusedRow{"KeyFromDay31OfApril", {31, 4, 2001}, 1, I::KeyRight, 0},
                                           RefusedRow{"KeyFromDay0", {0, 4, 2001}, 1, I::KeyLeft, 0},
                                           RefusedRow{"KeyFromMonth13", {1, 13, 2001}, 1, I::KeyDown, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

// The grid days of the range's first and last months stay selectable, and a day press replaces a stored day
// that no month has; the arrows clamp such a day into the new month.
TEST_F(InputTest, TheEdgesOfTheRangeAndStrayDaysStaySelectable) {
  Select({15, 1, 100});
  ClickCell(5);  // 1 January 100
  EXPECT_EQ(Selection(), (Date{1, 1, 100}));
  Select({15, 12, 9999});
  ClickCell(33);  // 31 December 9999
  EXPECT_EQ(Selection(), (Date{31, 12, 9999}));
  ClickCell(35);  // the blank sixth row: nothing, and no error
  EXPECT_EQ(Selection(), (Date{31, 12, 9999}));
  Select({31, 4, 2001});
  ClickCell(10);
  EXPECT_EQ(Selection(), (Date{11, 4, 2001}));
  Select({31, 4, 2001});
  ClickRightArrow();
  EXPECT_EQ(Selection(), (Date{31, 5, 2001}));
  Select({-4, 4, 2001});
  ClickLeftArrow();
  EXPECT_EQ(Selection(), (Date{1, 3, 2001}));
}

}  // namespace
}  // namespace qm::calendar::test
