// Parsing the values of command-line options, each failure a one-line message naming the option.
#include "apps/qmcal/Values.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdint>
#include <cstdio>
#include <set>
#include <tuple>

#include "apps/qmcal/Options.h"
#include "calendar/Languages.h"
#include "calendar/MonthMath.h"
#include "platform/container/FormFile.h"
#include "platform/core/Error.h"

namespace qm::qmcal {

namespace {

// Turns option text into checked numbers, dates, colours, weekdays, languages, marks and form
// files. A parser takes the text and `where`, the name to put before a complaint, and leaves
// through Fail with a UsageError when the text does not fit. The larger parsers build on the
// smaller ones: ParseMark on ParseIsoDate and ParseColor, the language and weekday parsers on
// ParseInteger. The position in this table gives the weekday's number less one.
constexpr std::array<const char*, 7> WeekdayNames = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                                     "Thursday", "Friday", "Saturday"};

// Empty text counts as no number, which keeps the std::stoi and std::stoll calls behind this check
// from throwing on it.
bool AllDigits(const std::string& text) {
  if (text.empty()) return false;
  for (char c : text)
    if (!std::isdigit(static_cast<unsigned char>(c))) return false;
  return true;
}

// Being noreturn, it lets functions that return a value end in a call to it.
[[noreturn]] void Fail(const std::string& where, const std::string& reason) { throw UsageError(where + ": " + reason); }

}  // namespace

int64_t ParseInteger(const std::string& text, const std::string& where, int64_t min, int64_t max) {
  // As strtol reads a decimal number: blanks before it and a sign are allowed (`--day="$(date +%e)"` gives " 5"),
  // nothing after it; "08" is eight.
  size_t start = 0;
  while (start < text.size() && std::isspace(static_cast<unsigned char>(text[start]))) ++start;
  // Noted before the sign is skipped. Just one sign is skipped, so "+-5" and "- 5" fail the digit
  // check.
  const bool negative = start < text.size() && text[start] == '-';
  if (start < text.size() && (text[start] == '-' || text[start] == '+')) ++start;
  std::string digits = text.substr(start);
  if (!AllDigits(digits)) Fail(where, "not a whole number");
  // Drops leading zeros but keeps the last digit: "08" becomes "8" and "000" becomes "0".
  digits.erase(0, std::min(digits.find_first_not_of('0'), digits.size() - 1));
  // Twelve digits fit int64_t, so std::stoll cannot overflow. It also means that min and max must
  // stay within twelve digits to be reachable.
  if (digits.size() > 12) Fail(where, "out of range " + std::to_string(min) + ".." + std::to_string(max));
  int64_t value = std::stoll(digits);
  if (negative) value = -value;
  if (value < min || value > max) Fail(where, "out of range " + std::to_string(min) + ".." + std::to_string(max));
  return value;
}

Date ParseIsoDate(const std::string& text, const std::string& where) {
  // The length is tested first, so the fixed positions after it exist; "2024-3-05", with nine
  // characters, is refused here.
  if (text.size() != 10 || text[4] != '-' || text[7] != '-' || !AllDigits(text.substr(0, 4)) ||
      !AllDigits(text.substr(5, 2)) || !AllDigits(text.substr(8, 2)))
    Fail(where, "not a date as YYYY-MM-DD");
  // Date takes day, month, year, the reverse of the text: "2024-03-05" gives {5, 3, 2024}.
  Date date{static_cast<int16_t>(std::stoi(text.substr(8, 2))), static_cast<int16_t>(std::stoi(text.substr(5, 2))),
            static_cast<int16_t>(std::stoi(text.substr(0, 4)))};
  if (date.year < calendar::MinYear) Fail(where, "the year must be 100..9999");
  if (!calendar::IsMonth(date.month)) Fail(where, "the month must be 01..12");
  // Comes after the month check, so DaysInMonth gets a real month; 2023-02-29 is answered with
  // 01..28.
  if (!calendar::IsValidDate({date.day, date.month, date.year}))
    Fail(where, "the month has days 01.." + std::to_string(calendar::DaysInMonth({date.month, date.year})));
  return date;
}

