// Reading the host's command language: words and quotes, values, each verb's arguments and the refused lines.
#include <gtest/gtest.h>

#include "apps/qmcal/Commands.h"
#include "apps/qmcal/HostScript.h"
#include "apps/qmcal/HostVerbs.h"
#include "platform/draw/Font.h"

namespace qm::qmcal {
namespace {

using platform::Variant;
using platform::VarType;

// Follows one script line on its way to a command: Tokenize splits it into words, ParseHostCommand
// matches the verb and fills a HostCommand, and a refused line comes out as a ScriptError. No
// command is carried out here; the tests look at the parsed fields and the error texts alone. The
// verb table that the parser and the help share is checked against both.
HostCommand Parse(const std::string& line) { return ParseHostCommand(Tokenize(line)); }

// A line that parses gives an empty string, in which no expected message is found, so a row of bad
// lines fails if its line is accepted.
std::string ErrorOf(const std::string& line) {
  try {
    Parse(line);
  } catch (const ScriptError& e) {
    return e.what();
  }
  return "";
}

TEST(HostScript, WordsQuotesAndEqualsSigns) {
  std::vector<Token> t = Tokenize("  on  KeyPress KeyAscii=\"a \\\"b\\\\\" # not a comment here");
  // The = is a token of its own even without spaces around it, and a # after the first word is
  // plain text: on, KeyPress, KeyAscii, =, the quoted text, #, not, a, comment and here make ten.
  ASSERT_EQ(t.size(), 10u);
  EXPECT_EQ(t[2].text, "KeyAscii");
  EXPECT_EQ(t[3].text, "=");
  EXPECT_EQ(t[4].text, "a \"b\\");
  EXPECT_TRUE(t[4].quoted);
  EXPECT_EQ(t[5].text, "#");
  EXPECT_TRUE(IsSkippedLine("   # a comment"));
  EXPECT_TRUE(IsSkippedLine(" \t\r"));
  EXPECT_FALSE(IsSkippedLine("get Language # trailing"));
  EXPECT_THROW(Tokenize("set ToolTipText \"open"), ScriptError);
}

TEST(HostScript, ValuesAreNumbersBooleansOrText) {
  struct Row {
    const char* token;
    bool quoted;
    VarType type;
    std::string printed;
  };
  // Hex digits give the 32 bits as they stand, so 0x8000000F is 2147483663 - 4294967296 =
  // -2147483633. Quotes decide the type before the content does: a quoted 42 stays text.
  const Row rows[] = {
      {"42", false, VarType::I4, "42"},
      {"-7", false, VarType::I4, "-7"},
      {"0xFF0000", false, VarType::I4, "16711680"},
      {"0x8000000F", false, VarType::I4, "-2147483633"},
      {"2.5", false, VarType::R8, "2.5"},
      {"TRUE", false, VarType::Bool, "True"},
      {"false", false, VarType::Bool, "False"},
      {"Hello \"you\"", true, VarType::BStr, "\"Hello \\\"you\\\"\""},
      {"42", true, VarType::BStr, "\"42\""},
  };
  for (const Row& row : rows) {
    Variant v = ParseScriptValue(Token{row.token, row.quoted});
    EXPECT_EQ(v.Type(), row.type) << row.token;
    EXPECT_EQ(FormatScriptValue(v), row.printed) << row.token;
  }
  // 2147483648 is one above the largest signed 32-bit number, and nine hex digits need more than
  // 32 bits. A bare word is refused, so text has to be quoted.
  for (const char* bad : {"2147483648", "0x123456789", "abc", "1e5", "--1", "0x"})
    EXPECT_THROW(ParseScriptValue(Token{bad, false}), ScriptError) << bad;
  platform::FontPtr font = platform::Font::Create("DejaVu Serif", 14);
  font->SetBold(true);
  font->SetUnderline(true);
  EXPECT_EQ(FormatScriptValue(Variant(font)), "\"DejaVu Serif\" 14 bold underline");
}

TEST(HostScript, EachVerbReadsItsArguments) {
  HostCommand c = Parse("new 2000");
  EXPECT_STREQ(c.verb->name, "new");
  EXPECT_EQ(c.numbers, (std::vector<double>{2000}));
  EXPECT_TRUE(Parse("new").numbers.empty());
  EXPECT_EQ(Parse("resize 3000 4000").numbers, (std::vector<double>{3000, 4000}));

  c = Parse("set SelectedBackColor 0x00FF00");
  EXPECT_EQ(c.name, "SelectedBackColor");
  EXPECT_EQ(c.values.at(0).ToInt32(), 0x00FF00);
  c = Parse("call MarkDate 20 3 2001 0 0xFFFF");
  EXPECT_EQ(c.values.size(), 5u);
  c = Parse("font \"DejaVu Serif\" italic BOLD");
  EXPECT_EQ(c.name, "DejaVu Serif");
  EXPECT_TRUE(c.bold && c.italic && !c.underline);

  c = Parse("press right 100.5 200");
  EXPECT_EQ(c.button, platform::MouseButton::Right);
  EXPECT_EQ(c.numbers, (std::vector<double>{100.5, 200}));
  // The position is optional here, and leaving it out gives an empty list, not zeros.
  EXPECT_TRUE(Parse("release left").numbers.empty());
  EXPECT_STREQ(Parse("dblclick 10 20").verb->name, "dblclick");
  EXPECT_EQ(Parse("move -3 4").numbers, (std::vector<double>{-3, 4}));
  EXPECT_EQ(Parse("keydown 39 1").numbers, (std::vector<double>{39, 1}));
  // Without a second number the shift state is filled in as 0, so the list holds two numbers
  // either way.
  EXPECT_EQ(Parse("keydown 0x0D").numbers, (std::vector<double>{13, 0}));
  EXPECT_EQ(Parse("tick 250").numbers, (std::vector<double>{250}));

  c = Parse("on dateselected selectedday = 3");
  // Event and argument names match in any case, but the command keeps the declared spelling, not
  // the typed one.
  EXPECT_EQ(c.name, "DateSelected");
  EXPECT_EQ(c.argument, "SelectedDay");
  EXPECT_EQ(c.values.at(0).ToInt32(), 3);
  EXPECT_TRUE(Parse("on KeyPress clear").clear);

  c = Parse("snapshot --screen out.png");
  EXPECT_TRUE(c.screen);
  EXPECT_EQ(c.name, "out.png");
  EXPECT_FALSE(Parse("snapshot \"my picture.png\"").screen);
  EXPECT_STREQ(Parse("REPAINTS").verb->name, "repaints");
}

TEST(HostScript, LinesThatAreNoCommandSayWhy) {
  struct Row {
    const char* line;
    const char* says;
  };
  const Row rows[] = {
      {"frobnicate 1", "unknown command frobnicate"},
      {"new 1 2 3", "usage: new [HEIGHT [WIDTH]]"},
      {"new tall", "HEIGHT must be a number, not tall"},
      {"set Language", "usage: set NAME VALUE"},
      {"press up", "a button is left, right or middle"},
      {"click 10", "usage: click [X Y]"},
      {"move 1.5 2", "DX must be a whole number"},
      {"keydown 39 8", "SHIFT must be a whole number from 0 to 7"},
      {"tick -1", "MS must be a whole number"},
      {"on DateChosen SelectedDay = 1", "unknown event DateChosen"},
      {"on KeyPress SelectedDay = 1", "KeyPress has no argument SelectedDay"},
      {"on KeyPress KeyAscii 1", "usage: on EVENT ARG = VALUE"},
      {"snapshot -s x.png", "usage: snapshot [--screen] FILE"},
      {"font Serif heavy", "a font attribute is bold, italic or underline, not heavy"},
      {"repaints now", "usage: repaints"},
  };
  // Each row holds only a part of its message, so the wording around it may change freely.
  for (const Row& row : rows)
    EXPECT_NE(ErrorOf(row.line).find(row.says), std::string::npos) << row.line << ": " << ErrorOf(row.line);
}

// The help of `qmcal host` is made from the verb table: every row's usage stands in it, in the table's order, on
// the line of its help text; each verb reads lines that start with its name, in any case.
TEST(HostScript, TheHelpListsTheVerbTable) {
  const std::string help = FormatHelp(HostUsage);
  // Starting at the heading keeps a usage text that also stands earlier in the help from counting.
  size_t at = help.find("\nscript commands:\n");
  ASSERT_NE(at, std::string::npos);
  const char* text = nullptr;
  for (const HostVerbRow& row : HostVerbs()) {
    const std::string usage(row.usage);
    EXPECT_EQ(usage.rfind(std::string(row.name), 0), 0u) << usage << " does not start with its verb " << row.name;
    // The search goes on from the end of the previous usage, so a row listed out of order is not
    // found.
    const size_t found = help.find(usage, at);
    ASSERT_NE(found, std::string::npos) << usage;
    // A row without help text shares the line of the row before it, as dblclick does with click,
    // so the text carries over; the first row must therefore have its own.
    if (row.help) text = row.help;
    const size_t lineEnd = help.find('\n', found);
    EXPECT_NE(help.substr(found, lineEnd - found).find(text), std::string::npos) << usage << ": " << text;
    at = found + usage.size();
    // A row with no parse function is checked for its help alone, as the lookup below need not
    // lead to it.
    if (!row.parse) continue;
    std::string upper(row.name);
    for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    EXPECT_EQ(FindHostVerb(row.name), &row);
    // Three quoted words suit few verbs, so a usage error is fine here; only an unrecognised name
    // fails.
    EXPECT_NE(ErrorOf(upper + " \"x\" \"y\" \"z\"").find("unknown command"), 0u) << upper;
  }
  EXPECT_EQ(HostVerbUsage(*FindHostVerb("on")), "on EVENT ARG = VALUE, or on EVENT clear");
  EXPECT_NE(help.find("  click [X Y], dblclick [X Y]  a left click, a left double click\n"), std::string::npos);
  EXPECT_NE(help.find("  save FILE, load FILE      the form file\n"), std::string::npos);
}

// A NUL byte (a binary file given as a script) belongs to its word; it once never ended the word nor the line.
TEST(HostScript, ANulByteIsPartOfAWord) {
  // The explicit length keeps the string from ending at the first NUL. The literal has 15 written
  // characters, so 16 takes in its closing NUL too, and the last word is x followed by a NUL.
  const std::string line("get Lang\0uage x", 16);
  std::vector<Token> tokens = Tokenize(line);
  ASSERT_EQ(tokens.size(), 3u);
  EXPECT_EQ(tokens[1].text, std::string("Lang\0uage", 9));
  EXPECT_EQ(Tokenize(std::string(1, '\0')).size(), 1u);
}

}  // namespace
}  // namespace qm::qmcal
