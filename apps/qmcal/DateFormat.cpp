// The date conversions of strftime, computed from the date alone, with English names and no locale.
#include "apps/qmcal/DateFormat.h"

#include <array>
#include <chrono>
#include <cstring>

namespace qm::qmcal {

// Turns a strftime-like pattern into a list of pieces once, then formats dates from that list.
// Parse splits the pattern into literal text and conversions and throws DateFormatError for what
// it cannot accept, so Format meets only known letters. Format works out the calendar facts of a
// date once and passes each conversion to Numeric or Text. This string only words the error
// message; the two letter lists below decide what is accepted, so all three must agree.
const char* const DateFormatConversions = "%a %A %b %B %h %C %d %e %D %F %g %G %j %m %u %U %V %w %W %y %Y %n %t %%";

namespace {

constexpr std::array<const char*, 7> DayNames = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                                 "Thursday", "Friday", "Saturday"};
constexpr std::array<const char*, 12> MonthNames = {"January", "February", "March",     "April",   "May",      "June",
                                                    "July",    "August",   "September", "October", "November", "December"};

// A letter belongs in just one of these two lists and needs a case in Numeric or Text. Without a
// case, a numeric letter would print the year and a text letter a percent sign.
constexpr const char* NumericConversions = "CdegGjmuUVwWyY";
constexpr const char* TextConversions = "aAbBhDFnt%";

struct Facts {
  int year, month, day;
  int weekday;    // 0 = Sunday .. 6 = Saturday
  int yearDay;    // 0-based day of the year
  int isoYear, isoWeek;
};

// The month must be 1 to 12, as Text uses it to index MonthNames.
Facts FactsOf(int16_t day, int16_t month, int16_t year) {
  using namespace std::chrono;
  const year_month_day date{std::chrono::year{year}, std::chrono::month{static_cast<unsigned>(month)},
                            std::chrono::day{static_cast<unsigned>(day)}};
  const sys_days days{date};
  Facts f{year, month, day, static_cast<int>(weekday{days}.c_encoding()), 0, 0, 0};
  f.yearDay = static_cast<int>((days - sys_days{std::chrono::year{year} / January / 1}).count());
  // The ISO week is the week (Monday to Sunday) of the date's Thursday; its year is that Thursday's year.
  const int fromMonday = (f.weekday + 6) % 7;
  // Friday 1 January 2021 has fromMonday 4, so its Thursday is 31 December 2020. That is day 365
  // counted from 0, and 365 / 7 + 1 gives week 53 of 2020.
  const sys_days thursday = days - std::chrono::days{fromMonday} + std::chrono::days{3};
  const year_month_day t{thursday};
  f.isoYear = static_cast<int>(t.year());
  f.isoWeek = static_cast<int>((thursday - sys_days{t.year() / January / 1}).count()) / 7 + 1;
  return f;
}

// A number with the default padding of its conversion (width digits of zeros or spaces), as a flag changes it.
std::string Padded(int value, int width, char defaultPad, char flag) {
  // The sign is set aside and put before the padding, outside the width: -5 at width 2 with zeros
  // gives -05. Numbers longer than the width are not cut.
  std::string digits = std::to_string(value < 0 ? -value : value);
  char pad = flag == '_' ? ' ' : flag == '0' ? '0' : defaultPad;
  // For day 5 in %d, no flag gives 05, "_" gives a space and 5, and "-" gives 5.
  if (flag != '-')
    while (static_cast<int>(digits.size()) < width) digits.insert(digits.begin(), pad);
  return value < 0 ? "-" + digits : digits;
}

std::string Numeric(char conversion, char flag, const Facts& f) {
  switch (conversion) {
    case 'C': return Padded(f.year / 100, 2, '0', flag);
    case 'd': return Padded(f.day, 2, '0', flag);
    case 'e': return Padded(f.day, 2, ' ', flag);
    case 'g': return Padded(f.isoYear % 100, 2, '0', flag);
    case 'G': return Padded(f.isoYear, 1, '0', flag);
    case 'j': return Padded(f.yearDay + 1, 3, '0', flag);
    case 'm': return Padded(f.month, 2, '0', flag);
    case 'u': return Padded(f.weekday == 0 ? 7 : f.weekday, 1, '0', flag);
    // Weeks start on Sunday, and days before the year's first Sunday are in week 0. In 2021,
    // Friday 1 January gives (0 + 7 - 5) / 7 = 0 and Sunday 3 January gives (2 + 7 - 0) / 7 = 1.
    case 'U': return Padded((f.yearDay + 7 - f.weekday) / 7, 2, '0', flag);
    case 'V': return Padded(f.isoWeek, 2, '0', flag);
    case 'w': return Padded(f.weekday, 1, '0', flag);
    // The same count with weeks starting on Monday: Sunday 3 January 2021 gives (2 + 7 - 6) / 7 =
    // 0, and the Monday after it gives 1.
    case 'W': return Padded((f.yearDay + 7 - (f.weekday + 6) % 7) / 7, 2, '0', flag);
    case 'y': return Padded(f.year % 100, 2, '0', flag);
    default: return Padded(f.year, 1, '0', flag);  // 'Y'
  }
}

std::string Text(char conversion, const Facts& f) {
  switch (conversion) {
    case 'a': return std::string(DayNames[static_cast<size_t>(f.weekday)]).substr(0, 3);
    case 'A': return DayNames[static_cast<size_t>(f.weekday)];
    case 'b':
    case 'h': return std::string(MonthNames[static_cast<size_t>(f.month - 1)]).substr(0, 3);
    case 'B': return MonthNames[static_cast<size_t>(f.month - 1)];
    case 'D': return Numeric('m', 0, f) + "/" + Numeric('d', 0, f) + "/" + Numeric('y', 0, f);
    // The year is padded to four digits here but not in %Y: year 987 gives 0987 here and 987
    // there.
    case 'F': return Padded(f.year, 4, '0', 0) + "-" + Numeric('m', 0, f) + "-" + Numeric('d', 0, f);
    case 'n': return "\n";
    case 't': return "\t";
    default: return "%";
  }
}

}  // namespace

