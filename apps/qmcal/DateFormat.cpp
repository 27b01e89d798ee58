// Checking strftime patterns conversion by conversion, and formatting a date at midnight with the C library.
#include "apps/qmcal/DateFormat.h"

#include <chrono>
#include <cstring>
#include <ctime>
#include <vector>

namespace qm::qmcal {

const char* const DateFormatConversions =
    "%a %A %b %B %c %C %d %D %e %F %g %G %h %H %I %j %k %l %m %M %n %p %P %r %R %s %S %t %T %u %U %V %w %W %x %X "
    "%y %Y %z %Z %%, with flags _ - 0 ^ #, a width, and %E (c C x X y Y) or %O (b B h d e H I m M S u U V w W y)";

namespace {

constexpr const char* Conversions = "aAbBcCdDeFgGhHIjklmMnpPrRsStTuUVwWxXyYzZ%";
constexpr const char* EConversions = "cCxXyY";
constexpr const char* OConversions = "bBhdeHImMSuUVwWy";
constexpr const char* Flags = "_-0^#";

bool In(const char* set, char c) { return c != 0 && std::strchr(set, c) != nullptr; }

// Checks the conversion that starts at pattern[start] (a %) and returns the index after it.
size_t CheckConversion(const std::string& pattern, size_t start) {
  size_t i = start + 1;
  while (i < pattern.size() && In(Flags, pattern[i])) ++i;
  const size_t widthStart = i;
  while (i < pattern.size() && pattern[i] >= '0' && pattern[i] <= '9') ++i;
  // A width is padding; past a screenful it is a mistake, and a huge one would only exhaust memory.
  if (i - widthStart > 3) throw DateFormatError(pattern.substr(start, i - start) + ": a width of at most 999");
  char modifier = 0;
  if (i < pattern.size() && (pattern[i] == 'E' || pattern[i] == 'O')) modifier = pattern[i++];
  if (i >= pattern.size())
    throw DateFormatError("the pattern ends in \"" + pattern.substr(start) + "\" without a conversion");
  const char c = pattern[i];
  const std::string spelled = pattern.substr(start, i - start + 1);
  if (c == 0) throw DateFormatError("the pattern holds a NUL character");
  if (!In(Conversions, c))
    throw DateFormatError(spelled + " is not a conversion of strftime (it knows " + DateFormatConversions + ")");
  if ((modifier == 'E' && !In(EConversions, c)) || (modifier == 'O' && !In(OConversions, c)))
    throw DateFormatError(spelled + ": the modifier " + modifier + " does not apply to %" + c);
  return i + 1;
}

// The date's fields at local midnight, with the zone's offset and name of that moment for %z, %Z and %s.
std::tm MidnightOf(int16_t day, int16_t month, int16_t year) {
  using namespace std::chrono;
  const year_month_day date{std::chrono::year{year}, std::chrono::month{static_cast<unsigned>(month)},
                            std::chrono::day{static_cast<unsigned>(day)}};
  const sys_days days{date};
  std::tm tm{};
  tm.tm_mday = day;
  tm.tm_mon = month - 1;
  tm.tm_year = year - 1900;
  tm.tm_wday = static_cast<int>(weekday{days}.c_encoding());
  tm.tm_yday = static_cast<int>((days - sys_days{std::chrono::year{year} / January / 1}).count());
  tm.tm_isdst = -1;
  // mktime learns the zone of that moment; the fields themselves stay midnight of the date even where the
  // clocks skipped midnight that day.
  std::tm zoned = tm;
  if (mktime(&zoned) != static_cast<time_t>(-1)) {
    tm.tm_isdst = zoned.tm_isdst;
    tm.tm_gmtoff = zoned.tm_gmtoff;
    tm.tm_zone = zoned.tm_zone;
  }
  return tm;
}

}  // namespace

DateFormat DateFormat::Parse(const std::string& pattern) {
  for (size_t i = 0; i < pattern.size();) {
    if (pattern[i] == 0) throw DateFormatError("the pattern holds a NUL character");
    i = pattern[i] == '%' ? CheckConversion(pattern, i) : i + 1;
  }
  DateFormat format;
  format.pattern_ = pattern;
  return format;
}

std::string DateFormat::Format(int16_t day, int16_t month, int16_t year, locale_t locale) const {
  if (pattern_.empty()) return "";
  const std::tm tm = MidnightOf(day, month, year);
  locale_t c = static_cast<locale_t>(0);
  if (!locale) locale = c = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(0));
  // strftime gives 0 both for no room and for an empty result: a marker character tells them apart, and the
  // buffer grows until the whole text fits.
  const std::string marked = pattern_ + "x";
  std::vector<char> buffer(256);
  size_t n = 0;
  while ((n = strftime_l(buffer.data(), buffer.size(), marked.c_str(), &tm, locale)) == 0 && buffer.size() < (1u << 24))
    buffer.resize(buffer.size() * 2);
  if (c) freelocale(c);
  return n == 0 ? std::string() : std::string(buffer.data(), n - 1);
}

}  // namespace qm::qmcal
