// Picked dates in strftime patterns: every conversion against the C library, and patterns that are refused.
#include <gtest/gtest.h>

#include <chrono>
#include <ctime>

#include "apps/qmcal/DateFormat.h"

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
    ASSERT_EQ(format.Format(static_cast<int16_t>(dd), static_cast<int16_t>(m), static_cast<int16_t>(y)),
              LibraryFormat(pattern, dd, m, y))
        << y << "-" << m << "-" << dd;
  }
}

TEST(DateFormat, IsoDatesKeepFourDigitYearsAndLiteralTextStays) {
  EXPECT_EQ(DateFormat::Parse("%Y-%m-%d").Format(16, 3, 2001), "2001-03-16");
  EXPECT_EQ(DateFormat::Parse("%F").Format(5, 7, 812), "0812-07-05");
  EXPECT_EQ(DateFormat::Parse("%Y").Format(5, 7, 812), "812");
  EXPECT_EQ(DateFormat::Parse("day %d of %B, 100%%").Format(1, 12, 2024), "day 01 of December, 100%");
  EXPECT_EQ(DateFormat::Parse("").Format(1, 1, 2000), "");
}

TEST(DateFormat, ConversionsOutsideTheListAreRefusedByName) {
  struct Row {
    const char* pattern;
    const char* named;
  };
  const Row rows[] = {{"%Y-%m-%d %H:%M", "%H"}, {"%s", "%s"}, {"%x", "%x"}, {"%c", "%c"}, {"%Q", "%Q"},
                      {"%-B", "%-B"},          {"%Y%", "%"},  {"%E", "%E"}, {"%-", "%-"}};
  for (const Row& row : rows) {
    try {
      DateFormat::Parse(row.pattern);
      ADD_FAILURE() << row.pattern << " was accepted";
    } catch (const DateFormatError& e) {
      EXPECT_NE(std::string(e.what()).find(row.named), std::string::npos) << row.pattern << ": " << e.what();
    }
  }
}

}  // namespace
}  // namespace qm::qmcal