DateFormat DateFormat::Parse(const std::string& pattern) {
  DateFormat format;
  std::string literal;
  for (size_t i = 0; i < pattern.size(); ++i) {
    if (pattern[i] != '%') {
      literal += pattern[i];
      continue;
    }
    size_t start = i;
    char flag = 0;
    // At most one flag is read, so in "%-_d" the "_" is taken as the conversion and refused.
    if (i + 1 < pattern.size() && std::strchr("-_0", pattern[i + 1])) flag = pattern[++i];
    if (i + 1 >= pattern.size())
      throw DateFormatError("the pattern ends in \"" + pattern.substr(start) + "\" without a conversion");
    char c = pattern[++i];
    // This must come before the strchr calls below, which would match a zero with the list's
    // terminator. Zero also marks a literal piece.
    if (c == 0) throw DateFormatError("the pattern holds a NUL character");
    std::string spelled = pattern.substr(start, i - start + 1);
    bool numeric = std::strchr(NumericConversions, c) != nullptr;
    if (!numeric && !std::strchr(TextConversions, c))
      throw DateFormatError(spelled + " is not a date conversion this program knows (it knows " +
                            DateFormatConversions + ")");
    if (flag && !numeric) throw DateFormatError(spelled + ": the flag " + flag + " applies to numbers only");
    // Text gathered so far is stored before the conversion to keep the pattern's order: "on %d"
    // becomes the piece "on " and then the piece d.
    if (!literal.empty()) format.pieces_.push_back(Piece{0, 0, literal});
    literal.clear();
    format.pieces_.push_back(Piece{c, flag, ""});
  }
  if (!literal.empty()) format.pieces_.push_back(Piece{0, 0, literal});
  return format;
}

std::string DateFormat::Format(int16_t day, int16_t month, int16_t year) const {
  const Facts facts = FactsOf(day, month, year);
  std::string out;
  for (const Piece& p : pieces_) {
    // Literals are tested first because strchr would also find conversion 0, at the end of the
    // numeric list.
    if (p.conversion == 0) out += p.text;
    else if (std::strchr(NumericConversions, p.conversion)) out += Numeric(p.conversion, p.flag, facts);
    else out += Text(p.conversion, facts);
  }
  return out;
}

}  // namespace qm::qmcal
