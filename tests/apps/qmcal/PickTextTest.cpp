// The picker's text: markup shown formatted, and any other text shown exactly as written.
#include <gtest/gtest.h>

#include "apps/qmcal/PickText.h"
#include "platform/draw/TextRenderer.h"

namespace qm::qmcal {
namespace {

// Runs texts through TextMarkup and checks that the result is always valid markup whose plain text
// is what the user should see. Text that already is valid markup comes back unchanged; anything
// else, such as unclosed tags, unknown tags or attributes and bare ampersands, comes back escaped
// so that it shows literally.
TEST(PickText, MarkupIsShownFormattedAndWhatIsNotMarkupAsWritten) {
  struct Row {
    const char* text;
    const char* shown;  // the text the label shows
    bool formatted;     // shown through its markup, not escaped
  };
  const Row rows[] = {
      {"<b>Bold</b> and <i>it<u>alic</u></i>", "Bold and italic", true},
      {"<span foreground=\"red\" size='large'>Red</span>", "Red", true},
      {"Tom &amp; Jerry &lt;3 &#65;&#x42; &quot;&apos;", "Tom & Jerry <3 AB \"'", true},
      {"<b>Pick</b>\nthe day", "Pick\nthe day", true},
      {"a < b", "a < b", false},
      {"x > y", "x > y", true},
      {"<b>open", "<b>open", false},
      {"<b>crossed</i>", "<b>crossed</i>", false},
      {"Fish & chips", "Fish & chips", false},
      {"line<br/>next", "line<br/>next", false},
      {"<blink>x</blink>", "<blink>x</blink>", false},
      {"<span color=\"red>odd</span>", "<span color=\"red>odd</span>", false},
      {"<span onclick='x'>y</span>", "<span onclick='x'>y</span>", false},
      {"\xFF<b>x</b>", "\xEF\xBF\xBD<b>x</b>", false},
  };
  for (const Row& row : rows) {
    const std::string markup = TextMarkup(row.text);
    EXPECT_TRUE(platform::IsValidMarkup(markup)) << row.text;
    // Unchanged output is the sign of formatting. "x > y" counts as formatted because a lone > is
    // legal in markup, while "a < b" must be escaped and so differs.
    EXPECT_EQ(markup == row.text, row.formatted) << row.text;
    EXPECT_EQ(platform::MarkupPlainText(markup), row.shown) << row.text;
  }
}

}  // namespace
}  // namespace qm::qmcal
