// Picked dates in strftime patterns: every conversion against the C library, and patterns that are refused.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <ctime>

#include "apps/qmcal/DateFormat.h"
#include "apps/qmcal/UserLocale.h"
#include "tests/apps/qmcal/GeneratedLocale.h"

namespace qm::qmcal {
namespace {

// The C library's answer for a date in the C locale (the test programs never change the locale).
std::string LibraryFormat(const std::string& pattern, int day, int month, int year) {
  std::tm tm{};
  tm.tm_mday = day;
  tm.tm_mon = month - 1;
  tm.tm_year = year - 1900;
  tm.tm_hour = 12;
  tm.tm_isdst = -1;
  timegm(&tm);  // fills in the weekday and the day of the year
  char buffer[256];
  size_t n = std::strftime(buffer, sizeof buffer, pattern.c_str(), &tm);
  return std::string(buffer, n);
}

TEST(DateFormat, EveryConversionAgreesWithTheCLibraryOverFourHundredYears) {
  const std::string pattern = "%a %A %b %B %h %C %d %e %D %g %G %j %m %u %U %V %w %W %y %Y %n%t%% %-d %_m %0e %-j";
  DateFormat format = DateFormat::Parse(pattern);
  using namespace std::chrono;
  // Every fifth day from 1900 to 2300 crosses every weekday of every month, leap days and ISO week years.
  for (sys_days d = sys_days{year{1900} / January / 1}; d < sys_days{year{2300} / January / 1}; d += days{5}) {
    year_month_day ymd{d};
    int y = static_cast<int>(ymd.year()), m = static_cast<int>(static_cast<unsigned>(ymd.month())),
        dd = static_cast<int>(static_cast<unsigned>(ymd.day()));
    ASSERT_EQ(format.Format({static_cast<int16_t>(dd), static_cast<int16_t>(m), static_cast<int16_t>(y)}),
              LibraryFormat(pattern, dd, m, y))
        << y << "-" << m << "-" << dd;
  }
}

TEST(DateFormat, YearsBeforeAThousandTakeAWidthAndLiteralTextStays) {
  EXPECT_EQ(DateFormat::Parse("%Y-%m-%d").Format({16, 3, 2001}), "2001-03-16");
  EXPECT_EQ(DateFormat::Parse("%F").Format({5, 7, 812}), "812-07-05");
  EXPECT_EQ(DateFormat::Parse("%04Y-%m-%d").Format({5, 7, 812}), "0812-07-05");
  EXPECT_EQ(DateFormat::Parse("%Y").Format({5, 7, 812}), "812");
  EXPECT_EQ(DateFormat::Parse("day %d of %B, 100%%").Format({1, 12, 2024}), "day 01 of December, 100%");
  EXPECT_EQ(DateFormat::Parse("").Format({1, 1, 2000}), "");
}

// What is no conversion of strftime is printed as written, as the toolkit picker prints it; only a width that
// would exhaust memory is refused.
TEST(DateFormat, WhatStrftimeDoesNotKnowIsPrintedAsWritten) {
  struct Row {
    const char* pattern;
    const char* printed;
  };
  const Row rows[] = {{"%Q", "%Q"},   {"%Y%", "2001%"}, {"%E", "%E"},       {"%-", "%-"},        {"%Ed.%m", "%Ed.03"},
                      {"%Oa", "%Oa"}, {"%_5q", "%_5q"}, {"%+|%d", "%+|16"}, {"100%%Q", "100%Q"}, {"%%%Y", "%2001"}};
  for (const Row& row : rows)
    EXPECT_EQ(DateFormat::Parse(row.pattern).Format({16, 3, 2001}), row.printed) << row.pattern;
  for (const char* refused : {"%1000d", "%_1000Y"}) {
    try {
      DateFormat::Parse(refused);
      ADD_FAILURE() << refused << " was accepted";
    } catch (const DateFormatError& e) {
      EXPECT_NE(std::string(e.what()).find("a width of at most 999"), std::string::npos) << e.what();
    }
  }
}

// São Paulo's clocks went from 00:00 to 01:00 on 2016-10-16: that day's first moment is 01:00 summer time, and
// its seconds must give back the same day (not 23:00 of the day before).
TEST(DateFormat, EpochSecondsOfADayWhoseMidnightWasSkippedFallOnThatDay) {
  const char* zone = std::getenv("TZ");
  const std::string savedZone = zone ? zone : "";
  // The zone written out as a rule (summer time from the third Sunday of October at 00:00), so that the test
  // needs no time zone database: -03 standard, -02 in summer.
  setenv("TZ", "<-03>3<-02>,M10.3.0/0,M2.3.0/0", 1);
  tzset();
  const std::string seconds = DateFormat::Parse("%s").Format({16, 10, 2016});
  const time_t at = static_cast<time_t>(std::stoll(seconds));
  std::tm local{};
  localtime_r(&at, &local);
  EXPECT_EQ(local.tm_year + 1900, 2016);
  EXPECT_EQ(local.tm_mon + 1, 10);
  EXPECT_EQ(local.tm_mday, 16);
  EXPECT_EQ(seconds, "1476586800") << "2016-10-16 03:00 UTC, 01:00 summer time";
  EXPECT_EQ(DateFormat::Parse("%F %s").Format({17, 10, 2016}), "2016-10-17 1476669600");
  if (zone) setenv("TZ", savedZone.c_str(), 1);
  else unsetenv("TZ");
  tzset();
}

TEST(DateFormat, TimesZonesAndEpochSecondsAreThoseOfTheDatesLocalMidnight) {
  LocaleEnvironment environment(nullptr, nullptr, nullptr);
  const char* zone = std::getenv("TZ");
  const std::string savedZone = zone ? zone : "";
  setenv("TZ", "CET-1CEST,M3.5.0,M10.5.0/3", 1);
  tzset();
  std::tm midnight{};
  midnight.tm_mday = 16;
  midnight.tm_mon = 2;
  midnight.tm_year = 101;
  midnight.tm_isdst = -1;
  const std::string seconds = std::to_string(static_cast<long long>(mktime(&midnight)));
  EXPECT_EQ(DateFormat::Parse("%H:%M:%S %I %p %k|%l %T %R %z %Z").Format({16, 3, 2001}),
            "00:00:00 12 AM  0|12 00:00:00 00:00 +0100 CET");
  EXPECT_EQ(DateFormat::Parse("%s").Format({16, 3, 2001}), seconds);
  EXPECT_EQ(DateFormat::Parse("%z").Format({16, 7, 2001}), "+0200") << "summer time";
  if (zone) setenv("TZ", savedZone.c_str(), 1);
  else unsetenv("TZ");
  tzset();
}

TEST(DateFormat, NamesDatesAndModifiersFollowTheLocaleGiven) {
  QM_NEED_GERMAN_LOCALE();
  LocaleEnvironment environment(nullptr, nullptr, "de_DE.UTF-8");
  TimeLocale german = TimeLocale::Environment();
  ASSERT_TRUE(german.Loaded());
  struct Row {
    const char* pattern;
    const char* german;
    const char* c;
  };
  const Row rows[] = {
      {"%A,%e.%B", "Freitag,16.März", "Friday,16.March"},
      {"%a %b %h", "Fr Mär Mär", "Fri Mar Mar"},
      {"%x", "16.03.2001", "03/16/01"},
      {"%Ex %EY %Oy %OB", "16.03.2001 2001 01 März", "03/16/01 2001 01 March"},
      // The C library's case flags change single-byte letters only.
      {"%^A %#b %-e %10B|", "FREITAG MäR 16      März|", "FRIDAY MAR 16      March|"},
  };
  for (const Row& row : rows) {
    DateFormat format = DateFormat::Parse(row.pattern);
    EXPECT_EQ(format.Format({16, 3, 2001}, german.Handle()), row.german) << row.pattern;
    EXPECT_EQ(format.Format({16, 3, 2001}), row.c) << row.pattern;
  }
  const std::string c = DateFormat::Parse("%c").Format({16, 3, 2001}, german.Handle());
  EXPECT_EQ(c.rfind("Fr 16 Mär 2001 00:00:00", 0), 0u) << c;
}

}  // namespace
}  // namespace qm::qmcal
