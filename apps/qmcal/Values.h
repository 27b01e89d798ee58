// Values on the command line: whole numbers, ISO dates, colours, languages, weekdays and marked dates.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace qm::platform {
struct StoredForm;
}  // namespace qm::platform

namespace qm::qmcal {

struct Date {
  int16_t day = 1, month = 1, year = 2000;
  bool operator==(const Date&) const = default;
};

struct MarkSpec {
  Date date;
  uint32_t foreColor = 0x000000;  // 0x00BBGGRR: black numbers
  uint32_t backColor = 0x00FFFF;  // on yellow cells
};

// Every parser throws UsageError "WHERE: reason", WHERE being the option as the user wrote it.

// A decimal whole number from min to max, read as strtol reads one: leading blanks and a sign allowed.
int64_t ParseInteger(const std::string& text, const std::string& where, int64_t min, int64_t max);
// YYYY-MM-DD, a date the calendar holds (years 100..9999).
Date ParseIsoDate(const std::string& text, const std::string& where);
// 0xBBGGRR in hex (or a decimal number), any 32-bit colour.
uint32_t ParseColor(const std::string& text, const std::string& where);
// 0..9 or a language's name (English, German, ...; any case).
int32_t ParseLanguage(const std::string& text, const std::string& where);
// 1..7 (1 = Sunday) or a weekday's name or its first three letters (Monday, mon; any case).
int32_t ParseWeekday(const std::string& text, const std::string& where);
// YYYY-MM-DD[:FORE:BACK], colours as ParseColor reads them.
MarkSpec ParseMark(const std::string& text, const std::string& where);
// The marks as the calendar ends up with them: a date marked again takes its last colours, in the place of its
// last mark. More dates than the calendar holds (32767) throw UsageError.
std::vector<MarkSpec> LastMarkOfEachDate(const std::vector<MarkSpec>& marks);

// A stored form named by an option, read and parsed once while the options are checked; its controls are made
// later from `parsed`, which the one load that makes them takes over (moves from).
struct FormFileOption {
  std::string path;  // empty: no form named
  std::shared_ptr<platform::StoredForm> parsed;
  bool Empty() const { return path.empty(); }
};
// Reads and parses the file; a file that cannot be read or is no form file throws UsageError.
FormFileOption CheckedFormFile(const std::string& path, const std::string& where);

// The text with its ASCII letters in lower case, for words read in any case.
std::string AsciiLower(std::string text);

// The date as YYYY-MM-DD.
std::string FormatIsoDate(const Date& date);

}  // namespace qm::qmcal
