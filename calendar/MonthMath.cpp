// Gregorian month arithmetic: serial day numbers, weekdays, the day clamp, day steps and the month's grid layout.
#include "calendar/MonthMath.h"

#include <array>

#include "platform/core/Error.h"
#include "platform/core/Numbers.h"

namespace qm::calendar {
namespace {

constexpr std::array<int16_t, 12> MonthLengths = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
// These are common-year counts. SerialDay adds the leap day itself for March onwards.
constexpr std::array<int32_t, 12> DaysBeforeMonth = {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334};

int64_t FloorDiv(int64_t a, int64_t b) {
  // C++ division truncates towards zero, so a negative quotient with a remainder is lowered by
  // one: -1 / 4 gives 0, FloorDiv gives -1. Without it the leap days of years before 1 would be
  // miscounted.
  int64_t q = a / b;
  return (a % b != 0 && (a < 0) != (b < 0)) ? q - 1 : q;
}

bool IsLeap(int64_t year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

int32_t MonthLength(int32_t month, int64_t year) {
  if (!IsMonth(month)) return 0;
  return MonthLengths[static_cast<size_t>(month - 1)] + ((month == 2 && IsLeap(year)) ? 1 : 0);
}

// Days from the Gregorian calendar's origin: 1 January of year 1 is day 1, and the count runs on backwards and
// forwards through every year. The day counts on from the 1st of the month, whatever the month's length.
int64_t SerialDay(int64_t day, int32_t month, int64_t year) {
  // Counts the whole years before this one. For 1 March 2024, 2023 years give 738395 + 505 - 20 +
  // 5 = 738885, then 59 + 1 + 1 makes 738946.
  const int64_t before = year - 1;
  const int64_t yearStart = 365 * before + FloorDiv(before, 4) - FloorDiv(before, 100) + FloorDiv(before, 400);
  const int64_t leapShift = (month > 2 && IsLeap(year)) ? 1 : 0;
  // The month indexes the table unchecked, so callers must have ruled out months outside 1..12.
  return yearStart + DaysBeforeMonth[static_cast<size_t>(month - 1)] + leapShift + day;
}

// The date of a serial day within years 1..9999.
CalendarDate CivilOfSerial(int64_t serial) {
  // 400 Gregorian years hold 146097 days, so this estimates the year and the two loops correct it.
  // Serial 1461 (31 December of year 4) first gives 5, and the first loop steps back to 4.
  int64_t year = serial * 400 / 146097 + 1;
  while (SerialDay(1, 1, year) > serial) --year;
  while (SerialDay(1, 1, year + 1) <= serial) ++year;
  // Searches down from December for the last month that begins on or before the serial day. The
  // year is already right, so January at the latest ends the search.
  int32_t month = 12;
  while (SerialDay(1, month, year) > serial) --month;
  const int64_t day = serial - SerialDay(1, month, year) + 1;
  return {static_cast<int16_t>(day), static_cast<int16_t>(month), static_cast<int16_t>(year)};
}

[[noreturn]] void ThrowInvalidDateStep(const char* what) {
  throw Error(ErrorNumber::InvalidProcedureCall, std::string("Invalid procedure call or argument: ") + what);
}

}  // namespace

bool IsMonth(int32_t month) { return month >= 1 && month <= 12; }

MonthOfYear StepMonth(MonthOfYear from, int16_t step) {
  int16_t m = Add16(from.Month, step);
  int16_t y = from.Year;
  // One wrap is enough for steps of at most 11 either way: January with step -3 gives -2, then
  // month 10 of the year before.
  if (m < 1) {
    m = Add16(m, 12);
    y = Sub16(y, 1);
  } else if (m > 12) {
    m = Sub16(m, 12);
    y = Add16(y, 1);
  }
  return {m, y};
}

bool IsLeapYear(int16_t year) { return IsLeap(year); }

int16_t DaysInMonth(MonthOfYear at) { return static_cast<int16_t>(MonthLength(at.Month, at.Year)); }

bool IsValidDate(CalendarDate date) {
  return date.Year >= MinYear && date.Year <= MaxYear && IsMonth(date.Month) && date.Day >= 1 &&
         date.Day <= MonthLength(date.Month, date.Year);
}

int16_t Weekday(CalendarDate date) {
  if (!IsMonth(date.Month)) return 0;
  // Day 1 of year 1 was a Monday, so the serial day modulo 7 counts from Sunday = 0.
  const int64_t serial = SerialDay(date.Day, date.Month, date.Year);
  // The floored remainder stays within 0..6 even for negative serials, where % would not. 1 March
  // 2024 is 738946, remainder 5, so weekday 6, Friday.
  return static_cast<int16_t>(serial - 7 * FloorDiv(serial, 7) + 1);
}

namespace {
// Day 1..366 of the year.
int32_t OrdinalDay(CalendarDate date) {
  return static_cast<int32_t>(SerialDay(date.Day, date.Month, date.Year) - SerialDay(1, 1, date.Year)) + 1;
}
// Monday 1 .. Sunday 7.
int32_t IsoWeekday(CalendarDate date) { return (Weekday(date) + 5) % 7 + 1; }
// 53 when the year begins on a Thursday, or is a leap year beginning on a Wednesday; else 52.
int32_t IsoWeeksIn(int16_t year) {
  const int32_t first = IsoWeekday({1, 1, year});
  return first == 4 || (first == 3 && IsLeapYear(year)) ? 53 : 52;
}
}  // namespace

int16_t IsoWeek(CalendarDate date) {
  // Week of the Thursday in the date's own Monday-to-Sunday week. 1 March 2024 is day 61, a Friday
  // (5): (61 - 5 + 10) / 7 = 9.
  const int32_t week = (OrdinalDay(date) - IsoWeekday(date) + 10) / 7;
  // Early January days can belong to the previous year's last week: Sunday 1 January 2023 gives 0,
  // hence week 52 of 2022.
  if (week < 1) return static_cast<int16_t>(IsoWeeksIn(static_cast<int16_t>(date.Year - 1)));
  // Late December days can belong to the next year's week 1: Monday 30 December 2024 gives 53, but
  // 2024 has only 52 weeks.
  if (week > IsoWeeksIn(date.Year)) return 1;
  return static_cast<int16_t>(week);
}

int16_t NormalizeFirstDayOfWeek(int32_t firstDayOfWeek) {
  return (firstDayOfWeek >= 1 && firstDayOfWeek <= 7) ? static_cast<int16_t>(firstDayOfWeek) : int16_t{1};
}

int16_t WeekdayOfColumn(int32_t firstDayOfWeek, int16_t column) {
  const int32_t weekday = NormalizeFirstDayOfWeek(firstDayOfWeek) + column;
  return static_cast<int16_t>(weekday > 7 ? weekday - 7 : weekday);
}

int16_t ClampDay(CalendarDate date) {
  if (!IsMonth(date.Month)) return date.Day;
  if (date.Day < 1) return 1;
  const int32_t length = MonthLength(date.Month, date.Year);
  return static_cast<int16_t>(date.Day < length ? date.Day : length);
}

void AddDays(CalendarDate& date, int32_t n) {
  if (!IsValidDate(date)) ThrowInvalidDateStep("not a valid date");
  // The sum is 64-bit, so no n can overflow it before the range check.
  const int64_t target = SerialDay(date.Day, date.Month, date.Year) + n;
  if (target < SerialDay(1, 1, MinYear) || target > SerialDay(31, 12, MaxYear)) {
    ThrowInvalidDateStep("date outside 1 January 100 .. 31 December 9999");
  }
  date = CivilOfSerial(target);
}

MonthLayout ComputeMonthLayout(MonthOfYear at, int32_t firstDayOfWeek) {
  const auto [month, year] = at;
  MonthLayout layout;
  layout.Month = month;
  layout.Year = year;
  layout.FirstDayOfWeek = NormalizeFirstDayOfWeek(firstDayOfWeek);
  if (!IsMonth(month)) return layout;
  layout.D = static_cast<int16_t>(MonthLength(month, year));
  // Adding 7 keeps the remainder from going negative. March 2024 starts on Friday (6); with Monday
  // first (2), W is (6 - 2 + 7) % 7 + 1 = 5.
  layout.W = static_cast<int16_t>((Weekday({1, month, year}) - layout.FirstDayOfWeek + 7) % 7 + 1);
  // The year before January may lie outside 16 bits; December's length does not depend on the year.
  layout.P = static_cast<int16_t>(month == 1 ? 31 : MonthLength(month - 1, year));
  layout.T = static_cast<int16_t>(layout.D + layout.W + 6);
  return layout;
}

GridCell MonthLayout::CellAt(int16_t cell) const {
  if (cell < 0 || cell >= GridCellCount) return {};
  if (cell < FirstDayCell) return {CellKind::WeekdayName, WeekdayOfColumn(FirstDayOfWeek, cell)};
  if (D == 0) return {};
  // With W = 5 and P = 29, cells 7..10 show 26..29. With W = 1 this never matches, as cells below
  // 7 have already returned.
  if (cell <= W + 5) return {CellKind::Leading, static_cast<int16_t>(P + cell - 5 - W)};
  if (cell < T) return {CellKind::Day, static_cast<int16_t>(cell - W - 5)};
  // Only cells from T on get here. When T is 42 or less the trailing days stop at cell 41;
  // otherwise they run on to cell 48.
  if (cell >= SixthRowFirstCell && SixthRowBlank()) return {};
  return {CellKind::Trailing, static_cast<int16_t>(cell - T + 1)};
}

std::optional<CellDate> DateOfCell(const MonthLayout& layout, int16_t cell) {
  const GridCell content = layout.CellAt(cell);
  switch (content.Kind) {
    case CellKind::Leading: return CellDate{content.Number, StepMonth({layout.Month, layout.Year}, -1), true};
    case CellKind::Day: return CellDate{content.Number, {layout.Month, layout.Year}, false};
    case CellKind::Trailing: return CellDate{content.Number, StepMonth({layout.Month, layout.Year}, +1), true};
    case CellKind::WeekdayName:
    case CellKind::Blank: break;
  }
  return std::nullopt;
}

std::optional<int16_t> CellOfDate(const MonthLayout& layout, int16_t day) {
  // D is 0 for an invalid month, so this also turns away every day there.
  if (day < 1 || day > layout.D) return std::nullopt;
  return layout.CellOfDay(day);
}

}  // namespace qm::calendar
