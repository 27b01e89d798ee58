// Reading the options of the date picker, with the initial date made of the given parts and today's.
#include "apps/qmcal/PickOptions.h"

#include <algorithm>

#include "apps/qmcal/Commands.h"
#include "apps/qmcal/Options.h"
#include "apps/qmcal/Report.h"
#include "calendar/MonthMath.h"

namespace qm::qmcal {

namespace {

// The parts of the initial date wait here because options can come in any order, and a day can be
// checked only once its month and year are both settled. Each stays empty until its option is
// read, which tells a given part from one to take from today. The spelling is kept for an error
// raised after the options have been read, and the flag is needed because the format in
// PickOptions always holds a default.
struct DateParts {
  std::optional<int16_t> day, month, year;
  std::string daySpelling;
  bool formatGiven = false;
};

// A window id as window systems print it: decimal, or hexadecimal after 0x.
uint64_t ParseWindowId(const std::string& text, const std::string& where) {
  // A bare "0x" has no digits after the prefix, so it counts as decimal and is then refused for
  // its x.
  const bool hex = text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X');
  const std::string digits = hex ? text.substr(2) : text;
  const char* allowed = hex ? "0123456789abcdefABCDEF" : "0123456789";
  // The lengths keep std::stoull within 64 bits: 16 hexadecimal digits fill them exactly, and 19
  // decimal digits reach at most 9999999999999999999, below the limit of 18446744073709551615. A
  // decimal number of 20 digits is refused even where it would fit. The search for other
  // characters also refuses signs, leading spaces and trailing text, which std::stoull would let
  // through.
  if (digits.empty() || digits.size() > (hex ? 16u : 19u) || digits.find_first_not_of(allowed) != std::string::npos)
    throw UsageError(where + ": not a window id (a number, or hexadecimal after 0x)");
  return std::stoull(digits, nullptr, hex ? 16 : 10);
}

// What the options build: the picker's settings and the parts of its initial date, completed after all are read.
struct PickReading {
  PickOptions pick;
  DateParts parts;
};

using Option = const ParsedOption&;

// Zero is accepted and equals the default, so --width=0 asks for the natural size.
int32_t Pixels(Option o) { return static_cast<int32_t>(ParseInteger(o.value, o.Spelling(), 0, 32767)); }
// Zero is a real position here, the left or top edge, which is why posX and posY are optionals and
// not plain numbers.
int32_t Position(Option o) { return static_cast<int32_t>(ParseInteger(o.value, o.Spelling(), -32767, 32767)); }
void Ignored(PickReading&, Option) {}
void Help(PickReading& r, Option) { r.pick.help = true; }

// Each row joins an option's usage to the function that stores its value, so the help and the
// reading cannot drift apart. The functions capture nothing and work on the PickReading passed in.
// A row checks its own value only; whatever depends on two options belongs in ParsePickOptions,
// after all rows have run.
constexpr OptionRow<PickReading> PickOptionRows[] = {
    {{"calendar", nullptr,
      "the toolkit picker's command line: the default output is the locale's %x as it\n"
      "prints it, and arguments that are no option are ignored"},
     [](PickReading& r, Option) { r.pick.toolkitCommandLine = true; }},
    {{"title", "TEXT", "the window's title (default: \"Pick a date\" in the calendar's language)"},
     [](PickReading& r, Option o) { r.pick.title = ValidUtf8(o.value); }},
    {{"text", "TEXT", "text above the calendar; \\n breaks a line, long lines wrap"},
     [](PickReading& r, Option o) { r.pick.text = ValidUtf8(ResolveEscapes(o.value)); }},
    {{"day", "N", "the initial day (default today's)"},
     [](PickReading& r, Option o) {
       // 31 is only the outer bound, as the month may still be unknown; ParsePickOptions compares
       // the day with the month's real length.
       r.parts.day = static_cast<int16_t>(ParseInteger(o.value, o.Spelling(), 1, 31));
       r.parts.daySpelling = o.Spelling();
     }},
    {{"month", "N", "the initial month (default today's)"},
     [](PickReading& r, Option o) {
       r.parts.month = static_cast<int16_t>(ParseInteger(o.value, o.Spelling(), 1, 12));
     }},
    {{"year", "N", "the initial year (default today's)"},
     [](PickReading& r, Option o) {
       r.parts.year = static_cast<int16_t>(ParseInteger(o.value, o.Spelling(), calendar::MinYear, calendar::MaxYear));
     }},
    {{"date-format", "PATTERN",
      "strftime pattern of the printed date (default %Y-%m-%d; %x with --calendar), names in\n"
      "the locale in force, or with --language in that language's locale where the machine has one;\n"
      "what is no conversion is printed as written"},
     [](PickReading& r, Option o) {
       // The flag is set only after the pattern has parsed, and it keeps --calendar from putting
       // %x in the pattern's place. A bad pattern leaves as a UsageError that names the option,
       // like every other bad value.
       try {
         r.pick.format = DateFormat::Parse(o.value);
         r.parts.formatGiven = true;
       } catch (const DateFormatError& e) {
         throw UsageError(o.Spelling() + ": " + e.what());
       }
     }},
    {{"timeout", "SECONDS", "after this many seconds print the date shown and exit with status 5 (0 or less: never)"},
     [](PickReading& r, Option o) {
       // A negative time is none, as the toolkit picker takes it.
       const auto seconds = static_cast<int32_t>(ParseInteger(o.value, o.Spelling(), -2000000000, 2000000));
       // Zero or less clears the field instead of leaving it alone, so a time stored by an earlier
       // --timeout does not survive a later --timeout=0.
       if (seconds > 0) r.pick.timeoutSeconds = seconds;
       else r.pick.timeoutSeconds.reset();
     }},
    {{"language", "N|NAME",
      "0..9 or English, Spanish, French, German, Swedish, Norwegian, Danish, Dutch,\nItalian, Portuguese "
      "(default: the locale's, LC_ALL, LC_TIME or LANG, else English)"},
     [](PickReading& r, Option o) { r.pick.language = ParseLanguage(o.value, o.Spelling()); }},
    {{"first-day", "N|NAME", "first column of the week, 1..7 (1 = Sunday) or a weekday's name (default: the locale's)"},
     [](PickReading& r, Option o) { r.pick.firstDay = ParseWeekday(o.value, o.Spelling()); }},
    {{"mark", "YYYY-MM-DD[:FORE:BACK]", "a marked date in its colours (0xBBGGRR); repeatable"},
     [](PickReading& r, Option o) { r.pick.marks.push_back(ParseMark(o.value, o.Spelling())); }},
    {{"form", "FILE", "take the calendar's settings from a stored form"},
     [](PickReading& r, Option o) { r.pick.formFile = CheckedFormFile(o.value, o.Spelling()); }},
    {{"single-click", nullptr, "a single click on a day confirms it"},
     [](PickReading& r, Option) { r.pick.singleClick = true; }},
    {{"dpi", "N", "the screen's dots per inch (default: the desktop's, or the display's up to 192)"},
     [](PickReading& r, Option o) { r.pick.dpi = static_cast<int32_t>(ParseInteger(o.value, o.Spelling(), 48, 960)); }},
    {{"width", "PIXELS", "the dialog's width; the calendar grows with it"},
     [](PickReading& r, Option o) { r.pick.width = Pixels(o); }},
    {{"height", "PIXELS", "the dialog's height; the calendar grows with it"},
     [](PickReading& r, Option o) { r.pick.height = Pixels(o); }},
    {{"ok-label", "TEXT", "the OK button's label"},
     [](PickReading& r, Option o) { r.pick.okLabel = ValidUtf8(o.value); }},
    {{"cancel-label", "TEXT", "the Cancel button's label"},
     [](PickReading& r, Option o) { r.pick.cancelLabel = ValidUtf8(o.value); }},
    {{"extra-button", "TEXT", "another button: pressed, it prints its label and exits with status 1; repeatable"},
     [](PickReading& r, Option o) { r.pick.extraButtons.push_back(o.value); }},
    {{"window-icon", "FILE|NAME",
      "the window's icon: a picture file, or info, warning, question, error or an\nicon theme's name"},
     [](PickReading& r, Option o) { r.pick.windowIcon = o.value; }},
    {{"modal", nullptr, "modal to the window of --attach"}, [](PickReading& r, Option) { r.pick.modal = true; }},
    {{"attach", "WINDOW", "the window (a number, 0x for hex) the dialog belongs to"},
     [](PickReading& r, Option o) { r.pick.attach = ParseWindowId(o.value, o.Spelling()); }},
    {{"no-markup", nullptr, "the text shown as written, tags and all"},
     [](PickReading& r, Option) { r.pick.noMarkup = true; }},
    {{"icon-name", "NAME", "accepted and ignored (the toolkit picker's icon of message dialogs)"}, Ignored},
    // yad's placement and calendar options.
    {{"center", nullptr, "the dialog in the middle of the screen"},
     [](PickReading& r, Option) { r.pick.center = true; }},
    {{"posx", "PIXELS", "the dialog's left edge (negative: its right edge from the screen's right)"},
     [](PickReading& r, Option o) { r.pick.posX = Position(o); }},
    {{"posy", "PIXELS", "the dialog's top edge (negative: its bottom edge from the screen's bottom)"},
     [](PickReading& r, Option o) { r.pick.posY = Position(o); }},
    {{"no-buttons", nullptr, "no buttons: Return or a double click confirms, Escape cancels"},
     [](PickReading& r, Option) { r.pick.noButtons = true; }},
    {{"undecorated", nullptr, "the window without the window manager's frame"},
     [](PickReading& r, Option) { r.pick.undecorated = true; }},
    {{"on-top", nullptr, "the window above the others"}, [](PickReading& r, Option) { r.pick.onTop = true; }},
    {{"show-weeks", nullptr, "the weeks' numbers beside the days"},
     [](PickReading& r, Option) { r.pick.showWeeks = true; }},
    // GTK's general options, which scripts for the toolkit picker pass.
    {{"display", "DISPLAY", "the X display to use (default $DISPLAY)"},
     [](PickReading& r, Option o) { r.pick.display = o.value; }},
    {{"class", "CLASS", "the window's class, as window rules and xdotool search --class see it"},
     [](PickReading& r, Option o) { r.pick.className = o.value; }},
    {{"name", "NAME", "the window's instance name, as window rules see it"},
     [](PickReading& r, Option o) { r.pick.instanceName = o.value; }},
    {{"gtk-module", "MODULES", "accepted and ignored (GTK)"}, Ignored},
    {{"g-fatal-warnings", nullptr, "accepted and ignored (GTK)"}, Ignored},
    {{"gdk-debug", "FLAGS", "accepted and ignored (GTK)"}, Ignored},
    {{"gdk-no-debug", "FLAGS", "accepted and ignored (GTK)"}, Ignored},
    {{"gtk-debug", "FLAGS", "accepted and ignored (GTK)"}, Ignored},
    {{"gtk-no-debug", "FLAGS", "accepted and ignored (GTK)"}, Ignored},
    {{"sync", nullptr, "accepted and ignored (GTK)"}, Ignored},
    {{"h", nullptr, "prints this help, as -?, --help-all, --help-general and --help-calendar do"}, Help},
    {{"help-all", nullptr, "prints this help"}, Help},
    {{"help-general", nullptr, "prints this help"}, Help},
    {{"help-calendar", nullptr, "prints this help"}, Help},
};

// Built at compile time from the rows, since PickUsage is constinit and accepts only constant
// values.
constexpr auto PickOptionList = UsagesOf(PickOptionRows);

}  // namespace

// constinit makes the compiler refuse any initialisation at run time, so code running before main
// also finds this filled in.
constinit const CommandUsage PickUsage = {
    "pick", "[OPTIONS]",
    "a date picker in a window; prints the confirmed date (exit 0), 1 cancelled, 5 timed out;\n"
    "      qmcal --calendar [OPTIONS], or a link named zenity or yad, takes the toolkit picker's command line",
    "Shows a calendar in a dialog; prints the confirmed date (double click, Return or OK) on standard output.\n"
    "Exit status: 0 a date was picked, 1 cancelled (Cancel, Escape, closing the window) or an extra button\n"
    "(its label printed), 5 timed out (the date shown printed), 2 bad options, 3 no display, the display's\n"
    "connection lost, standard output that cannot be written (the date is then not printed: never 0 or 5)\n"
    "or another failure, 128 + the signal's number when ended by SIGINT or SIGTERM. PageUp and PageDown turn a month,\n"
    "with Shift a year; Home and End go to the month's first and last day; the mouse wheel over the\n"
    "calendar turns a month a notch.",
    PickOptionList};

// One pass from left to right, and what it writes is never read again: two backslashes and an n
// become one backslash and an n, not a line break.
std::string ResolveEscapes(const std::string& text) {
  std::string out;
  for (size_t i = 0; i < text.size(); ++i) {
    // A backslash that ends the text has nothing to escape and is kept as it is.
    if (text[i] != '\\' || i + 1 >= text.size()) {
      out += text[i];
      continue;
    }
    const char c = text[++i];
    if (c >= '0' && c <= '7') {
      // Up to three octal digits are read, starting with the one already in c: \101 runs through
      // 1, 8 and 65, an A. A fourth digit, or an 8 or 9, is ordinary text again.
      int value = 0;
      for (int digits = 0; digits < 3 && i < text.size() && text[i] >= '0' && text[i] <= '7'; ++digits, ++i)
        value = value * 8 + (text[i] - '0');
      // The digit loop stops one past the last digit and the outer loop adds one more, so without
      // this step the character after the escape would be lost.
      --i;
      // Three digits reach 511, so only the low eight bits are kept: \400 is 256 and gives a zero
      // byte. Such bytes need not form UTF-8, which is why the --text row calls ValidUtf8 on the
      // result and not on the raw value.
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

// Works in two stages: the rows first store each value by itself, then the defaults and checks
// that depend on several options follow, so the order on the command line does not matter to them.
PickOptions ParsePickOptions(const std::vector<std::string>& args, const Date& today) {
  // -? is the toolkit's other spelling of -h (a shell pattern, so not one to complete or list).
  std::vector<std::string> spelled = args;
  // The rewriting stops at the first "--", so a "-?" after it stays as typed.
  const auto end = std::find(spelled.begin(), spelled.end(), "--");
  std::replace(spelled.begin(), end, std::string("-?"), std::string("-h"));
  ParsedArgs parsed = ParseArgs(spelled, OptionSpecs(PickUsage));
  PickReading reading;
  ApplyOptions(parsed.options, PickOptionRows, reading, reading.pick.help);
  PickOptions& pick = reading.pick;
  const DateParts& parts = reading.parts;
  // Help returns before the checks below, so a stray argument or an impossible day does not keep
  // it from being shown. The date is not filled in then and must not be used.
  if (pick.help) return pick;
  // This has to wait until all options are applied, because --calendar may stand after the stray
  // argument it excuses.
  if (!parsed.positional.empty() && !pick.toolkitCommandLine)
    throw UsageError("unexpected argument \"" + parsed.positional[0] + "\"");
  if (pick.toolkitCommandLine && !parts.formatGiven) pick.format = DateFormat::Parse("%x");
  pick.marks = LastMarkOfEachDate(pick.marks);
  // Month and year must be settled before the day, whose limit comes from them.
  pick.date.month = parts.month.value_or(today.month);
  pick.date.year = parts.year.value_or(today.year);
  // The year matters for February: 2023 gives 28 and 2024 gives 29. With today the 31st, --month=2
  // --year=2023 and no --day, the smaller of 31 and 28 is taken, the 28th.
  const int16_t length = calendar::DaysInMonth({pick.date.month, pick.date.year});
  // Only a day the user gave can fail here. The first seven characters of the ISO date are its
  // year and month, so day 30 in February 2023 is answered with "2023-02 has days 1..28".
  if (parts.day && *parts.day > length)
    throw UsageError(parts.daySpelling + ": " + FormatIsoDate(Date{1, pick.date.month, pick.date.year}).substr(0, 7) +
                     " has days 1.." + std::to_string(length));
  // Today's day stands in only where the chosen month has it: the 31st picks the month's last day.
  pick.date.day = parts.day ? *parts.day : std::min(today.day, length);
  return pick;
}

}  // namespace qm::qmcal
