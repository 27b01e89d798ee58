// The program's command line: option forms, values and the one-line messages that name the option.
#include <gtest/gtest.h>

#include <sstream>

#include "apps/qmcal/Cli.h"
#include "apps/qmcal/Options.h"
#include "apps/qmcal/Values.h"

namespace qm::qmcal {
namespace {

// Follows the command line from raw arguments to typed values and then through whole commands.
// ParseArgs splits arguments by a table such as this one, whose flag tells whether the option
// takes a value, and the value parsers turn one text into a number, date, colour or mark. Both
// report bad input by throwing UsageError, which UsageMessage turns into text to compare. RunQmcal
// and RunProgram run on string streams instead, where the status and the error text are checked.
const std::vector<OptionSpec> Specs = {{"day", true}, {"title", true}, {"single-click", false}, {"o", true}};

// The message of the UsageError an action throws, "" when it throws none.
template <typename Action>
std::string UsageMessage(Action&& action) {
  // Only UsageError is caught, so an exception of another type still fails the test. Where a test
  // merely expects a result other than "", it checks the refusal and leaves the wording free.
  try {
    action();
  } catch (const UsageError& e) {
    return e.what();
  }
  return "";
}

TEST(CommandLine, OptionsTakeTheirValueInlineOrFromTheNextArgumentAndKeepTheirOrder) {
  // A positional argument does not end the options: "--day" after form.json is still parsed. "--"
  // does, so the last "--title" is positional and needs no value. The repeated day stays a
  // separate entry, which makes five options.
  ParsedArgs parsed = ParseArgs({"--day=15", "--title", "Pick one", "--single-click", "-o", "out.png", "form.json",
                                 "--day", "16", "--", "--title"},
                                Specs);
  ASSERT_EQ(parsed.options.size(), 5u);
  EXPECT_EQ(parsed.options[0].name, "day");
  EXPECT_EQ(parsed.options[0].value, "15");
  EXPECT_EQ(parsed.options[1].value, "Pick one");
  EXPECT_EQ(parsed.options[2].name, "single-click");
  EXPECT_FALSE(parsed.options[2].hasValue);
  // Spelling gives back the form that was typed, "=" for an inline value and a space for one from
  // the next argument, so that messages can quote it.
  EXPECT_EQ(parsed.options[3].Spelling(), "-o out.png");
  EXPECT_EQ(parsed.options[0].Spelling(), "--day=15");
  EXPECT_EQ(parsed.options[4].Spelling(), "--day 16");
  EXPECT_EQ(parsed.positional, (std::vector<std::string>{"form.json", "--title"}));
  // An empty inline value is a value (an empty title), not a missing one.
  EXPECT_EQ(ParseArgs({"--title="}, Specs).options[0].hasValue, true);
}

TEST(CommandLine, BadOptionsAreNamedInTheirMessage) {
  struct Row {
    std::vector<std::string> args;
    std::string message;
  };
  // The number of dashes matters: a long name after one dash and a one-letter name after two are
  // both unknown, although the table has "day" and "o".
  const Row rows[] = {
      {{"--month=3"}, "unknown option --month"}, {{"-x"}, "unknown option -x"},
      {{"-day", "3"}, "unknown option -day"},    {{"--o", "x"}, "unknown option --o"},
      {{"--day"}, "option --day needs a value"}, {{"--single-click=yes"}, "option --single-click takes no value"},
  };
  for (const Row& row : rows) EXPECT_EQ(UsageMessage([&] { ParseArgs(row.args, Specs); }), row.message) << row.args[0];
}

// Outside text in every command's messages is shown escaped in one bounded line: the picker's and the
// designer's as the others'.
TEST(CommandLine, EveryCommandShowsOutsideTextEscapedInOneLine) {
  // One MiB of text, far beyond the 4100 characters allowed below, so a message that copied it
  // whole would fail.
  const std::string word(1u << 20, 'w');
  struct Row {
    std::vector<std::string> args;
    int status;
    std::string shown;  // what the line shows of the outside text
  };
  // In these literals the letter after \x01 is no hex digit, so the escape ends there and the
  // argument holds one control byte.
  const Row rows[] = {
      {{"pick", "--form=/nonexistent/a\x01z\nc"}, 2, "/nonexistent/a\\x01z\\nc"},
      {{"pick", "--fr\x01ob"}, 2, "--fr\\x01ob"},
      {{"pick", "--title=" + word, "--fr\x1b"}, 2, "--fr\\x1B"},
      {{"design", "--fr\x01ob"}, 2, "--fr\\x01ob"},
      {{"design", "--" + word}, 2, "..."},
      {{"render", "--fr\x01ob"}, 2, "--fr\\x01ob"},
      {{"host", "--fr\x01ob"}, 2, "--fr\\x01ob"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.args[0] + " " + row.args[1].substr(0, 40));
    std::istringstream in;
    std::ostringstream out, err;
    EXPECT_EQ(RunQmcal(row.args, in, out, err), row.status);
    const std::string line = err.str();
    // Must come before the newline check: for an empty line both find and size() - 1 would give
    // npos and compare equal.
    ASSERT_FALSE(line.empty());
    EXPECT_EQ(line.find('\n'), line.size() - 1) << line.substr(0, 200);
    EXPECT_LT(line.size(), 4100u);
    EXPECT_NE(line.find(row.shown), std::string::npos) << line.substr(0, 200);
    // The cast keeps bytes from 0x80 up from counting as negative where char is signed; only
    // control bytes below 0x20 fail.
    for (char c : line.substr(0, line.size() - 1)) EXPECT_GE(static_cast<unsigned char>(c), 0x20u) << line;
  }
}

TEST(CommandLine, NoCommandIsOneLineSayingHowToGetHelp) {
  std::istringstream in;
  std::ostringstream out, err;
  EXPECT_EQ(RunQmcal({}, in, out, err), 2);
  EXPECT_EQ(err.str(), "qmcal: a command is needed (qmcal --help lists the commands)\n");
  EXPECT_EQ(out.str(), "");
}

TEST(CommandLine, NumbersDatesAndColoursAreCheckedWithTheOptionInTheMessage) {
  EXPECT_EQ(ParseInteger("-12", "--x", -20, 20), -12);
  // As strtol reads them: blanks before the number and a sign; decimal even with a leading zero.
  const std::pair<const char*, int64_t> read[] = {{" 5", 5}, {"\t 7", 7}, {"+15", 15},
                                                  {"08", 8}, {" -3", -3}, {"0000000000000000009", 9},
                                                  {"-0", 0}};
  for (const auto& [text, value] : read) EXPECT_EQ(ParseInteger(text, "--x", -20, 20), value) << text;
  // Blanks are accepted before the number but not after it, and a lone sign or a hexadecimal or
  // exponent form is refused.
  for (const char* bad : {"", " ", "+", "-", "5 ", "1 2", "+-1", "0x10", "1e2"})
    EXPECT_EQ(UsageMessage([&] { ParseInteger(bad, "--x", -20, 20); }), "--x: not a whole number") << bad;
  EXPECT_EQ(UsageMessage([] { ParseInteger("12a", "--day=12a", 1, 31); }), "--day=12a: not a whole number");
  EXPECT_EQ(UsageMessage([] { ParseInteger("32", "--day=32", 1, 31); }), "--day=32: out of range 1..31");
  // Twenty digits do not fit in 64 bits, yet the text is still a whole number, so the range is
  // reported and not the form.
  EXPECT_EQ(UsageMessage([] { ParseInteger("99999999999999999999", "--d", 1, 31); }), "--d: out of range 1..31");

  EXPECT_EQ(ParseIsoDate("2004-02-29", "--date"), (Date{29, 2, 2004}));
  EXPECT_EQ(ParseIsoDate("0100-01-01", "--date"), (Date{1, 1, 100}));
  // 2001 is no leap year, so the message gives 28 as the last day, while 29 February 2004 passes
  // above.
  EXPECT_EQ(UsageMessage([] { ParseIsoDate("2001-02-29", "--date 2001-02-29"); }),
            "--date 2001-02-29: the month has days 01..28");
  EXPECT_EQ(UsageMessage([] { ParseIsoDate("2001-13-01", "--date"); }), "--date: the month must be 01..12");
  EXPECT_EQ(UsageMessage([] { ParseIsoDate("0099-12-31", "--date"); }), "--date: the year must be 100..9999");
  EXPECT_EQ(UsageMessage([] { ParseIsoDate("2001-3-15", "--date"); }), "--date: not a date as YYYY-MM-DD");

  EXPECT_EQ(ParseColor("0xFF0000", "--c"), 0xFF0000u);
  // The top bit is set, so the value has to stay unsigned through the parsing.
  EXPECT_EQ(ParseColor("0x80000005", "--c"), 0x80000005u);
  EXPECT_EQ(ParseColor("255", "--c"), 255u);
  // 4294967296 is 2^32, one more than 32 bits hold; unlike ParseInteger, ParseColor reports too
  // large a value with the same message as a malformed one.
  for (const char* bad : {"0x", "0x1FFFFFFFF", "red", "0xGG", "4294967296"})
    EXPECT_EQ(UsageMessage([&] { ParseColor(bad, "--c"); }), "--c: not a colour as 0xBBGGRR") << bad;
}

TEST(CommandLine, LanguagesAndWeekdaysByNumberOrName) {
  EXPECT_EQ(ParseLanguage("3", "--l"), 3);
  EXPECT_EQ(ParseLanguage("portuguese", "--l"), 9);
  EXPECT_EQ(ParseLanguage("German", "--l"), 3);
  // Digits are taken as a number and get the range message; an unknown word gets one that lists
  // the names.
  EXPECT_EQ(UsageMessage([] { ParseLanguage("10", "--language=10"); }), "--language=10: out of range 0..9");
  EXPECT_NE(UsageMessage([] { ParseLanguage("Klingon", "--language=Klingon"); }).find("English, Spanish"),
            std::string::npos);

  EXPECT_EQ(ParseWeekday("1", "--f"), 1);
  EXPECT_EQ(ParseWeekday("Monday", "--f"), 2);
  // Three letters are enough for a weekday, and two, as in "mo" below, are refused.
  EXPECT_EQ(ParseWeekday("sat", "--f"), 7);
  EXPECT_EQ(UsageMessage([] { ParseWeekday("0", "--first-day=0"); }), "--first-day=0: out of range 1..7");
  EXPECT_NE(UsageMessage([] { ParseWeekday("mo", "--first-day=mo"); }), "");
}

TEST(CommandLine, MarksTakeADateAndOptionallyBothColours) {
  MarkSpec plain = ParseMark("2001-03-20", "--mark");
  EXPECT_EQ(plain.date, (Date{20, 3, 2001}));
  EXPECT_EQ(plain.foreColor, 0x000000u);
  // Colours are written 0xBBGGRR, so 0x00FFFF is full green and red, which is yellow: an unadorned
  // mark is black on yellow.
  EXPECT_EQ(plain.backColor, 0x00FFFFu);
  MarkSpec coloured = ParseMark("2001-03-21:0xFFFFFF:0x0000FF", "--mark");
  EXPECT_EQ(coloured.foreColor, 0xFFFFFFu);
  EXPECT_EQ(coloured.backColor, 0x0000FFu);
  // The colours come as a pair or not at all: one, three or two empty ones are refused.
  for (const char* bad : {"2001-03-21:0xFFFFFF", "2001-03-21:1:2:3", "2001-03-21::"})
    EXPECT_NE(UsageMessage([&] { ParseMark(bad, "--mark"); }), "") << bad;
  // The year is padded to four digits, which the date parser requires.
  EXPECT_EQ(FormatIsoDate(Date{5, 7, 812}), "0812-07-05");
}

}  // namespace
}  // namespace qm::qmcal