uint32_t ParseColor(const std::string& text, const std::string& where) {
  // Without the prefix the digits are decimal, even after a leading zero. A bare "0x" is too short
  // to count as hex and fails on its "x".
  bool hex = text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X');
  std::string digits = hex ? text.substr(2) : text;
  // These lengths keep std::stoull in range. Ten decimal digits can still exceed 32 bits, as
  // 9999999999 does, hence the later check.
  bool ok = !digits.empty() && digits.size() <= (hex ? 8u : 10u);
  for (char c : digits)
    ok = ok && (hex ? std::isxdigit(static_cast<unsigned char>(c)) : std::isdigit(static_cast<unsigned char>(c)));
  if (!ok) Fail(where, "not a colour as 0xBBGGRR");
  uint64_t value = std::stoull(digits, nullptr, hex ? 16 : 10);
  if (value > 0xFFFFFFFFull) Fail(where, "not a colour as 0xBBGGRR");
  return static_cast<uint32_t>(value);
}

int32_t ParseLanguage(const std::string& text, const std::string& where) {
  // Digits are settled here and never compared with names, so "12" gets the range message.
  if (AllDigits(text)) return static_cast<int32_t>(ParseInteger(text, where, 0, 9));
  for (const calendar::LanguageMember& m : calendar::LanguageMembers)
    if (AsciiLower(std::string(m.Name)) == AsciiLower(text)) return m.Value;
  std::string names;
  for (const calendar::LanguageMember& m : calendar::LanguageMembers)
    names += (names.empty() ? "" : ", ") + std::string(m.Name);
  Fail(where, "not a language (0..9 or one of " + names + ")");
}

int32_t ParseWeekday(const std::string& text, const std::string& where) {
  if (AllDigits(text)) return static_cast<int32_t>(ParseInteger(text, where, 1, 7));
  std::string lower = AsciiLower(text);
  for (size_t i = 0; i < WeekdayNames.size(); ++i) {
    std::string name = AsciiLower(WeekdayNames[i]);
    // Takes the full name or its first three letters, in either case: "mon" matches at index 1 and
    // gives 2, while "tues" is refused.
    if (lower == name || lower == name.substr(0, 3)) return static_cast<int32_t>(i + 1);
  }
  Fail(where, "not a weekday (1..7 for Sunday..Saturday, or a name such as Monday or mon)");
}

MarkSpec ParseMark(const std::string& text, const std::string& where) {
  MarkSpec mark;
  size_t first = text.find(':');
  // Without a colon `first` is npos and substr takes the whole text, so a plain date works too.
  mark.date = ParseIsoDate(text.substr(0, first), where);
  if (first == std::string::npos) return mark;
  size_t second = text.find(':', first + 1);
  // Colours come as a pair: one colon or more than two is refused.
  if (second == std::string::npos || text.find(':', second + 1) != std::string::npos)
    Fail(where, "not a mark as YYYY-MM-DD or YYYY-MM-DD:FORE:BACK");
  mark.foreColor = ParseColor(text.substr(first + 1, second - first - 1), where);
  mark.backColor = ParseColor(text.substr(second + 1), where);
  return mark;
}

std::vector<MarkSpec> LastMarkOfEachDate(const std::vector<MarkSpec>& marks) {
  // Each mark of a date unmarks it first, so only the last of a date's marks counts, at its place in the order.
  std::set<std::tuple<int, int, int>> seen;
  std::vector<MarkSpec> kept;
  // Walking backwards meets a date's last mark first, and the set turns away the earlier ones.
  // Marks A1, B, A2 with A1 and A2 on one date are kept as A2, B and then reversed to B, A2.
  for (auto it = marks.rbegin(); it != marks.rend(); ++it)
    if (seen.insert({it->date.year, it->date.month, it->date.day}).second) kept.push_back(*it);
  std::reverse(kept.begin(), kept.end());
  // Counted after repeats are dropped, so marking one date many times does not use up the limit.
  if (kept.size() > static_cast<size_t>(INT16_MAX))
    throw UsageError("--mark: " + std::to_string(kept.size()) + " dates, more than the " + std::to_string(INT16_MAX) +
                     " a calendar can mark");
  return kept;
}

FormFileOption CheckedFormFile(const std::string& path, const std::string& where) {
  try {
    // Read and parsed at once, so a bad file is reported as a fault of its option; the parsed form
    // is kept beside the path.
    return FormFileOption{path,
                          std::make_shared<platform::StoredForm>(
                              platform::ParseFormFile(platform::ReadTextFile(path, platform::FormFileMaxBytes), path))};
  } catch (const Error& e) {
    Fail(where, e.what());
  }
}

std::string AsciiLower(std::string text) {
  // The cast matters for bytes above 127: std::tolower is undefined for negative values other than
  // EOF.
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

// Pads with zeros to the form ParseIsoDate reads, so year 100 is written as 0100.
std::string FormatIsoDate(const Date& date) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02d", date.year, date.month, date.day);
  return buffer;
}

}  // namespace qm::qmcal
