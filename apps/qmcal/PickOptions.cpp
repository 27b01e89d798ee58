// Reading the options of the date picker, with the initial date made of the given parts and today's.
#include "apps/qmcal/PickOptions.h"

#include "apps/qmcal/Commands.h"
#include "apps/qmcal/Options.h"
#include "calendar/MonthMath.h"

namespace qm::qmcal {

// The table feeds both sides of the command. OptionSpecs turns its entries into what ParseArgs
// accepts, and FormatHelp lists them in this order with --help added last. ReadOption tells the
// options apart by the same names, so a new entry needs a branch there too, or its value is parsed
// and then dropped.
constexpr OptionUsage PickOptionList[] = {
    {"title", "TEXT", "the window's title"},
    {"text", "TEXT", "a line above the calendar"},
    {"day", "N", "the initial day (default today's)"},
    {"month", "N", "the initial month (default today's)"},
    {"year", "N", "the initial year (default today's)"},
    {"date-format", "PATTERN", "strftime pattern of the printed date (default %Y-%m-%d); date conversions only"},
    {"timeout", "SECONDS", "give up after this many seconds (exit status 5)"},
    {"language", "N|NAME",
     "0..9 or English, Spanish, French, German, Swedish, Norwegian, Danish, Dutch,\nItalian, Portuguese"},
    {"first-day", "N|NAME", "first column of the week, 1..7 (1 = Sunday) or a weekday's name"},
    {"mark", "YYYY-MM-DD[:FORE:BACK]", "a marked date in its colours (0xBBGGRR); repeatable"},
    {"form", "FILE", "take the calendar's settings from a stored form"},
    {"single-click", nullptr, "a single click on a day confirms it"},
    {"dpi", "N", "the screen's dots per inch (default: the display's)"},
};

constinit const CommandUsage PickUsage = {
    "pick", "[OPTIONS]", "a date picker in a window; prints the confirmed date (exit 0), 1 cancelled, 5 timed out",
    "Shows a calendar in a dialog; prints the confirmed date (double click, Return or OK) on standard output.\n"
    "Exit status: 0 a date was picked, 1 cancelled (Cancel, Escape, closing the window), 5 timed out,\n"
    "2 bad options, 3 no display or another failure.",
    PickOptionList};

namespace {

// Keeps the given date parts aside while the options are read. They may come in any order, so a
// day can be checked against its month only after the last option; daySpelling lets that late
// error still name the option.
struct DateParts {
  std::optional<int16_t> day, month, year;
  std::string daySpelling;
};

// A repeated option overwrites its earlier value, except --mark, which adds to the list. The
// narrowing casts lose nothing because ParseInteger has already enforced the range.
void ReadOption(const ParsedOption& o, PickOptions& pick, DateParts& parts) {
  const std::string where = o.Spelling();
  const std::string& v = o.value;
  if (o.name == "title") pick.title = v;
  else if (o.name == "text") pick.text = v;
  else if (o.name == "day") {
    parts.day = static_cast<int16_t>(ParseInteger(v, where, 1, 31));
    parts.daySpelling = where;
  } else if (o.name == "month") parts.month = static_cast<int16_t>(ParseInteger(v, where, 1, 12));
  else if (o.name == "year") parts.year = static_cast<int16_t>(ParseInteger(v, where, calendar::MinYear, calendar::MaxYear));
  else if (o.name == "date-format") {
    // A DateFormatError is turned into a UsageError so that the message names the option, as with
    // the other values.
    try {
      pick.format = DateFormat::Parse(v);
    } catch (const DateFormatError& e) {
      throw UsageError(where + ": " + e.what());
    }
  } else if (o.name == "timeout") pick.timeoutSeconds = static_cast<int32_t>(ParseInteger(v, where, 1, 2000000));
  else if (o.name == "language") pick.language = ParseLanguage(v, where);
  else if (o.name == "first-day") pick.firstDay = ParseWeekday(v, where);
  else if (o.name == "mark") pick.marks.push_back(ParseMark(v, where));
  else if (o.name == "form") pick.formFile = CheckedFormFile(v, where);
  else if (o.name == "dpi") pick.dpi = static_cast<int32_t>(ParseInteger(v, where, 48, 960));
  else if (o.name == "help") pick.help = true;
  else if (o.name == "single-click") pick.singleClick = true;
}

}  // namespace

PickOptions ParsePickOptions(const std::vector<std::string>& args, const Date& today) {
  ParsedArgs parsed = ParseArgs(args, OptionSpecs(PickUsage));
  if (!parsed.positional.empty()) throw UsageError("unexpected argument \"" + parsed.positional[0] + "\"");
  PickOptions pick;
  DateParts parts;
  for (const ParsedOption& o : parsed.options) ReadOption(o, pick, parts);
  // Help returns before the date is completed, so pick.date still holds its defaults here and a
  // day that doesn't fit its month is not reported.
  if (pick.help) return pick;
  pick.date.month = parts.month.value_or(today.month);
  pick.date.year = parts.year.value_or(today.year);
  // The length belongs to the chosen month and year, not to today's. With today 2024-03-31 and
  // only --month=2 given, length is 29 and the date becomes 2024-02-29, while an explicit --day=30
  // throws.
  const int16_t length = calendar::DaysInMonth(pick.date.month, pick.date.year);
  if (parts.day && *parts.day > length)
    throw UsageError(parts.daySpelling + ": " + FormatIsoDate(Date{1, pick.date.month, pick.date.year}).substr(0, 7) +
                     " has days 1.." + std::to_string(length));
  // Today's day stands in only where the chosen month has it: the 31st picks the month's last day.
  pick.date.day = parts.day ? *parts.day : std::min(today.day, length);
  return pick;
}

}  // namespace qm::qmcal
