// Gregorian month arithmetic on 16-bit dates: month lengths, weekdays, the month's place in the 49-cell grid, day steps.
//
// Dates are day, month and year as 16-bit signed fields; weekdays are 1 = Sunday .. 7 = Saturday. The calendar holds
// years 100..9999 (IsValidDate, AddDays); the pure month arithmetic (IsLeapYear, DaysInMonth, Weekday,
// ComputeMonthLayout) extends the Gregorian rules to every 16-bit year, so a stored year outside that range still
// gives a well-formed grid.
//
// Bad stored values never crash or hang:
// - a FirstDayOfWeek outside 1..7 (a stored 0 can reach painting) is treated as 1, Sunday;
// - a month outside 1..12 has no days: DaysInMonth and Weekday give 0 and the month's grid is blank;
// - ClampDay leaves the day alone for a month outside 1..12 and raises a day below 1 to 1.
#pragma once
#include <cstdint>
#include <compare>
#include <optional>

#include "platform/core/Numbers.h"

namespace qm::calendar {

constexpr int16_t MinYear = 100;
constexpr int16_t MaxYear = 9999;

// The 49-cell grid: cells 0..6 the weekday row, 7..48 six day rows, row by row.
constexpr int16_t GridCellCount = 49;
constexpr int16_t FirstDayCell = 7;
constexpr int16_t SixthRowFirstCell = 42;

// The calendar's shape: its width is 7/6 of its height (twips), in single precision.
constexpr double WidthPerHeight = 7.0 / 6.0;
constexpr float ShapeWidth(double height) { return Single(height * WidthPerHeight); }

// Months 1..12; every other value is a month the grid has no days for.
bool IsMonth(int32_t month);

struct MonthOfYear {
  int16_t Month;
  int16_t Year;
  bool operator==(const MonthOfYear&) const = default;
};

// A date as three 16-bit parts, unchecked (IsValidDate tells whether the calendar can hold it); ordered by year,
// month, day.
struct CalendarDate {
  int16_t Day = 0;
  int16_t Month = 0;
  int16_t Year = 0;
  bool operator==(const CalendarDate&) const = default;
  MonthOfYear MonthAndYear() const { return {Month, Year}; }
  auto operator<=>(const CalendarDate& o) const {
    if (Year != o.Year) return Year <=> o.Year;
    if (Month != o.Month) return Month <=> o.Month;
    return Day <=> o.Day;
  }
};

// The month `step` months (-11..11) from month 1..12 of the year: past January or December the month wraps
// once by 12 and the year follows. Overflow (6) when the year leaves 16 bits; years 100..9999 are the
// caller's to check.
MonthOfYear StepMonth(MonthOfYear from, int16_t step);

// Gregorian leap year: divisible by 4, centuries only when divisible by 400. Any 16-bit year.
bool IsLeapYear(int16_t year);

// Days of month 1..12 of the year, 28..31; 0 for a month outside 1..12. Any 16-bit year.
int16_t DaysInMonth(MonthOfYear at);

// A date the calendar can hold: year 100..9999, month 1..12, day 1..DaysInMonth.
bool IsValidDate(CalendarDate date);

// Weekday 1..7 (1 = Sunday) of the date's day of month 1..12 of any 16-bit year. A day beyond the month's length or
// below 1 counts on from the 1st (day 0 is the previous month's last day). 0 for a month outside 1..12.
int16_t Weekday(CalendarDate date);

// ISO 8601 week number 1..53 of a valid date: weeks begin on Monday and week 1 holds the year's first Thursday.
int16_t IsoWeek(CalendarDate date);

// FirstDayOfWeek as the grid uses it: 1..7 unchanged, any other value 1 (Sunday).
int16_t NormalizeFirstDayOfWeek(int32_t firstDayOfWeek);

// Weekday 1..7 heading column 0..6 of the weekday row for the FirstDayOfWeek (normalised as above).
int16_t WeekdayOfColumn(int32_t firstDayOfWeek, int16_t column);

// The day clamp used when the shown month changes: the day becomes the smaller of itself and the month's length.
// A day below 1 becomes 1; for a month outside 1..12 the day is returned unchanged.
int16_t ClampDay(CalendarDate date);

// Moves the valid date (IsValidDate) by n days across months and years. Fails with Error 5 (invalid procedure
// call or argument) when the date is not valid or the result would leave 1 January 100 .. 31 December 9999; the
// date is written only on success.
void AddDays(CalendarDate& date, int32_t n);

// What one cell of the 49-cell grid shows.
enum class CellKind {
  WeekdayName,  // cells 0..6; Number is the weekday 1..7
  Leading,      // a last day of the previous month; Number is that day
  Day,          // a day of the shown month; Number is the day 1..D
  Trailing,     // a first day of the next month; Number is that day
  Blank,        // no number: the sixth row of a month that ends before it, cells outside 0..48, or no valid month
};

struct GridCell {
  CellKind Kind = CellKind::Blank;
  int16_t Number = 0;
  bool operator==(const GridCell&) const = default;
};

// The shown month's place in the grid.
struct MonthLayout {
  int16_t Month = 0;  // 1..12, or the invalid month it was computed for
  int16_t Year = 0;
  int16_t FirstDayOfWeek = 1;  // normalised, 1..7
  int16_t D = 0;               // days of the month, 28..31; 0 for a month outside 1..12
  int16_t W = 1;               // column + 1 of the month's 1st in a week starting on FirstDayOfWeek, 1..7
  int16_t P = 0;               // days of the previous month, 28..31; 0 for a month outside 1..12
  int16_t T = 7;               // first trailing cell, D + W + 6

  // Cell 7..48 of day 1..D: d + W + 5.
  int16_t CellOfDay(int16_t d) const { return static_cast<int16_t>(d + W + 5); }
  // The month ends in cell 41 or earlier, so the sixth day row (cells 42..48) shows no numbers.
  bool SixthRowBlank() const { return T <= SixthRowFirstCell; }
  // What cell 0..48 shows.
  GridCell CellAt(int16_t cell) const;
};

// The layout of month 1..12 of the year for a FirstDayOfWeek (any value, normalised as above).
MonthLayout ComputeMonthLayout(MonthOfYear at, int32_t firstDayOfWeek);

// The date a day cell shows.
struct CellDate {
  int16_t Day;
  MonthOfYear At;
  bool OtherMonth;  // a leading day of the previous month or a trailing day of the next
};

// The date cell 7..48 of the layout shows; nothing for the weekday row, a blank cell (the sixth row of a month
// that ends in the fifth, or a month outside 1..12) and cells outside 0..48. Overflow as StepMonth.
std::optional<CellDate> DateOfCell(const MonthLayout& layout, int16_t cell);

// The cell 7..48 of day 1..D of the layout's month; nothing for any other day or a month outside 1..12.
std::optional<int16_t> CellOfDate(const MonthLayout& layout, int16_t day);

}  // namespace qm::calendar
