// Reading the options of the date picker, with the initial date made of the given parts and today's.
#include "apps/qmcal/PickOptions.h"

#include "apps/qmcal/Commands.h"
#include "apps/qmcal/Options.h"
#include "calendar/MonthMath.h"

namespace qm::qmcal {

constexpr OptionUsage PickOptionList[] = {
    {"calendar", nullptr, "accepted and ignored: the picker is always a calendar"},
    {"title", "TEXT", "the window's title (default: \"Pick a date\" in the calendar's language)"},
    {"text", "TEXT", "text above the calendar; \\n breaks a line, long lines wrap"},
    {"day", "N", "the initial day (default today's)"},
    {"month", "N", "the initial month (default today's)"},
    {"year", "N", "the initial year (default today's)"},
    {"date-format", "PATTERN",
     "strftime pattern of the printed date (default %Y-%m-%d), names in the locale in\n"
     "force, or with --language in that language's locale where the machine has one"},
    {"timeout", "SECONDS", "after this many seconds print the date shown and exit with status 5 (0: never)"},
    {"language", "N|NAME",
     "0..9 or English, Spanish, French, German, Swedish, Norwegian, Danish, Dutch,\nItalian, Portuguese "
     "(default: the locale's, LC_ALL, LC_TIME or LANG, else English)"},
    {"first-day", "N|NAME", "first column of the week, 1..7 (1 = Sunday) or a weekday's name (default: the locale's)"},
    {"mark", "YYYY-MM-DD[:FORE:BACK]", "a marked date in its colours (0xBBGGRR); repeatable"},
    {"form", "FILE", "take the calendar's settings from a stored form"},
    {"single-click", nullptr, "a single click on a day confirms it"},
    {"dpi", "N", "the screen's dots per inch (default: the display's)"},
    {"width", "PIXELS", "the dialog's width; the calendar grows with it"},
    {"height", "PIXELS", "the dialog's height; the calendar grows with it"},
    {"ok-label", "TEXT", "the OK button's label"},
    {"cancel-label", "TEXT", "the Cancel button's label"},
    {"extra-button", "TEXT", "another button: pressed, it prints its label and exits with status 1; repeatable"},
    {"window-icon", "FILE|NAME", "the window's icon: a picture file, or info, warning, question, error or an\nicon theme's name"},
    {"modal", nullptr, "modal to the window of --attach"},
    {"attach", "WINDOW", "the window (a number, 0x for hex) the dialog belongs to"},
};

constinit const CommandUsage PickUsage = {
    "pick", "[OPTIONS]", "a date picker in a window; prints the confirmed date (exit 0), 1 cancelled, 5 timed out",
    "Shows a calendar in a dialog; prints the confirmed date (double click, Return or OK) on standard output.\n"
    "Exit status: 0 a date was picked, 1 cancelled (Cancel, Escape, closing the window) or an extra button\n"
    "(its label printed), 5 timed out (the date shown printed), 2 bad options, 3 no display or another\n"
    "failure, 128 + the signal's number when ended by SIGINT or SIGTERM. PageUp and PageDown turn a month,\n"
    "with Shift a year; Home and End go to the month's first and last day; the mouse wheel over the\n"
    "calendar turns a month a notch.",
    PickOptionList};

namespace {

struct DateParts {
  std::optional<int16_t> day, month, year;
  std::string daySpelling;
};

// A window id as window systems print it: decimal, or hexadecimal after 0x.
uint64_t ParseWindowId(const std::string& text, const std::string& where) {
  const bool hex = text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X');
  const std::string digits = hex ? text.substr(2) : text;
  const char* allowed = hex ? "0123456789abcdefABCDEF" : "0123456789";
  if (digits.empty() || digits.size() > (hex ? 16u : 19u) || digits.find_first_not_of(allowed) != std::string::npos)
    throw UsageError(where + ": not a window id (a number, or hexadecimal after 0x)");
  return std::stoull(digits, nullptr, hex ? 16 : 10);
}

void ReadOption(const ParsedOption& o, PickOptions& pick, DateParts& parts) {
  const std::string where = o.Spelling();
  const std::string& v = o.value;
  if (o.name == "title") pick.title = v;
  else if (o.name == "text") pick.text = ResolveEscapes(v);
  else if (o.name == "day") {
    parts.day = static_cast<int16_t>(ParseInteger(v, where, 1, 31));
    parts.daySpelling = where;
  } else if (o.name == "month") parts.month = static_cast<int16_t>(ParseInteger(v, where, 1, 12));
  else if (o.name == "year") parts.year = static_cast<int16_t>(ParseInteger(v, where, calendar::MinYear, calendar::MaxYear));
  else if (o.name == "date-format") {
    try {
      pick.format = DateFormat::Parse(v);
    } catch (const DateFormatError& e) {
      throw UsageError(where + ": " + e.what());
    }
  } else if (o.name == "timeout") {
    const auto seconds = static_cast<int32_t>(ParseInteger(v, where, 0, 2000000));
    if (seconds > 0) pick.timeoutSeconds = seconds;
    else pick.timeoutSeconds.reset();
  }
  else if (o.name == "language") pick.language = ParseLanguage(v, where);
  else if (o.name == "first-day") pick.firstDay = ParseWeekday(v, where);
  else if (o.name == "mark") pick.marks.push_back(ParseMark(v, where));
  else if (o.name == "form") pick.formFile = CheckedFormFile(v, where);
  else if (o.name == "dpi") pick.dpi = static_cast<int32_t>(ParseInteger(v, where, 48, 960));
  else if (o.name == "help") pick.help = true;
  else if (o.name == "single-click") pick.singleClick = true;
  else if (o.name == "width") pick.width = static_cast<int32_t>(ParseInteger(v, where, 0, 32767));
  else if (o.name == "height") pick.height = static_cast<int32_t>(ParseInteger(v, where, 0, 32767));
  else if (o.name == "ok-label") pick.okLabel = v;
  else if (o.name == "cancel-label") pick.cancelLabel = v;
  else if (o.name == "extra-button") pick.extraButtons.push_back(v);
  else if (o.name == "window-icon") pick.windowIcon = v;
  else if (o.name == "modal") pick.modal = true;
  else if (o.name == "attach") pick.attach = ParseWindowId(v, where);
}

}  // namespace

std::string ResolveEscapes(const std::string& text) {
  std::string out;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\\' || i + 1 >= text.size()) {
      out += text[i];
      continue;
    }
    const char c = text[++i];
    if (c >= '0' && c <= '7') {
      int value = 0;
      for (int digits = 0; digits < 3 && i < text.size() && text[i] >= '0' && text[i] <= '7'; ++digits, ++i)
        value = value * 8 + (text[i] - '0');
      --i;
      out += static_cast<char>(value & 0xFF);
      continue;
    }
    switch (c) {
      case 'n': out += '\n'; break;
      case 't': out += '\t'; break;
      case 'r': out += '\r'; break;
      case 'b': out += '\b'; break;
      case 'f': out += '\f'; break;
      case 'v': out += '\v'; break;
      default: out += c; break;
    }
  }
  return out;
}

PickOptions ParsePickOptions(const std::vector<std::string>& args, const Date& today) {
  ParsedArgs parsed = ParseArgs(args, OptionSpecs(PickUsage));
  if (!parsed.positional.empty()) throw UsageError("unexpected argument \"" + parsed.positional[0] + "\"");
  PickOptions pick;
  DateParts parts;
  for (const ParsedOption& o : parsed.options) ReadOption(o, pick, parts);
  if (pick.help) return pick;
  pick.marks = LastMarkOfEachDate(pick.marks);
  pick.date.month = parts.month.value_or(today.month);
  pick.date.year = parts.year.value_or(today.year);
  const int16_t length = calendar::DaysInMonth(pick.date.month, pick.date.year);
  if (parts.day && *parts.day > length)
    throw UsageError(parts.daySpelling + ": " + FormatIsoDate(Date{1, pick.date.month, pick.date.year}).substr(0, 7) +
                     " has days 1.." + std::to_string(length));
  // Today's day stands in only where the chosen month has it: the 31st picks the month's last day.
  pick.date.day = parts.day ? *parts.day : std::min(today.day, length);
  return pick;
}

}  // namespace qm::qmcal
