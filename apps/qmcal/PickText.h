// The picker's --text: its markup read into plain text, and its paragraphs wrapped into lines of a width.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/draw/Font.h"

namespace qm::qmcal {

// The text of well-formed markup (elements such as <b>, <i>, <u>, <span ...> nested properly, the entities
// &amp; &lt; &gt; &quot; &apos; and &#N; / &#xN;), its tags taken off; nothing when it is not markup.
std::optional<std::string> MarkupText(const std::string& markup);

// What the dialog shows of a --text: the markup's text, or the text itself when it is not markup (as
// "a < b" is), so nothing the user wrote is lost.
std::string ShownText(const std::string& text);

// The lines of `text` in `font`: a line break starts a paragraph, a tab counts as a space, and each
// paragraph breaks at spaces into lines at most `width` pixels wide; a word wider than that breaks between
// characters.
std::vector<std::string> WrapText(const platform::Font& font, int32_t dpi, const std::string& text, int32_t width);

// The width in pixels of the widest paragraph on one line.
int32_t WidestParagraph(const platform::Font& font, int32_t dpi, const std::string& text);

}  // namespace qm::qmcal
