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

// The length of the conversion that starts at pattern[start] (a %), or 0 when what follows is no conversion of
// strftime (%Q, %+, a % at the end, a modifier where none applies): that text is printed as written, as the
// toolkit picker prints it. A width past three digits is a mistake, and a huge one would only exhaust memory.
size_t ConversionLength(const std::string& pattern, size_t start) {
  size_t i = start + 1;
  while (i < pattern.size() && In(Flags, pattern[i])) ++i;
  const size_t widthStart = i;
  while (i < pattern.size() && pattern[i] >= '0' && pattern[i] <= '9') ++i;
  if (i - widthStart > 3) throw DateFormatError(pattern.substr(start, i - start) + ": a width of at most 999");
  char modifier = 0;
  if (i < pattern.size() && (pattern[i] == 'E' || pattern[i] == 'O')) modifier = pattern[i++];
  if (i >= pattern.size() || !In(Conversions, pattern[i])) return 0;
  const char c = pattern[i];
  if ((modifier == 'E' && !In(EConversions, c)) || (modifier == 'O' && !In(OConversions, c))) return 0;
  return i + 1 - start;
}

// The date's fields at local midnight, with the zone's offset and name of that moment for %z and %Z.
std::tm MidnightOf(Date picked) {
  const auto [day, month, year] = picked;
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

// One conversion (or literal text) through strftime_l; the buffer grows until the whole text fits. strftime
// gives 0 both for no room and for an empty result: a marker character tells them apart.
void AppendStrftime(std::string& out, const std::string& piece, const std::tm& tm, locale_t locale) {
  const std::string marked = piece + "x";
  std::vector<char> buffer(256);
  size_t n = 0;
  while ((n = strftime_l(buffer.data(), buffer.size(), marked.c_str(), &tm, locale)) == 0 && buffer.size() < (1u << 24))
    buffer.resize(buffer.size() * 2);
  if (n > 0) out.append(buffer.data(), n - 1);
}

}  // namespace

DateFormat DateFormat::Parse(const std::string& pattern) {
  for (size_t i = 0; i < pattern.size();) {
    if (pattern[i] == 0) throw DateFormatError("the pattern holds a NUL character");
    const size_t length = pattern[i] == '%' ? ConversionLength(pattern, i) : 0;
    i += length > 0 ? length : 1;
  }
  DateFormat format;
  format.pattern_ = pattern;
  return format;
}

std::string DateFormat::Format(Date date, locale_t locale) const {
  if (pattern_.empty()) return "";
  const std::tm tm = MidnightOf(date);
  // %s counts the seconds of the day's first moment: mktime places a midnight the clocks skipped (a change to
  // summer time at 00:00) at the hour after it, on the same day, when it is left to tell summer time itself.
  std::tm unzoned = tm;
  unzoned.tm_isdst = -1;
  locale_t c = nullptr;
  if (!locale) locale = c = newlocale(LC_ALL_MASK, "C", nullptr);
  std::string out;
  for (size_t i = 0; i < pattern_.size();) {
    const size_t length = pattern_[i] == '%' ? ConversionLength(pattern_, i) : 0;
    if (length == 0) {
      // Literal text, and what is no conversion, as written.
      out += pattern_[i++];
      continue;
    }
    const std::string conversion = pattern_.substr(i, length);
    AppendStrftime(out, conversion, conversion.back() == 's' ? unzoned : tm, locale);
    i += length;
  }
  if (c) freelocale(c);
  return out;
}

}  // namespace qm::qmcal
