// The picker's text: markup read into its text (or kept as written when it is not markup), and wrapping.
#include <gtest/gtest.h>

#include "apps/qmcal/PickText.h"
#include "platform/draw/TextRenderer.h"

namespace qm::qmcal {
namespace {

// MarkupText gives no value when the text is not well-formed markup, and ShownText then falls back
// to the input. One fault makes the whole string literal: "<b>open" keeps its tag too.
TEST(PickText, MarkupLosesItsTagsAndEntitiesAndWhatIsNotMarkupStaysAsWritten) {
  struct Row {
    const char* text;
    const char* shown;
    bool markup;
  };
  // A line-break tag vanishes without leaving a space. Numeric references work in decimal and
  // hexadecimal (65 is A, hex 42 is B), but zero and the surrogate D800 name no character and so
  // spoil the markup.
  const Row rows[] = {
      {"<b>Bold</b> and <i>it<u>alic</u></i>", "Bold and italic", true},
      {"<span foreground=\"red\" size='large'>Red</span>", "Red", true},
      {"Tom &amp; Jerry &lt;3 &#65;&#x42; &quot;&apos;", "Tom & Jerry <3 AB \"'", true},
      {"line<br/>next", "linenext", true},
      {"a < b", "a < b", false},
      {"x > y", "x > y", false},
      {"<b>open", "<b>open", false},
      {"<b>crossed</i>", "<b>crossed</i>", false},
      {"Fish & chips", "Fish & chips", false},
      {"&#0; &#xD800;", "&#0; &#xD800;", false},
      {"<span color=\"red>odd</span>", "<span color=\"red>odd</span>", false},
  };
  for (const Row& row : rows) {
    EXPECT_EQ(MarkupText(row.text).has_value(), row.markup) << row.text;
    EXPECT_EQ(ShownText(row.text), row.shown) << row.text;
  }
}

TEST(PickText, ParagraphsBreakAtLineBreaksAndWrapWithinTheWidthLosingNoWord) {
  const platform::FontPtr font = platform::Font::Create();
  const std::string text =
      "First paragraph, short.\nThe second paragraph is long enough to need several lines at this width, and it ends "
      "with an unbreakable Donaudampfschifffahrtsgesellschaftskapitänsmütze.\n\nAfter an empty line.";
  const int32_t width = 160;
  const std::vector<std::string> lines = WrapText(*font, 96, text, width);
  // Asserted first, because the checks below index from both ends.
  ASSERT_GT(lines.size(), 5u);
  EXPECT_EQ(lines[0], "First paragraph, short.");
  // Two line breaks in a row enclose an empty paragraph, which must not be dropped.
  EXPECT_EQ(lines[lines.size() - 2], "") << "the empty paragraph is a line of its own";
  EXPECT_EQ(lines.back(), "After an empty line.");
  std::string joined;
  for (const std::string& line : lines) {
    EXPECT_LE(platform::MeasureText(*font, 96, line).width, width) << line;
    joined += line;
  }
  std::string expected;
  // Wrapping may drop the space where it breaks a line, so spaces are left out on both sides. Line
  // breaks are left out of the expected text only: one surviving inside a wrapped line would fail
  // the comparison.
  for (char c : text)
    if (c != ' ' && c != '\n') expected += c;
  std::string got;
  for (char c : joined)
    if (c != ' ') got += c;
  EXPECT_EQ(got, expected) << "every character is on some line, the long word broken between characters";
  // Measured before wrapping, so the long paragraph exceeds the width that each wrapped line keeps
  // to.
  EXPECT_GT(WidestParagraph(*font, 96, text), width);
  EXPECT_EQ(WrapText(*font, 96, "Short", width), std::vector<std::string>{"Short"});
}

}  // namespace
}  // namespace qm::qmcal
