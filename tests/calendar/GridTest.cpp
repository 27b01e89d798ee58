// The weekday row and the day grid: cell insets, names, leading, trailing and blank cells, marks and selection.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/core/Numbers.h"
#include "tests/calendar/CalendarFixture.h"

namespace qm::calendar::test {
namespace {

// The colours and text one cell was painted with.
struct Look {
  std::u16string text;
  OLE_COLOR textColor, fill, frame;
  bool bold = false;
};

void ExpectLook(const RedrawOps& r, int cell, const Look& look) {
  SCOPED_TRACE("cell " + std::to_string(cell));
  const CellOps& c = r.cells[static_cast<size_t>(cell)];
  EXPECT_EQ(c.clear.color, White);
  EXPECT_EQ(c.text.text, look.text);
  EXPECT_EQ(c.text.color, look.textColor);
  EXPECT_EQ(c.fill.color, look.fill);
  EXPECT_EQ(c.frame.color, look.frame);
  EXPECT_EQ(c.text.bold, look.bold);
}

Look Plain(int day) { return {Digits(day), Black, White, White}; }
Look OtherMonth(int day) { return {Digits(day), ButtonFace, White, White}; }
const Look BlankCell{u"", Black, White, White};

// Cells first..last show consecutive numbers from `number` with the look `make` gives them.
template <typename Make>
void ExpectRun(const RedrawOps& r, int first, int last, int number, Make make) {
  for (int cell = first; cell <= last; ++cell) ExpectLook(r, cell, make(number++));
}

struct InsetRow {
  const char* name;
  float height;
  float k;  // twips between frame and fill
};

class CellInsetTest : public CalendarTest, public ::testing::WithParamInterface<InsetRow> {};

// The selected day, 15 March 2001, sits in cell 25: row 3, column 4.
TEST_P(CellInsetTest, TheFillStartsAtTheFrameOnlyOnANarrowCalendar) {
  Place(1000, GetParam().height);
  const float k = GetParam().k;
  const float cw = State().CellWidth, ch = State().CellHeight;
  const float x = State().GridLeft + 4 * cw, y = State().GridTop + 3 * ch;
  const CellOps c = LastRedraw().cells[25];
  EXPECT_FLOAT_EQ(c.clear.x1, x);
  EXPECT_FLOAT_EQ(c.clear.y1, y);
  EXPECT_FLOAT_EQ(c.clear.x2, x + cw);
  EXPECT_FLOAT_EQ(c.clear.y2, y + ch);
  EXPECT_FLOAT_EQ(c.fill.x1, x + k + 25);
  EXPECT_FLOAT_EQ(c.fill.y1, y + k + 25);
  EXPECT_FLOAT_EQ(c.fill.x2, x + cw - k - 25);
  EXPECT_FLOAT_EQ(c.fill.y2, y + ch - k - 25);
  EXPECT_FLOAT_EQ(c.frame.x1, x + 25);
  EXPECT_FLOAT_EQ(c.frame.y1, y + 25);
  EXPECT_FLOAT_EQ(c.frame.x2, x + cw - 25);
  EXPECT_FLOAT_EQ(c.frame.y2, y + ch - 25);
  // One pixel inside the frame of a day marked red on red (so that its number cannot hide the fill): white on a
  // wide calendar, the fill on a narrow one.
  calendar->MarkDate(20, 3, 2001, Red, Red);
  const float mx = State().GridLeft + 2 * cw, my = State().GridTop + 4 * ch + ch / 2;  // cell 30
  EXPECT_EQ(PixelAtTwips(mx + 25 + 15, my), k > 0 ? White : Red);
  EXPECT_EQ(PixelAtTwips(mx + 25, my), Red);
  EXPECT_EQ(PixelAtTwips(mx + 5, my), White);
}

// Outer surface widths 2313.33, 2955 and 3013.33, 4180.
INSTANTIATE_TEST_SUITE_P(Widths, CellInsetTest,
                         ::testing::Values(InsetRow{"Narrow2000", 2000, 0}, InsetRow{"JustNarrow2550", 2550, 0},
                                           InsetRow{"JustWide2600", 2600, 30}, InsetRow{"Wide3600", 3600, 30}),
                         [](const auto& info) { return std::string(info.param.name); });

// Text is centred with floor: a spare width of -3 starts the text 2 twips left of the cell.
TEST_F(CalendarTest, CellTextIsCentredWithFloorEvenWhenWiderThanTheCell) {
  Place(1000, 2000);
  Surface().SetFontSize(40);  // far wider than the 277-twip cells
  log.clear();
  calendar->Redraw();
  const RedrawOps r = LastRedraw();
  bool sawWider = false;
  for (int cell = 0; cell < 49; ++cell) {
    const CellOps& c = r.cells[static_cast<size_t>(cell)];
    Surface().SetFontBold(c.text.bold);
    const int w = RoundToInt16(Surface().TextWidth(c.text.text));
    const int h = RoundToInt16(Surface().TextHeight(c.text.text));
    EXPECT_FLOAT_EQ(c.text.x1, c.clear.x1 + std::floor((State().CellWidth - w) / 2.0)) << cell;
    EXPECT_FLOAT_EQ(c.text.y1, c.clear.y1 + std::floor((State().CellHeight - h) / 2.0)) << cell;
    if (w > State().CellWidth) {
      sawWider = true;
      EXPECT_LT(c.text.x1, c.clear.x1);
    }
  }
  EXPECT_TRUE(sawWider);
}

struct WeekdayRow {
  const char* name;
  int32_t language, firstDayOfWeek;
  std::array<const char16_t*, 7> names;
};

class WeekdayRowTest : public CalendarTest, public ::testing::WithParamInterface<WeekdayRow> {};

TEST_P(WeekdayRowTest, NamesTheColumnsFromTheFirstWeekdayInBoldBlackOnWhite) {
  Place(4200, 3600);
  Show(15, 3, 2001, GetParam().language, GetParam().firstDayOfWeek);
  const RedrawOps r = LastRedraw();
  for (int column = 0; column < 7; ++column) {
    ExpectLook(r, column, {GetParam().names[static_cast<size_t>(column)], Black, White, White, true});
  }
}

INSTANTIATE_TEST_SUITE_P(
    LanguagesAndFirstDays, WeekdayRowTest,
    ::testing::Values(
        WeekdayRow{"EnglishSunday", 0, 1, {u"Su", u"Mo", u"Tu", u"We", u"Th", u"Fr", u"Sa"}},
        WeekdayRow{"EnglishMonday", 0, 2, {u"Mo", u"Tu", u"We", u"Th", u"Fr", u"Sa", u"Su"}},
        WeekdayRow{"GermanMonday", 3, 2, {u"Mo", u"Di", u"Mi", u"Do", u"Fr", u"Sa", u"So"}},
        WeekdayRow{"SwedishSaturday", 4, 7, {u"l\u00f6", u"s\u00f6", u"m\u00e5", u"ti", u"on", u"to", u"fr"}},
        WeekdayRow{"Portuguese", 9, 1, {u"do", u"seg", u"te", u"qua", u"qu", u"sex", u"s\u00e1"}},
        WeekdayRow{"LanguageOutsideTheTable", 12, 1, {u"su", u"mo", u"tu", u"we", u"th", u"fr", u"sa"}},
        WeekdayRow{"FirstDayZeroIsSunday", 0, 0, {u"Su", u"Mo", u"Tu", u"We", u"Th", u"Fr", u"Sa"}},
        WeekdayRow{"FirstDayNineIsSunday", 0, 9, {u"Su", u"Mo", u"Tu", u"We", u"Th", u"Fr", u"Sa"}}),
    [](const auto& info) { return std::string(info.param.name); });

// 1 March 2001 is a Thursday: February's 25..28 lead, the 31st ends in cell 41, the sixth row is blank.
TEST_F(CalendarTest, March2001LeadsWithFebruaryAndLeavesTheSixthRowBlank) {
  Place(4200, 3600);
  const RedrawOps r = LastRedraw();
  ExpectRun(r, 7, 10, 25, OtherMonth);
  ExpectRun(r, 11, 24, 1, Plain);
  ExpectLook(r, 25, {u"15", White, Blue, Blue});
  ExpectRun(r, 26, 41, 16, Plain);
  for (int cell = 42; cell <= 48; ++cell) ExpectLook(r, cell, BlankCell);
}

TEST_F(CalendarTest, February2015FillsFourRowsThenTrailsOneRowThenIsBlank) {
  Place(4200, 3600);
  Show(10, 2, 2015);
  const RedrawOps r = LastRedraw();
  ExpectRun(r, 7, 15, 1, Plain);
  ExpectLook(r, 16, {u"10", White, Blue, Blue});
  ExpectRun(r, 17, 34, 11, Plain);
  ExpectRun(r, 35, 41, 1, OtherMonth);
  for (int cell = 42; cell <= 48; ++cell) ExpectLook(r, cell, BlankCell);
  // A blank cell is white through and through: no frame, no fill, no number.
  const float x = r.cells[45].clear.x1, y = r.cells[45].clear.y1;
  for (float dx : {5.0f, 25.0f, 100.0f, 250.0f})
    for (float dy : {5.0f, 25.0f, 100.0f, 190.0f}) EXPECT_EQ(PixelAtTwips(x + dx, y + dy), White);
}

TEST_F(CalendarTest, March2014EndsInTheSixthRowWhichThenTrailsIntoApril) {
  Place(4200, 3600);
  Show(1, 3, 2014);
  const RedrawOps r = LastRedraw();
  ExpectRun(r, 7, 12, 23, OtherMonth);
  ExpectLook(r, 13, {u"1", White, Blue, Blue});
  ExpectRun(r, 14, 43, 2, Plain);
  ExpectRun(r, 44, 48, 1, OtherMonth);
}

TEST_F(CalendarTest, TheSelectionWinsOverAMarkAndTheMarkShowsWhenTheSelectionMoves) {
  Place(4200, 3600);
  calendar->MarkDate(15, 3, 2001, Yellow, Red);
  calendar->MarkDate(20, 3, 2001, Yellow, Green);
  RedrawOps r = LastRedraw();
  ExpectLook(r, 25, {u"15", White, Blue, Blue});
  ExpectLook(r, 30, {u"20", Yellow, Green, Green});
  Show(16, 3, 2001);
  r = LastRedraw();
  ExpectLook(r, 25, {u"15", Yellow, Red, Red});
  ExpectLook(r, 26, {u"16", White, Blue, Blue});
}

// February 2001 begins on a Thursday: January's 28..31 lead, March's 1..3 trail in cells 39..41.
TEST_F(CalendarTest, MarksNeverShowInTheNeighbouringMonthsCells) {
  Place(4200, 3600);
  calendar->MarkDate(26, 2, 2001, Yellow, Red);
  calendar->MarkDate(2, 3, 2001, Yellow, Green);
  calendar->MarkDate(30, 1, 2001, Yellow, Green);
  RedrawOps r = LastRedraw();  // March 2001
  ExpectLook(r, 8, OtherMonth(26));
  ExpectLook(r, 12, {u"2", Yellow, Green, Green});
  Show(10, 2, 2001);
  r = LastRedraw();
  ExpectRun(r, 7, 10, 28, OtherMonth);
  ExpectLook(r, 36, {u"26", Yellow, Red, Red});
  ExpectRun(r, 39, 41, 1, OtherMonth);
}

TEST_F(CalendarTest, MarkingRepaintsTwiceUnmarkingAndUnmarkingAllOnce) {
  Place(4200, 3600);
  log.clear();
  calendar->MarkDate(20, 3, 2001, Yellow, Green);
  EXPECT_EQ(Redraws(log).size(), 2u);
  EXPECT_EQ(calendar->State().Marks.MarkCount(), 1);
  log.clear();
  calendar->UnMarkDate(21, 3, 2001);  // not marked
  EXPECT_EQ(Redraws(log).size(), 1u);
  ExpectLook(LastRedraw(), 30, {u"20", Yellow, Green, Green});
  log.clear();
  calendar->UnMarkDate(20, 3, 2001);
  EXPECT_EQ(Redraws(log).size(), 1u);
  ExpectLook(LastRedraw(), 30, Plain(20));
  calendar->MarkDate(20, 3, 2001, Yellow, Green);
  log.clear();
  calendar->UnMarkAll();
  EXPECT_EQ(Redraws(log).size(), 1u);
  EXPECT_EQ(calendar->State().Marks.MarkCount(), 0);
  ExpectLook(LastRedraw(), 30, Plain(20));
}

// At 32767 marks the earlier mark of the date is still removed and repainted; then the call fails with
// Overflow and nothing else changes.
TEST_F(CalendarTest, AFullMarkListRemovesTheEarlierMarkRepaintsOnceThenOverflows) {
  Place(4200, 3600);
  MarkList& marks = calendar->MutableState().Marks;
  marks.MarkDate({20, 3, 2001}, {Yellow, Green});
  for (int16_t year = 1; year < 32767; ++year) marks.MarkDate({1, 1, year}, {Yellow, Green});
  ASSERT_EQ(marks.MarkCount(), 32767);
  log.clear();
  try {
    calendar->MarkDate(20, 3, 2001, Red, Red);
    ADD_FAILURE() << "no overflow";
  } catch (const Error& e) {
    EXPECT_EQ(e.Number(), ErrorNumber::Overflow);
  }
  EXPECT_EQ(marks.MarkCount(), 32767);
  EXPECT_EQ(marks.Marks().size(), 32768u);
  EXPECT_EQ(calendar->FindMark(20), std::nullopt);
  EXPECT_EQ(Redraws(log).size(), 1u);
  ExpectLook(LastRedraw(), 30, Plain(20));
}

TEST_F(CalendarTest, TheRuleUnderTheWeekdayRowSpansTheSevenColumns) {
  Place(4200, 3600);
  const RedrawOps r = LastRedraw();
  EXPECT_FLOAT_EQ(r.rule.x1, 255);
  EXPECT_FLOAT_EQ(r.rule.y1, 708 + 387 + 1);
  EXPECT_FLOAT_EQ(r.rule.x2, 255 + 7 * 510);
  EXPECT_FLOAT_EQ(r.rule.y2, 708 + 387);
  EXPECT_EQ(r.rule.color, Black);
}

}  // namespace
}  // namespace qm::calendar::test
