// Tests of leap years, month lengths, weekdays, the day clamp and day steps, checked against std::chrono.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <climits>
#include <random>

#include "calendar/MonthMath.h"
#include "platform/core/Error.h"

namespace qm::calendar {
namespace {

namespace ch = std::chrono;

// Compares the calendar's date functions with std::chrono and with tables of hand-picked cases.
// This helper turns day, month and year into a day count, which supplies the expected weekdays and
// the bounds for the random steps. Month lengths are tested first, and the weekday sweep then
// relies on them to know where each month ends. The tables cover what chrono has no counterpart
// for: cutting a day to its month, and the error that leaves a date as it was.
ch::sys_days SysDays(int day, int month, int year) {
  return ch::sys_days{
      ch::year_month_day{ch::year{year}, ch::month{static_cast<unsigned>(month)}, ch::day{static_cast<unsigned>(day)}}};
}

TEST(DateRulesAgainstChrono, LeapYearsMonthLengthsAndValidity) {
  // The counter is an int because an int16_t could never exceed 32767 and end the loop. It starts
  // at -32767, the smallest year that chrono::year represents.
  for (int year = -32767; year <= 32767; ++year) {
    const auto y = static_cast<int16_t>(year);
    ASSERT_EQ(IsLeapYear(y), ch::year{year}.is_leap()) << year;
    // Leap years and month lengths are expected for each year of the sweep, but a date counts as
    // valid only in the years 100 to 9999.
    const bool inRange = year >= 100 && year <= 9999;
    for (int month = 1; month <= 12; ++month) {
      const auto m = static_cast<int16_t>(month);
      const auto last = ch::year_month_day_last{ch::year{year},
                                                ch::month_day_last{ch::month{static_cast<unsigned>(month)}}};
      const auto length = static_cast<int16_t>(static_cast<unsigned>(last.day()));
      ASSERT_EQ(DaysInMonth({m, y}), length) << month << '/' << year;
      ASSERT_EQ(IsValidDate({length, m, y}), inRange) << month << '/' << year;
      ASSERT_EQ(IsValidDate({1, m, y}), inRange) << month << '/' << year;
      // One day past the end and day 0 are refused in each year, so a year in range does not
      // excuse a bad day.
      ASSERT_FALSE(IsValidDate({static_cast<int16_t>(length + 1), m, y})) << month << '/' << year;
      ASSERT_FALSE(IsValidDate({0, m, y})) << month << '/' << year;
    }
  }
}

TEST(DateRules, MonthsOutside1To12HaveNoDays) {
  for (int16_t month : {int16_t{0}, int16_t{13}, int16_t{-1}, int16_t{INT16_MIN}, int16_t{INT16_MAX}}) {
    EXPECT_EQ(DaysInMonth({month, 2001}), 0) << month;
    EXPECT_FALSE(IsValidDate({1, month, 2001})) << month;
    // Real weekdays run from 1 to 7, so 0 tells the caller that the month does not exist.
    EXPECT_EQ(Weekday({1, month, 2001}), 0) << month;
  }
  EXPECT_FALSE(IsValidDate({-1, 1, 2001}));
  // Years 99 and 10000 lie just outside the valid range. Further down, 2000 divides by 400 and has
  // a 29 February, while 1900 divides by 100 but not by 400 and has none.
  EXPECT_FALSE(IsValidDate({1, 1, 99}));
  EXPECT_FALSE(IsValidDate({1, 1, 10000}));
  EXPECT_TRUE(IsValidDate({29, 2, 2000}));
  EXPECT_FALSE(IsValidDate({29, 2, 1900}));
}

TEST(WeekdayAgainstChrono, EveryDayOfTheCalendarsYears) {
  for (int year = MinYear; year <= MaxYear; ++year) {
    for (int month = 1; month <= 12; ++month) {
      // The length comes from the function under test. Too short a value would silently skip days
      // here, which is why the month lengths have their own comparison with chrono.
      const int length = DaysInMonth({static_cast<int16_t>(month), static_cast<int16_t>(year)});
      for (int day = 1; day <= length; ++day) {
        // c_encoding counts from Sunday as 0, the calendar from Sunday as 1. Monday 1 January 2001
        // is therefore 1 in chrono and 2 here.
        const int expected = static_cast<int>(ch::weekday{SysDays(day, month, year)}.c_encoding()) + 1;
        ASSERT_EQ(Weekday({static_cast<int16_t>(day), static_cast<int16_t>(month), static_cast<int16_t>(year)}),
                  expected)
            << day << '/' << month << '/' << year;
      }
    }
  }
}

TEST(Weekday, DaysBeyondTheMonthCountOnFromItsFirst) {
  // Day 0 is the day before the first. Day -6 of January 2001 lies seven days before the 1st,
  // which is 25 December 2000.
  EXPECT_EQ(Weekday({0, 3, 2001}), Weekday({28, 2, 2001}));
  EXPECT_EQ(Weekday({32, 1, 2001}), Weekday({1, 2, 2001}));
  EXPECT_EQ(Weekday({-6, 1, 2001}), Weekday({25, 12, 2000}));
  EXPECT_EQ(Weekday({1, 1, 2001}), 2);  // a Monday
  EXPECT_EQ(Weekday({1, 1, 0}), static_cast<int16_t>(ch::weekday{SysDays(1, 1, 0)}.c_encoding() + 1));
  // Year -32768 is below what chrono::year can hold, so there is no expected weekday to compare
  // with, just a bound on the result.
  EXPECT_GE(Weekday({INT16_MIN, 1, INT16_MIN}), 1);
  EXPECT_LE(Weekday({INT16_MAX, 12, INT16_MAX}), 7);
}

struct ClampCase {
  const char* label;
  int16_t day, month, year, expected;
};

TEST(ClampDay, CutsTheDayToTheMonthAndNeverLoops) {
  // Days below 1 become 1 and days past the end become the month's length, whatever the year.
  // Without a month from 1 to 12 there is no length to cut to, so the day comes back unchanged.
  const ClampCase cases[] = {
      {"31 into February 2001", 31, 2, 2001, 28},
      {"31 into February 2004", 31, 2, 2004, 29},
      {"31 into February 1900", 31, 2, 1900, 28},
      {"31 into February 2000", 31, 2, 2000, 29},
      {"31 into April", 31, 4, 2001, 30},
      {"a day that fits stays", 15, 2, 2001, 15},
      {"the last day stays", 31, 12, 9999, 31},
      {"day 0 becomes 1", 0, 5, 2001, 1},
      {"the smallest day becomes 1", INT16_MIN, 5, 2001, 1},
      {"the largest day becomes the length", INT16_MAX, 5, 2001, 31},
      {"month 13 leaves the day alone", 40, 13, 2001, 40},
      {"month 0 leaves the day alone", 5, 0, 2001, 5},
      {"month 0 leaves day 0 alone", 0, 0, 2001, 0},
      {"a year below 100 still clamps", 31, 2, 50, 28},
      {"the largest year still clamps", 31, 4, INT16_MAX, 30},
  };
  for (const ClampCase& c : cases) EXPECT_EQ(ClampDay({c.day, c.month, c.year}), c.expected) << c.label;
}

struct StepCase {
  const char* label;
  int16_t day, month, year;
  int32_t n;
  int16_t toDay, toMonth, toYear;
};

TEST(AddDays, CrossesMonthYearAndLeapBoundaries) {
  // The last two rows cross the whole range: 9900 years of 365 days plus 2400 leap days make
  // 3615900 days, so the last day is 3615899 steps from the first.
  const StepCase cases[] = {
      {"back into the old year", 1, 1, 2002, -1, 31, 12, 2001},
      {"forward into the new year", 31, 12, 2001, 1, 1, 1, 2002},
      {"a week back into February", 3, 3, 2001, -7, 24, 2, 2001},
      {"a week forward into March", 28, 2, 2001, 7, 7, 3, 2001},
      {"back onto a leap day", 1, 3, 2004, -1, 29, 2, 2004},
      {"onto the leap day of a 400th year", 28, 2, 2000, 1, 29, 2, 2000},
      {"a century year has no leap day", 28, 2, 1900, 1, 1, 3, 1900},
      {"no step", 15, 6, 2010, 0, 15, 6, 2010},
      {"the first day to the last", 1, 1, 100, 3615899, 31, 12, 9999},
      {"the last day to the first", 31, 12, 9999, -3615899, 1, 1, 100},
  };
  for (const StepCase& c : cases) {
    CalendarDate date{c.day, c.month, c.year};
    AddDays(date, c.n);
    EXPECT_EQ(date.Day, c.toDay) << c.label;
    EXPECT_EQ(date.Month, c.toMonth) << c.label;
    EXPECT_EQ(date.Year, c.toYear) << c.label;
  }
}

TEST(AddDays, AgreesWithChronoOnRandomSteps) {
  std::mt19937 random(20240229);
  const int first = static_cast<int>(SysDays(1, 1, 100).time_since_epoch().count());
  const int last = static_cast<int>(SysDays(31, 12, 9999).time_since_epoch().count());
  std::uniform_int_distribution<int> anyDay(first, last);
  for (int i = 0; i < 200000; ++i) {
    const int from = anyDay(random);
    // Even rounds jump to any day in the range. Odd rounds take a short step of -48 to 48 days, so
    // i = 1 gives 1 - 48 = -47. The clamp keeps the target in range, where AddDays must not fail.
    const int to = (i % 2 == 0) ? anyDay(random) : std::clamp(from + (i % 97) - 48, first, last);
    const ch::year_month_day start{ch::sys_days{ch::days{from}}};
    const ch::year_month_day end{ch::sys_days{ch::days{to}}};
    CalendarDate date{static_cast<int16_t>(static_cast<unsigned>(start.day())),
                      static_cast<int16_t>(static_cast<unsigned>(start.month())),
                      static_cast<int16_t>(static_cast<int>(start.year()))};
    AddDays(date, to - from);
    ASSERT_EQ(date.Day, static_cast<int16_t>(static_cast<unsigned>(end.day()))) << from << " + " << (to - from);
    ASSERT_EQ(date.Month, static_cast<int16_t>(static_cast<unsigned>(end.month()))) << from << " + " << (to - from);
    ASSERT_EQ(date.Year, static_cast<int16_t>(static_cast<int>(end.year()))) << from << " + " << (to - from);
  }
}

TEST(AddDays, FailsWithoutTouchingItsFieldsOutsideTheRangeOrOnAnInvalidDate) {
  // The three target columns are unused here, since the date must keep its own fields. 31 December
  // 99 fails although one day later would be in range: the starting date has to be valid too.
  const StepCase cases[] = {
      {"past the last day", 31, 12, 9999, 1, 0, 0, 0},
      {"before the first day", 1, 1, 100, -1, 0, 0, 0},
      {"the largest step", 1, 1, 2000, INT32_MAX, 0, 0, 0},
      {"the smallest step", 1, 1, 2000, INT32_MIN, 0, 0, 0},
      {"30 February", 30, 2, 2001, 1, 0, 0, 0},
      {"day 0", 0, 3, 2001, 1, 0, 0, 0},
      {"month 13", 1, 13, 2001, -1, 0, 0, 0},
      {"year 99", 31, 12, 99, 1, 0, 0, 0},
  };
  for (const StepCase& c : cases) {
    CalendarDate date{c.day, c.month, c.year};
    try {
      AddDays(date, c.n);
      ADD_FAILURE() << c.label << ": no error";
    } catch (const Error& e) {
      EXPECT_EQ(e.Number(), ErrorNumber::InvalidProcedureCall) << c.label;
    }
    // Checked after the error has been caught, so a partly updated date would show up. The extra
    // parentheses keep the macro from splitting the braced list at its commas.
    EXPECT_TRUE((date == CalendarDate{c.day, c.month, c.year})) << c.label;
  }
}

}  // namespace
}  // namespace qm::calendar