namespace qm::qmcal {
namespace {

// Called through a link named after the toolkit picker or yad, qmcal takes their calendar's command line; other
// dialogs of theirs are refused in one line, and the name of qmcal's own path changes nothing.
TEST(CommandLine, LinksNamedAfterTheToolkitPickerOrYadTakeTheirCalendar) {
  struct Case {
    const char* calledAs;
    std::vector<std::string> args;
    int status;
    const char* output;  // the start of standard output
    const char* error;
  };
  // The directory in front of the name is ignored. Once the calendar is chosen, its errors begin
  // with "qmcal pick:", while a refused dialog is reported by "qmcal:" itself.
  const Case cases[] = {
      {"/usr/bin/zenity", {"--help"}, ExitOk, "usage: qmcal pick", ""},
      {"yad", {"-h"}, ExitOk, "usage: qmcal pick", ""},
      {"zenity",
       {"--info", "--text=hi"},
       ExitUsage,
       "",
       "qmcal: called as zenity, qmcal offers its --calendar dialog only (qmcal pick --help)\n"},
      {"zenity", {"--calendar", "--day=40"}, ExitUsage, "", "qmcal pick: --day=40: out of range 1..31\n"},
      {"./qmcal", {"--calendar", "--help"}, ExitOk, "usage: qmcal pick", ""},
      {"qmcal", {"--calendar", "--bogus"}, ExitUsage, "", "qmcal pick: unknown option --bogus\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.calledAs + (" " + c.args[0]));
    std::istringstream in;
    std::ostringstream out, err;
    EXPECT_EQ(RunProgram(c.calledAs, c.args, in, out, err), c.status);
    // Searching backwards from position 0 can match only at the start, so this compares a prefix.
    EXPECT_EQ(out.str().rfind(c.output, 0), 0u) << out.str().substr(0, 80);
    EXPECT_EQ(err.str(), c.error);
  }
}

}  // namespace
}  // namespace qm::qmcal
