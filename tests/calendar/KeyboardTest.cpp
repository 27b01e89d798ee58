// The keyboard: arrow keys by days and weeks across months, years and leap days, Return, and KeyPress.
#include <gtest/gtest.h>

#include "calendar/MonthMath.h"
#include "tests/calendar/InputFixture.h"

namespace qm::calendar::test {
namespace {

struct KeyRow {
  const char* name;
  Date from;
  int16_t key;
  int16_t shift;
  Date to;
};

class ArrowKeyTest : public InputTest, public ::testing::WithParamInterface<KeyRow> {};

// The new date is painted, then DateChanged reports it on the stored selection; an arrow has no character, so no
// KeyPress follows.
TEST_P(ArrowKeyTest, MovesTheSelectionByCalendarDays) {
  const KeyRow& row = GetParam();
  Select(row.from);
  TypeKey(row.key, row.shift);
  EXPECT_EQ(Selection(), row.to);
  ASSERT_EQ(events.size(), 1u);
  const RaisedEvent& e = events[0];
  EXPECT_EQ(e.id, DateChangedId);
  EXPECT_EQ(e.args, (std::vector<int16_t>{row.to.day, row.to.month, row.to.year}));
  EXPECT_TRUE(e.byRef);
  EXPECT_EQ(e.redraws, 2u) << "the repaint comes before the event";
  EXPECT_EQ(RedrawCount(), 2u);
  const int16_t cell = ComputeMonthLayout({row.to.month, row.to.year}, 1).CellOfDay(row.to.day);
  EXPECT_EQ(LastRedraw().cells[static_cast<size_t>(cell)].fill.color, Blue);
}

constexpr int16_t Ctrl = 2;

INSTANTIATE_TEST_SUITE_P(
    Steps, ArrowKeyTest,
    ::testing::Values(KeyRow{"RightIntoTheNextYear", {31, 12, 2001}, KeyRight, 0, {1, 1, 2002}},
                      KeyRow{"LeftIntoThePreviousYear", {1, 1, 2002}, KeyLeft, 0, {31, 12, 2001}},
                      KeyRow{"UpIntoFebruary", {3, 3, 2001}, KeyUp, 0, {24, 2, 2001}},
                      KeyRow{"DownIntoMarch", {28, 2, 2001}, KeyDown, 0, {7, 3, 2001}},
                      KeyRow{"LeftOntoTheLeapDay", {1, 3, 2004}, KeyLeft, 0, {29, 2, 2004}},
                      KeyRow{"RightOntoTheLeapDay", {28, 2, 2004}, KeyRight, 0, {29, 2, 2004}},
                      KeyRow{"RightOffTheLeapDay", {29, 2, 2004}, KeyRight, 0, {1, 3, 2004}},
                      KeyRow{"DownInACenturyWithoutLeapDay", {22, 2, 1900}, KeyDown, 0, {1, 3, 1900}},
                      KeyRow{"DownInACenturyWithLeapDay", {22, 2, 2000}, KeyDown, 0, {29, 2, 2000}},
                      KeyRow{"DownIntoTheNextYear", {25, 12, 2001}, KeyDown, 0, {1, 1, 2002}},
                      KeyRow{"UpIntoThePreviousYear", {6, 1, 2002}, KeyUp, 0, {30, 12, 2001}},
                      KeyRow{"ShiftIsIgnored", {15, 3, 2001}, KeyRight, ShiftMask, {16, 3, 2001}},
                      KeyRow{"CtrlIsIgnored", {15, 3, 2001}, KeyUp, Ctrl, {8, 3, 2001}},
                      KeyRow{"ToTheFirstDayOfTheRange", {2, 1, 100}, KeyLeft, 0, {1, 1, 100}},
                      KeyRow{"ToTheLastDayOfTheRange", {24, 12, 9999}, KeyDown, 0, {31, 12, 9999}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(InputTest, PageHomeEndAndLetterKeysMoveNothing) {
  Select({15, 3, 2001});
  for (int16_t key : {int16_t{33}, int16_t{34}, int16_t{35}, int16_t{36}, int16_t{65}}) TypeKey(key);
  EXPECT_EQ(Selection(), (Date{15, 3, 2001}));
  EXPECT_EQ(RedrawCount(), 1u);
  for (const RaisedEvent& e : events) EXPECT_EQ(e.id, KeyPressId);
}

// Return confirms the stored selection only when ReturnkeyEvent is on; its character follows as KeyPress either way.
TEST_F(InputTest, ReturnRaisesDateSelectedOnlyWhenSwitchedOn) {
  Select({15, 3, 2001});
  TypeKey(KeyReturn);
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].id, KeyPressId);
  EXPECT_EQ(events[0].args, (std::vector<int16_t>{13}));

  events.clear();
  calendar->SetReturnkeyEvent(true);
  TypeKey(KeyReturn);
  ASSERT_EQ(EventIds(), (std::vector<int32_t>{DateSelectedId, KeyPressId}));
  EXPECT_EQ(events[0].args, (std::vector<int16_t>{15, 3, 2001}));
  EXPECT_TRUE(events[0].byRef);
  EXPECT_EQ(events[1].args, (std::vector<int16_t>{13}));
  EXPECT_EQ(Selection(), (Date{15, 3, 2001}));
  EXPECT_EQ(RedrawCount(), 1u);
}

// KeyAscii is the notification's own code: what the handler leaves in it is handed back to picCalendar.
TEST_F(InputTest, KeyPressHandsBackWhatTheHandlerLeft) {
  Select({15, 3, 2001});
  struct Row {
    int16_t typed;
    int16_t written;  // -1: the handler writes nothing
    int16_t handedBack;
  };
  for (const Row& row : {Row{'a', -1, 'a'}, Row{'a', 'B', 'B'}, Row{'x', 0, 0}}) {
    SCOPED_TRACE(row.typed);
    handler = [&](int32_t, std::vector<Variant>& args) {
      if (row.written >= 0) args[0].Assign(Variant(row.written));
    };
    calendar->picCalendar().SetFocus();
    backend->KeyPress(row.typed);
    EXPECT_EQ(calendar->picCalendar().LastKeyAscii(), row.handedBack);
    ASSERT_FALSE(events.empty());
    EXPECT_EQ(events.back().args, (std::vector<int16_t>{row.typed}));
    EXPECT_TRUE(events.back().byRef);
  }
  EXPECT_EQ(Selection(), (Date{15, 3, 2001}));
}

// Keys never touch DayClicked: a click still reports what the latest press decided.
TEST_F(InputTest, KeysLeaveDayClickedAsTheLastPressLeftIt) {
  Select({15, 3, 2001});
  ClickCell(20);
  ASSERT_EQ(State().DayClicked, True16);
  TypeKey(KeyRight);
  TypeKey(KeyReturn);
  EXPECT_EQ(State().DayClicked, True16);
  ClickRightArrow();
  TypeKey(KeyLeft);
  EXPECT_EQ(State().DayClicked, False16);
}

}  // namespace
}  // namespace qm::calendar::test
