// Fuzz target of qmcal's parsers: host script lines, pick's options and --date-format patterns; every input gives a
// result or the parser's own error, and an accepted pattern formats its conversions as the C library would. The script
// lines then run in a headless host, where only the control's own errors may end a command.

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <sstream>
#include <string>
#include <vector>

#include "apps/qmcal/DateFormat.h"
#include "apps/qmcal/HostScript.h"
#include "apps/qmcal/HostSession.h"
#include "apps/qmcal/HostVerbs.h"
#include "apps/qmcal/Options.h"
#include "apps/qmcal/PickOptions.h"
#include "fuzz/support/FuzzCheck.h"
#include "fuzz/support/FuzzFolder.h"
#include "fuzz/support/FuzzInput.h"

namespace qm::fuzz {
namespace {

using qm::qmcal::Date;

bool In(const char* set, char c) { return c != 0 && std::strchr(set, c) != nullptr; }

// Whether a conversion starting at pattern[i] (just after its %) is one of the C library's: flags, a width of at
// most three digits, E or O where the library defines them, then a conversion it knows. Moves i to its last byte.
bool IsStrftimeConversion(const std::string& pattern, size_t& i) {
  while (i < pattern.size() && In("_-0^#", pattern[i])) ++i;
  size_t digits = 0;
  while (i < pattern.size() && pattern[i] >= '0' && pattern[i] <= '9') ++i, ++digits;
  if (digits > 3 || i >= pattern.size()) return false;
  const char modifier = pattern[i] == 'E' || pattern[i] == 'O' ? pattern[i++] : 0;
  if (i >= pattern.size()) return false;
  const char c = pattern[i];
  if (modifier == 'E') return In("cCxXyY", c);
  if (modifier == 'O') return In("bBhdeHImMSuUVwWy", c);
  return In("aAbBcCdDeFgGhHIjklmMnpPrRsStTuUVwWxXyYzZ%", c);
}

// Days since 1 January 1970 of a Gregorian date.
int64_t DaysFromCivil(int64_t y, int64_t m, int64_t d) {
  y -= m <= 2;
  const int64_t era = (y >= 0 ? y : y - 399) / 400;
  const int64_t yoe = y - era * 400;
  const int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  return era * 146097 + yoe * 365 + yoe / 4 - yoe / 100 + doy - 719468;
}

std::string CFormat(const std::string& pattern, int day, int month, int year) {
  std::tm tm{};
  tm.tm_mday = day;
  tm.tm_mon = month - 1;
  tm.tm_year = year - 1900;
  tm.tm_isdst = -1;
  // Local midnight: the zone's offset and name of that moment, for %z, %Z and %s.
  std::tm zoned = tm;
  if (std::mktime(&zoned) != static_cast<std::time_t>(-1)) {
    tm.tm_isdst = zoned.tm_isdst;
    tm.tm_gmtoff = zoned.tm_gmtoff;
    tm.tm_zone = zoned.tm_zone;
  }
  const int64_t days = DaysFromCivil(year, month, day);
  tm.tm_wday = static_cast<int>(((days % 7) + 11) % 7);  // 1 January 1970 was a Thursday
  tm.tm_yday = static_cast<int>(days - DaysFromCivil(year, 1, 1));
  // Room for every conversion at its widest: a width of 999.
  std::vector<char> buffer(pattern.size() * 1000 + 256);
  size_t n = std::strftime(buffer.data(), buffer.size(), pattern.c_str(), &tm);
  return std::string(buffer.data(), n);
}

// Whether the % at pattern[i] starts a width of more than three digits, which a pattern may not hold.
bool HasOverlongWidth(const std::string& pattern, size_t i) {
  ++i;
  while (i < pattern.size() && In("_-0^#", pattern[i])) ++i;
  size_t digits = 0;
  while (i < pattern.size() && pattern[i] >= '0' && pattern[i] <= '9') ++i, ++digits;
  return digits > 3;
}

// A pattern: refused only for a width past three digits; each conversion of the C library's formats as strftime
// in the C locale, and what is no conversion is printed as written.
void CheckPattern(const std::string& pattern, FuzzInput& in) {
  // Years 1000..9999: below them the C library pads the century its own way (year 1's %C is "0", where the
  // pattern's rule of two digits gives "00").
  const int year = 1000 + static_cast<int>(in.Below(9000));
  const int month = 1 + in.SmallBelow(12);
  const int day = 1 + in.SmallBelow(28);
  bool refusable = false;
  std::string theirs;
  for (size_t i = 0; i < pattern.size(); ++i) {
    if (pattern[i] != '%') {
      theirs += pattern[i];
      continue;
    }
    refusable = refusable || HasOverlongWidth(pattern, i);
    size_t last = i + 1;
    if (!IsStrftimeConversion(pattern, last)) {
      theirs += '%';
      continue;
    }
    theirs += CFormat(pattern.substr(i, last - i + 1), day, month, year);
    i = last;
  }
  try {
    qm::qmcal::DateFormat format = qm::qmcal::DateFormat::Parse(pattern);
    FuzzCheck(!refusable, "the pattern \"" + pattern + "\" was accepted with a width past three digits");
    const std::string ours = format.Format(
        {static_cast<int16_t>(day), static_cast<int16_t>(month), static_cast<int16_t>(year)});
    FuzzCheck(ours == theirs, "\"" + pattern + "\" gave \"" + ours + "\", the C library \"" + theirs + "\"");
  } catch (const qm::qmcal::DateFormatError& e) {
    FuzzCheck(refusable || pattern.find('\0') != std::string::npos, std::string("a pattern refused: ") + e.what());
  }
}

void CheckScriptLine(const std::string& line) {
  try {
    if (qm::qmcal::IsSkippedLine(line)) return;
    std::vector<qm::qmcal::Token> tokens = qm::qmcal::Tokenize(line);
    qm::qmcal::HostCommand command = qm::qmcal::ParseHostCommand(tokens);
    // A value the host prints reads back as the same value; bytes that are no printable ASCII are printed as
    // their replacement character, so only printable lines are held to it.
    const bool printable = std::all_of(line.begin(), line.end(), [](char c) { return c >= 0x20 && c < 0x7f; });
    if (!printable) return;
    for (const platform::Variant& v : command.values) {
      const std::string printed = qm::qmcal::FormatScriptValue(v);
      if (printed.empty() || printed.front() != '"') continue;
      std::vector<qm::qmcal::Token> again = qm::qmcal::Tokenize(printed);
      FuzzCheck(again.size() == 1,
                "the printed text " + printed + " reads as " + std::to_string(again.size()) + " words");
      FuzzCheck(qm::qmcal::ParseScriptValue(again[0]).Equals(v), "the printed text " + printed + " reads back changed");
    }
  } catch (const qm::qmcal::ScriptError& e) {
    FuzzCheck(std::strlen(e.what()) > 0, "a script error has no message");
  }
}

void CheckPickOptions(const std::vector<std::string>& args) {
  try {
    qm::qmcal::PickOptions options = qm::qmcal::ParsePickOptions(args, Date{15, 3, 2001});
    const Date& d = options.date;
    FuzzCheck(d.year >= 1 && d.year <= 9999 && d.month >= 1 && d.month <= 12 && d.day >= 1 && d.day <= 31,
              "pick accepted the date " + std::to_string(d.day) + "." + std::to_string(d.month) + "." +
                  std::to_string(d.year));
    if (options.language) FuzzCheck(*options.language >= 0 && *options.language <= 9, "a language out of range");
    if (options.firstDay) FuzzCheck(*options.firstDay >= 1 && *options.firstDay <= 7, "a first day out of range");
  } catch (const qm::qmcal::UsageError& e) {
    FuzzCheck(std::strlen(e.what()) > 0, "a usage error has no message");
  } catch (const qm::qmcal::DateFormatError& e) {
    FuzzFail(std::string("a pattern's error left pick's parser unnamed: ") + e.what());
  }
}

// A folder of this process for the files the host's commands write and read, removed at exit.
const std::string& Folder() { return FuzzFolder("host"); }

// The most virtual time one tick line runs here: a day of an open list's scrolling is minutes of work and finds
// nothing a minute does not.
constexpr double MaxTickMs = 60000;

// The line the host runs for a parsed command: files go to one of three names in the fuzz folder (so that a load
// may find what a save wrote), and long ticks are shortened; anything else runs as it was written.
std::string HostLine(const std::string& line, const qm::qmcal::HostCommand& command) {
  const std::string verb = command.verb->name;
  if (command.verb->writesOrReadsFiles) {
    const size_t which = std::hash<std::string>{}(command.name) % 3;
    std::string file = Folder() + "/f" + std::to_string(which) + (verb == "snapshot" ? ".png" : ".json");
    return verb + (command.screen ? " --screen " : " ") + file;
  }
  if (verb == "tick" && command.numbers.at(0) > MaxTickMs)
    return "tick " + std::to_string(static_cast<int64_t>(MaxTickMs));
  return line;
}

// Runs the lines in a fresh headless host: each runs as a command exactly when it parsed as one, and nothing but
// the control's own errors (printed by the host) leaves a command.
void RunInHost(const std::vector<std::string>& lines) {
  std::ostringstream out;
  qm::qmcal::HostSession session(out, 96);
  int number = 0;
  for (const std::string& line : lines) {
    ++number;
    std::string run = line;
    bool parses = true;
    try {
      if (!qm::qmcal::IsSkippedLine(line)) run = HostLine(line, qm::qmcal::ParseHostCommand(qm::qmcal::Tokenize(line)));
    } catch (const qm::qmcal::ScriptError&) {
      parses = false;
    }
    try {
      FuzzCheck(session.RunLine(run, number) == parses, "the host and the parser disagree on the line " + line);
    } catch (const std::exception& e) {
      FuzzFail("the line " + line + " threw out of the host: " + e.what());
    }
  }
}

std::vector<std::string> SplitAt(const std::string& text, char separator) {
  std::vector<std::string> parts(1);
  for (char c : text) {
    if (c == separator) parts.emplace_back();
    else parts.back() += c;
  }
  return parts;
}

// Pick's words: option names mostly from the table, values from the input.
std::vector<std::string> PickArguments(FuzzInput& in) {
  static const char* const names[] = {"--title",       "--text",         "--day",      "--month",     "--year",
                                      "--date-format", "--timeout",      "--language", "--first-day", "--mark",
                                      "--form",        "--single-click", "--dpi",      "--help",      "-h",
                                      "--day=31",      "--month=2"};
  std::vector<std::string> args;
  while (!in.Empty() && args.size() < 12) {
    if (in.SmallBelow(4) != 0) args.emplace_back(names[in.SmallBelow(sizeof names / sizeof names[0])]);
    args.push_back(in.Text(24));
  }
  return args;
}

}  // namespace
}  // namespace qm::fuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace qm::fuzz;
  FuzzInput in(data, size);
  switch (in.SmallBelow(4)) {
    case 0: {
      const std::vector<std::string> lines = SplitAt(in.Rest(), '\n');
      for (const std::string& line : lines) CheckScriptLine(line);
      RunInHost(lines);
      break;
    }
    case 1: CheckPickOptions(SplitAt(in.Rest(), '\0')); break;
    case 2: CheckPickOptions(PickArguments(in)); break;
    default: {
      std::string pattern = in.Text(40);
      std::erase(pattern, '\0');  // a command line's words hold no NUL
      CheckPattern(pattern, in);
      CheckPickOptions({"--date-format", pattern});
      break;
    }
  }
  return 0;
}
