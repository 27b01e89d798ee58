// The date picker's options: the initial date from the given parts and today's, and what is refused before a window.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>

#include "apps/qmcal/Options.h"
#include "apps/qmcal/PickOptions.h"

namespace qm::qmcal {
namespace {

// Checks how command-line arguments become picker options, and how bad ones are refused. Nearly
// every case hands an argument list to ParsePickOptions together with one fixed current date, then
// compares fields of the result or the text of the UsageError it throws. The fixed date keeps the
// results the same on any day the tests run. It is the last day of a 31-day month in a leap year,
// so that changing only the month or year shows how a missing day is fitted.
const Date Today{31, 1, 2024};

// Turns a refusal into a comparable string. An accepted argument list gives an empty string, so a
// row that expects a message fails on the comparison. Only UsageError is caught: any other
// exception escapes and fails the test.
std::string UsageMessage(const std::vector<std::string>& args) {
  try {
    ParsePickOptions(args, Today);
  } catch (const UsageError& e) {
    return e.what();
  }
  return "";
}

// Only a day taken from today is fitted to the month: with --month=2 the 31st becomes 29 in 2024
// and 28 in 2023. A day that was given is never moved; --day=30 with --month=2 is refused in the
// test of bad options.
TEST(PickOptions, TheInitialDateTakesTheGivenPartsAndTodaysForTheRest) {
  struct Row {
    std::vector<std::string> args;
    Date date;
  };
  const Row rows[] = {
      {{}, {31, 1, 2024}},
      {{"--day=15", "--month=3", "--year=2001"}, {15, 3, 2001}},
      {{"--year", "1999"}, {31, 1, 1999}},
      // Today's 31st does not exist in February: the month's last day stands in.
      {{"--month=2"}, {29, 2, 2024}},
      {{"--month=2", "--year=2023"}, {28, 2, 2023}},
      {{"--day=29", "--month=2"}, {29, 2, 2024}},
  };
  for (const Row& row : rows)
    EXPECT_EQ(ParsePickOptions(row.args, Today).date, row.date) << ::testing::PrintToString(row.args);
}

// Both spellings are mixed on purpose, --name=value and --name followed by its value, as the
// parser has to take either.
TEST(PickOptions, EveryOptionIsRead) {
  PickOptions p = ParsePickOptions({"--title=When?", "--text", "Your birthday", "--date-format=%d.%m.%Y",
                                    "--timeout=30", "--language=German", "--first-day=mon", "--mark=2024-01-10",
                                    "--mark=2024-01-11:0xFFFFFF:0x0000FF", "--single-click", "--dpi=144"},
                                   Today);
  EXPECT_EQ(p.title.value_or(""), "When?");
  EXPECT_EQ(p.text, "Your birthday");
  EXPECT_EQ(p.format.Format({16, 3, 2001}), "16.03.2001");
  EXPECT_EQ(p.timeoutSeconds, 30);
  // Names are read into numbers: German is language 3 and mon is first day 2.
  EXPECT_EQ(p.language, 3);
  EXPECT_EQ(p.firstDay, 2);
  // This has to stop the test on failure, since marks[1] is read next. The marks keep the order in
  // which they were given.
  ASSERT_EQ(p.marks.size(), 2u);
  // Of the two colours after the date, the second is the background.
  EXPECT_EQ(p.marks[1].backColor, 0x0000FFu);
  EXPECT_TRUE(p.singleClick);
  EXPECT_EQ(p.dpi, 144);
  EXPECT_EQ(ParsePickOptions({}, Today).format.Format({16, 3, 2001}), "2001-03-16");
}

// A given day is checked against the month it ends up in: --day=30 passes the plain range 1..31,
// but with --month=2 and today's year 2024 the limit is 29. Each message starts with the option as
// it was typed, so the user can find it.
TEST(PickOptions, BadOptionsAreRefusedWithTheOptionNamed) {
  struct Row {
    std::vector<std::string> args;
    std::string message;
  };
  const Row rows[] = {
      {{"--day=32"}, "--day=32: out of range 1..31"},
      {{"--day=30", "--month=2"}, "--day=30: 2024-02 has days 1..29"},
      {{"--month=0"}, "--month=0: out of range 1..12"},
      {{"--year=10000"}, "--year=10000: out of range 100..9999"},
      {{"--timeout=-1x"}, "--timeout=-1x: not a whole number"},
      {{"--date-format=%1000d"}, "--date-format=%1000d: %1000: a width of at most 999"},
      {{"--width=wide"}, "--width=wide: not a whole number"},
      {{"--attach=0xZZ"}, "--attach=0xZZ: not a window id"},
      {{"--attach="}, "--attach=: not a window id"},
      {{"--modal=yes"}, "option --modal takes no value"},
      {{"--language=11"}, "--language=11: out of range 0..9"},
      {{"--mark=2024-02-30"}, "--mark=2024-02-30: the month has days 01..29"},
      {{"--colour=red"}, "unknown option --colour"},
      {{"extra"}, "unexpected argument \"extra\""},
      {{"--form=/nonexistent/form.json"}, "--form=/nonexistent/form.json: "},
  };
  for (const Row& row : rows) {
    std::string message = UsageMessage(row.args);
    // Only the start is compared, because the row for the absent form file leaves open the reason
    // that follows the path. The whole message is printed on failure.
    EXPECT_EQ(message.substr(0, row.message.size()), row.message) << message;
    EXPECT_EQ(message.find('\n'), std::string::npos) << "one line: " << message;
  }
}

// Repeated --extra-button options add up in the order given, and a zero --timeout leaves the field
// unset instead of storing 0.
TEST(PickOptions, TheToolkitPickersOptionsAreReadWithItsMeanings) {
  PickOptions p = ParsePickOptions({"--calendar", "--width=600", "--height", "450", "--ok-label=Take",
                                    "--cancel-label=Drop", "--extra-button=Later", "--extra-button=Never",
                                    "--window-icon=info", "--modal", "--attach=0x2a00007", "--timeout=0"},
                                   Today);
  EXPECT_EQ(p.width, 600);
  EXPECT_EQ(p.height, 450);
  EXPECT_EQ(p.okLabel, "Take");
  EXPECT_EQ(p.cancelLabel, "Drop");
  EXPECT_EQ(p.extraButtons, (std::vector<std::string>{"Later", "Never"}));
  EXPECT_EQ(p.windowIcon, "info");
  EXPECT_TRUE(p.modal);
  EXPECT_EQ(p.attach, 0x2a00007u);
  EXPECT_FALSE(p.timeoutSeconds.has_value()) << "0 is no time limit";
  EXPECT_FALSE(p.title.has_value()) << "the language's own title stands";
  // The window id may also be decimal: 44040199 is 0x2a00007, the id given in hexadecimal above.
  EXPECT_EQ(ParsePickOptions({"--attach=44040199"}, Today).attach, 44040199u);
}

// The raw strings hold real backslashes, as a shell would pass them. An octal escape takes at most
// three digits, so \101 is A (65) while \0601 is \060, the character 0, followed by a plain 1. An
// unknown escape such as \x loses its backslash, and a lone backslash at the end is kept.
TEST(PickOptions, TheTextsEscapesBecomeTheirCharacters) {
  struct Row {
    const char* given;
    const char* resolved;
  };
  const Row rows[] = {
      {R"(one\ntwo)", "one\ntwo"},
      {R"(a\tb\\c)", "a\tb\\c"},
      {R"(\"q\")", "\"q\""},
      {R"(\101\0601)", "A01"},
      {R"(\x)", "x"},
      {R"(end\)", "end\\"},
      {"plain", "plain"},
  };
  for (const Row& row : rows) EXPECT_EQ(ResolveEscapes(row.given), row.resolved) << row.given;
  // The rows above call ResolveEscapes directly; this one shows that the parser applies it to
  // --text.
  EXPECT_EQ(ParsePickOptions({R"(--text=Line one\nLine two)"}, Today).text, "Line one\nLine two");
}

TEST(PickOptions, AMalformedFormFileIsABadOption) {
  std::string path = ::testing::TempDir() + "pick-malformed-form.json";
  // The temporary stream is destroyed at the end of this statement, which flushes and closes the
  // file before the parser opens it. The text stops in the middle of an object, so the file exists
  // but cannot be parsed.
  std::ofstream(path) << "{ \"controls\": [ { \"class\": ";
  std::string message = UsageMessage({"--form=" + path});
  // Searching backwards from position 0 can match only there, so this asks whether the message
  // starts with the option and its path.
  EXPECT_EQ(message.rfind("--form=" + path + ": ", 0), 0u) << message;
  std::remove(path.c_str());
}

}  // namespace
}  // namespace qm::qmcal

