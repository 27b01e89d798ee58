// Tests of the month's place in the 49-cell grid, checked against the standard library's calendar.
#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <optional>
#include <sstream>
#include <string>

#include "calendar/MonthMath.h"
#include "platform/core/Error.h"

namespace qm::calendar {
namespace {

namespace ch = std::chrono;

// Checks ComputeMonthLayout and the functions that read its result, first against std::chrono and
// then against fixed numbers for chosen months. FromChrono builds an ExpectedLayout, and
// Difference holds a MonthLayout against it and returns text for the first mismatch, so the broad
// tests only look for an empty string. Cells 0 to 6 carry the weekday headings and cells 7 to 48
// six rows of seven days. The later tests cover months and first weekdays out of range, steps from
// month to month, and cell numbers beyond the grid.
struct ExpectedLayout {
  int D = 0, W = 0, P = 0, T = 0;
  std::array<GridCell, GridCellCount> cells{};
  std::array<std::optional<CellDate>, GridCellCount> dates{};  // what DateOfCell gives
};

// The grid worked out from std::chrono: each day cell holds the date of its place in a run of 42 days that starts
// on the first column's weekday on or before the 1st of the month.
ExpectedLayout FromChrono(int month, int year, int firstDayOfWeek) {
  ExpectedLayout e;
  const ch::year_month_day first{ch::year{year}, ch::month{static_cast<unsigned>(month)}, ch::day{1}};
  const ch::sys_days firstDay{first};
  const int weekdayOfFirst = static_cast<int>(ch::weekday{firstDay}.c_encoding());
  // c_encoding counts from Sunday as 0 while firstDayOfWeek counts from Sunday as 1, hence the -
  // 1. The + 7 keeps the operand of % positive: a Sunday the 1st in a Monday-first grid gives (0 -
  // 1 + 7) % 7 = 6 leading cells.
  const int leading = (weekdayOfFirst - (firstDayOfWeek - 1) + 7) % 7;
  const ch::year_month_day_last last{ch::year{year}, ch::month_day_last{ch::month{static_cast<unsigned>(month)}}};
  e.D = static_cast<int>(static_cast<unsigned>(last.day()));
  e.W = leading + 1;
  // Stepping back one day from the 1st gives the length of the previous month, across a year
  // boundary and after a leap February too.
  e.P = static_cast<int>(static_cast<unsigned>(ch::year_month_day{firstDay - ch::days{1}}.day()));
  const ch::sys_days gridStart = firstDay - ch::days{leading};
  // For March 2014 with Sunday first this is 7 + 6 + 31 - 1 = 43, so T becomes 44, the cell just
  // after the last day.
  const int lastCell = FirstDayCell + leading + e.D - 1;
  e.T = lastCell + 1;
  for (int c = 0; c < FirstDayCell; ++c) {
    // Heading numbers name weekdays, not columns: with firstDayOfWeek 2 the row reads 2, 3, 4, 5,
    // 6, 7, 1.
    e.cells[static_cast<size_t>(c)] = {CellKind::WeekdayName, static_cast<int16_t>((firstDayOfWeek - 1 + c) % 7 + 1)};
  }
  for (int c = FirstDayCell; c < GridCellCount; ++c) {
    const ch::sys_days date = gridStart + ch::days{c - FirstDayCell};
    const auto number = static_cast<int16_t>(static_cast<unsigned>(ch::year_month_day{date}.day()));
    CellKind kind = CellKind::Day;
    // Days after the month are Trailing, except that a sixth row without any day of the month is
    // Blank as a whole. February 2015 ends in cell 34, so cells 35 to 41 are Trailing and 42 to 48
    // Blank; March 2014 ends in cell 43, so 44 to 48 stay Trailing.
    if (date < firstDay) kind = CellKind::Leading;
    else if (c > lastCell)
      kind = (lastCell < SixthRowFirstCell && c >= SixthRowFirstCell) ? CellKind::Blank : CellKind::Trailing;
    e.cells[static_cast<size_t>(c)] = kind == CellKind::Blank ? GridCell{} : GridCell{kind, number};
    // A blank cell keeps its empty optional, as the heading cells do, because DateOfCell must give
    // no date for either.
    if (kind == CellKind::Blank) continue;
    const ch::year_month_day ymd{date};
    e.dates[static_cast<size_t>(c)] = CellDate{number,
                                               {static_cast<int16_t>(static_cast<unsigned>(ymd.month())),
                                                static_cast<int16_t>(int{ymd.year()})},
                                               kind != CellKind::Day};
  }
  return e;
}

// Empty when the layout agrees with the expectation, otherwise the first difference. With `dates`, also the date
// of every cell and the cell of every day.
std::string Difference(const MonthLayout& layout, const ExpectedLayout& e, bool dates = false) {
  std::ostringstream out;
  // These four are compared first because a wrong one would shift many cells, and the message then
  // shows the cause and not just the first wrong cell.
  if (layout.D != e.D || layout.W != e.W || layout.P != e.P || layout.T != e.T) {
    out << "D W P T " << layout.D << ' ' << layout.W << ' ' << layout.P << ' ' << layout.T << " expected " << e.D << ' '
        << e.W << ' ' << e.P << ' ' << e.T;
    return out.str();
  }
  for (int16_t c = 0; c < GridCellCount; ++c) {
    const GridCell got = layout.CellAt(c);
    const GridCell& want = e.cells[static_cast<size_t>(c)];
    if (!(got == want)) {
      out << "cell " << c << " kind " << static_cast<int>(got.Kind) << " number " << got.Number << " expected kind "
          << static_cast<int>(want.Kind) << " number " << want.Number;
      return out.str();
    }
  }
  // T equal to SixthRowFirstCell still means a blank sixth row, since the last day then sits one
  // cell earlier, in cell 41.
  if (layout.SixthRowBlank() != (e.T <= SixthRowFirstCell)) return "sixth row";
  for (int16_t c = 0; dates && c < GridCellCount; ++c) {
    const std::optional<CellDate> got = DateOfCell(layout, c);
    const std::optional<CellDate>& want = e.dates[static_cast<size_t>(c)];
    // Presence is compared first, so when got holds a date want holds one too and can be
    // dereferenced.
    if (got.has_value() != want.has_value() ||
        (got && (got->Day != want->Day || !(got->At == want->At) || got->OtherMonth != want->OtherMonth))) {
      out << "date of cell " << c;
      return out.str();
    }
  }
  // Starts at -1 and runs to D + 1 so that the days just outside the month are also asked for;
  // CellOfDate must give no cell for them.
  for (int16_t d = -1; dates && d <= e.D + 1; ++d) {
    const std::optional<int16_t> cell = CellOfDate(layout, d);
    const bool inMonth = d >= 1 && d <= e.D;
    if (cell.has_value() != inMonth || (cell && !(e.dates[static_cast<size_t>(*cell)]->Day == d &&
                                                  !e.dates[static_cast<size_t>(*cell)]->OtherMonth))) {
      out << "cell of day " << d;
      return out.str();
    }
  }
  // Runs with or without `dates`: CellOfDay and CellAt must be inverse to each other for each day
  // of the month.
  for (int16_t d = 1; d <= e.D; ++d) {
    const GridCell atDay = layout.CellAt(layout.CellOfDay(d));
    if (atDay.Kind != CellKind::Day || atDay.Number != d) {
      out << "day " << d << " not in cell " << layout.CellOfDay(d);
      return out.str();
    }
  }
  return {};
}

TEST(MonthLayoutAgainstChrono, EveryMonthOfTheCalendarsYearsAndEveryFirstWeekday) {
  int failures = 0;
  // The limit is tested only between years, so a year that reaches five failures is still finished
  // and can report up to 84 combinations of its own.
  for (int year = MinYear; year <= MaxYear && failures < 5; ++year) {
    for (int month = 1; month <= 12; ++month) {
      for (int firstDay = 1; firstDay <= 7; ++firstDay) {
        const MonthLayout layout = ComputeMonthLayout({static_cast<int16_t>(month), static_cast<int16_t>(year)},
                                                      firstDay);
        const std::string diff = Difference(layout, FromChrono(month, year, firstDay), true);
        if (!diff.empty()) {
          ADD_FAILURE() << month << '/' << year << " first weekday " << firstDay << ": " << diff;
          ++failures;
        }
      }
    }
  }
}

TEST(MonthLayoutAgainstChrono, YearsOutsideTheCalendarsRangeFollowTheSameRules) {
  for (int year : {-32767, -401, -1, 0, 1, 99, 10000, 32767}) {
    for (int month = 1; month <= 12; ++month) {
      for (int firstDay = 1; firstDay <= 7; ++firstDay) {
        const MonthLayout layout = ComputeMonthLayout({static_cast<int16_t>(month), static_cast<int16_t>(year)},
                                                      firstDay);
        // Dates are not compared here: for December 32767 DateOfCell throws on the trailing cells,
        // as a later test expects.
        EXPECT_EQ(Difference(layout, FromChrono(month, year, firstDay)), "")
            << month << '/' << year << " first weekday " << firstDay;
      }
    }
  }
  // std::chrono::year goes down only to -32767, so this year cannot pass through FromChrono and is
  // checked by a fixed number.
  EXPECT_EQ(ComputeMonthLayout({1, INT16_MIN}, 1).P, 31);
}

// Copies the grid into an array so that whole layouts can be compared with one EXPECT_EQ.
std::array<GridCell, GridCellCount> CellsOf(const MonthLayout& layout) {
  std::array<GridCell, GridCellCount> cells{};
  for (int16_t c = 0; c < GridCellCount; ++c) cells[static_cast<size_t>(c)] = layout.CellAt(c);
  return cells;
}

TEST(MonthLayoutExamples, February2015FillsFourRowsThenOneTrailingRowThenBlank) {
  const MonthLayout layout = ComputeMonthLayout({2, 2015}, 1);
  EXPECT_EQ(layout.D, 28);
  EXPECT_EQ(layout.W, 1);
  EXPECT_EQ(layout.T, 35);
  EXPECT_TRUE(layout.SixthRowBlank());
  const auto cells = CellsOf(layout);
  // The 1st falls in the first column, so day d is in cell 6 + d: day 1 in cell 7 and day 28 in
  // cell 34.
  for (int16_t d = 1; d <= 28; ++d) EXPECT_EQ(cells[static_cast<size_t>(6 + d)], (GridCell{CellKind::Day, d}));
  for (int16_t n = 1; n <= 7; ++n) EXPECT_EQ(cells[static_cast<size_t>(34 + n)], (GridCell{CellKind::Trailing, n}));
  for (int c = 42; c <= 48; ++c) EXPECT_EQ(cells[static_cast<size_t>(c)], GridCell{}) << "cell " << c;
}

TEST(MonthLayoutExamples, March2014LeadsWithSixFebruaryDaysAndEndsInTheSixthRow) {
  const MonthLayout layout = ComputeMonthLayout({3, 2014}, 1);
  EXPECT_EQ(layout.W, 7);
  EXPECT_EQ(layout.P, 28);
  EXPECT_EQ(layout.T, 44);
  EXPECT_FALSE(layout.SixthRowBlank());
  const auto cells = CellsOf(layout);
  // Six leading cells end with the last day of February, so 23 lands in cell 7 and 28 in cell 12,
  // right before the 1st in cell 13.
  for (int16_t n = 23; n <= 28; ++n) EXPECT_EQ(cells[static_cast<size_t>(n - 16)], (GridCell{CellKind::Leading, n}));
  EXPECT_EQ(layout.CellOfDay(1), 13);
  EXPECT_EQ(layout.CellOfDay(31), 43);
  EXPECT_EQ(cells[43], (GridCell{CellKind::Day, 31}));
  for (int16_t n = 1; n <= 5; ++n) EXPECT_EQ(cells[static_cast<size_t>(43 + n)], (GridCell{CellKind::Trailing, n}));
}

TEST(MonthLayoutExamples, AMonthEndingInCell41ShowsNoTrailingNumber) {
  // April 2016: 30 days from a Friday.
  const MonthLayout layout = ComputeMonthLayout({4, 2016}, 1);
  // Five leading cells put the 1st in cell 12 and the 30th in cell 12 + 29 = 41, the last cell of
  // the fifth row. The following days would all fall in the sixth row, which stays blank.
  EXPECT_EQ(layout.CellOfDay(30), 41);
  EXPECT_EQ(layout.T, 42);
  EXPECT_TRUE(layout.SixthRowBlank());
  for (int16_t c = 7; c < GridCellCount; ++c) EXPECT_NE(layout.CellAt(c).Kind, CellKind::Trailing) << "cell " << c;
}

TEST(MonthLayoutExamples, LeadingDaysComeFromThePreviousMonth) {
  const MonthLayout january = ComputeMonthLayout({1, 2015}, 1);  // 1 January 2015 is a Thursday
  EXPECT_EQ(january.P, 31);
  // Four leading cells count up to P: the first shows 31 - 4 + 1 = 28.
  EXPECT_EQ(january.CellAt(7), (GridCell{CellKind::Leading, 28}));
  EXPECT_EQ(january.CellAt(10), (GridCell{CellKind::Leading, 31}));
  const MonthLayout leapMarch = ComputeMonthLayout({3, 2016}, 1);  // 1 March 2016 is a Tuesday
  EXPECT_EQ(leapMarch.P, 29);
  EXPECT_EQ(leapMarch.CellAt(8), (GridCell{CellKind::Leading, 29}));
  // 1900 is divisible by 100 but not by 400, so its February has 28 days.
  EXPECT_EQ(ComputeMonthLayout({3, 1900}, 1).P, 28);
}

TEST(MonthLayoutExamples, MondayFirstPutsASundayFirstInTheLastColumn) {
  // W is the column of the 1st counted from 1, not its weekday number, so it changes with the
  // first weekday of the grid.
  EXPECT_EQ(ComputeMonthLayout({2, 2015}, 2).W, 7);  // 1 February 2015 is a Sunday
  EXPECT_EQ(ComputeMonthLayout({9, 2014}, 2).W, 1);  // 1 September 2014 is a Monday
  const MonthLayout layout = ComputeMonthLayout({9, 2014}, 2);
  EXPECT_EQ(layout.CellAt(0), (GridCell{CellKind::WeekdayName, 2}));
  EXPECT_EQ(layout.CellAt(6), (GridCell{CellKind::WeekdayName, 1}));
}

TEST(MonthLayoutBadValues, AFirstDayOfWeekOutside1To7ActsAsSunday) {
  for (int32_t firstDay : {0, 8, -1, 100, INT32_MIN, INT32_MAX}) {
    EXPECT_EQ(NormalizeFirstDayOfWeek(firstDay), 1) << firstDay;
    const MonthLayout layout = ComputeMonthLayout({3, 2014}, firstDay);
    // The layout keeps the normalized value, so code that reads FirstDayOfWeek from it never sees
    // the bad input.
    EXPECT_EQ(layout.FirstDayOfWeek, 1);
    EXPECT_EQ(CellsOf(layout), CellsOf(ComputeMonthLayout({3, 2014}, 1))) << firstDay;
    EXPECT_EQ(WeekdayOfColumn(firstDay, 0), 1) << firstDay;
  }
  // Columns wrap from 7 back to 1: (7 - 1 + 1) % 7 + 1 = 1, and below (3 - 1 + 6) % 7 + 1 = 2.
  EXPECT_EQ(WeekdayOfColumn(7, 1), 1);
  EXPECT_EQ(WeekdayOfColumn(3, 6), 2);
}

TEST(MonthLayoutBadValues, AMonthOutside1To12GivesABlankGrid) {
  for (int16_t month : {int16_t{0}, int16_t{13}, int16_t{-1}, int16_t{INT16_MIN}, int16_t{INT16_MAX}}) {
    const MonthLayout layout = ComputeMonthLayout({month, 2014}, 1);
    EXPECT_EQ(layout.D, 0) << month;
    EXPECT_EQ(layout.P, 0) << month;
    // Only the day cells go blank; the heading row does not depend on the month and is still
    // filled.
    EXPECT_EQ(layout.CellAt(0), (GridCell{CellKind::WeekdayName, 1})) << month;
    for (int16_t c = FirstDayCell; c < GridCellCount; ++c) {
      EXPECT_EQ(layout.CellAt(c), GridCell{}) << month;
      EXPECT_FALSE(DateOfCell(layout, c).has_value()) << month;
    }
    EXPECT_FALSE(CellOfDate(layout, 1).has_value()) << month;
  }
}

TEST(MonthSteps, TheMonthWrapsOncePastJanuaryOrDecemberAndTheYearFollows) {
  struct Row {
    int16_t month, year, step;
    MonthOfYear expected;
  };
  const Row rows[] = {
      {1, 2001, -1, {12, 2000}}, {12, 2001, 1, {1, 2002}}, {3, 2001, -3, {12, 2000}},
      {11, 2001, 3, {2, 2002}},  {6, 2001, 0, {6, 2001}},  {1, 100, -1, {12, 99}},
  };
  for (const Row& r : rows) {
    const MonthOfYear got = StepMonth({r.month, r.year}, r.step);
    EXPECT_EQ(got, r.expected) << r.month << '/' << r.year << " by " << r.step;
  }
  // The year past 16 bits fails as every 16-bit sum does, also for the neighbouring month of a grid's cell.
  for (auto [month, year, step] : {std::array<int16_t, 3>{12, INT16_MAX, 1}, {1, INT16_MIN, -1}}) {
    // A try block and not EXPECT_THROW, because the error's number is checked as well as its type.
    try {
      StepMonth({month, year}, step);
      ADD_FAILURE() << "no overflow for " << month << '/' << year;
    } catch (const Error& e) {
      EXPECT_EQ(e.Number(), 6);
    }
  }
  // The layout itself can be computed for the last 16-bit year; only the date of a trailing cell
  // needs January of the year after and throws.
  const MonthLayout last = ComputeMonthLayout({12, INT16_MAX}, 1);
  int trailing = 0;
  for (int16_t c = FirstDayCell; c < GridCellCount; ++c) {
    if (last.CellAt(c).Kind != CellKind::Trailing) continue;
    ++trailing;
    EXPECT_THROW(DateOfCell(last, c), Error) << "cell " << c;
  }
  // Without this the loop would pass unnoticed if the month had no trailing cells to ask about.
  EXPECT_GT(trailing, 0);
}

TEST(MonthLayoutBadValues, CellsOutsideTheGridAreBlank) {
  const MonthLayout layout = ComputeMonthLayout({3, 2014}, 1);
  // -1 and 49 are the nearest numbers outside the grid; -1 must not read as a heading.
  for (int16_t c : {int16_t{-1}, int16_t{49}, int16_t{INT16_MIN}, int16_t{INT16_MAX}}) {
    EXPECT_EQ(layout.CellAt(c), GridCell{}) << c;
  }
}

}  // namespace
}  // namespace qm::calendar