namespace qm::qmcal {
namespace {

// What scripts written for the toolkit picker pass: its help spellings, GTK's general options (taken, the
// display and class used, the rest ignored), numbers as strtol reads them, a negative timeout, stray arguments.
TEST(PickOptions, TheToolkitPickersHabitsAreTaken) {
  // Each spelling must set help by returning normally; a UsageError thrown here would fail the
  // test.
  for (const std::vector<std::string>& help : std::vector<std::vector<std::string>>{
           {"-h"}, {"-?"}, {"--help-all"}, {"--help-general"}, {"--help-calendar"}, {"--calendar", "--help"}})
    EXPECT_TRUE(ParsePickOptions(help, Today).help) << help.back();
  // The day " 5" and the month "+3" have to pass as numbers. The argument after -- looks like an
  // option but counts as a stray one, and with --calendar stray arguments are dropped instead of
  // refused.
  const PickOptions p = ParsePickOptions({"--calendar", "--display=:7", "--class=Dates", "--name=when",
                                          "--gtk-module=canberra-gtk-module", "--g-fatal-warnings", "--sync",
                                          "--gdk-debug=all", "--icon-name=x", "--day= 5", "--month=+3", "--year=2001",
                                          "--timeout=-1", "stray", "--", "--title=after"},
                                         Today);
  EXPECT_EQ(p.display, ":7");
  EXPECT_EQ(p.className, "Dates");
  EXPECT_EQ(p.instanceName, "when");
  EXPECT_EQ(p.date, (Date{5, 3, 2001}));
  EXPECT_FALSE(p.timeoutSeconds.has_value()) << "a negative timeout is none";
  EXPECT_FALSE(p.title.has_value()) << "after -- nothing is an option";
  EXPECT_TRUE(p.toolkitCommandLine);
  // Without --calendar a stray argument is still a mistake.
  EXPECT_EQ(UsageMessage({"stray"}), "unexpected argument \"stray\"");
}

// The default output: %Y-%m-%d, the same on every machine; with --calendar the locale's %x, as the toolkit
// picker prints it (the C locale's here); a --date-format given wins either way.
TEST(PickOptions, TheDefaultOutputIsIsoAndTheLocalesWithTheToolkitsCommandLine) {
  EXPECT_EQ(ParsePickOptions({}, Today).format.Format({16, 3, 2001}), "2001-03-16");
  EXPECT_EQ(ParsePickOptions({"--calendar"}, Today).format.Format({16, 3, 2001}), "03/16/01");
  // The format is given before --calendar, so the later option must not replace it with the
  // locale's.
  EXPECT_EQ(ParsePickOptions({"--date-format=%d.%m.%Y", "--calendar"}, Today).format.Format({16, 3, 2001}),
            "16.03.2001");
}

// yad's placement and calendar options.
TEST(PickOptions, YadsOptionsAreRead) {
  const PickOptions p = ParsePickOptions({"--center", "--posx=-20", "--posy=30", "--no-buttons", "--undecorated",
                                          "--on-top", "--show-weeks"},
                                         Today);
  EXPECT_TRUE(p.center);
  // A negative position is a value of its own, not an error and not "unset".
  EXPECT_EQ(p.posX, -20);
  EXPECT_EQ(p.posY, 30);
  EXPECT_TRUE(p.noButtons && p.undecorated && p.onTop && p.showWeeks);
}

}  // namespace
}  // namespace qm::qmcal
