// The picker's --text as the markup its label shows.
#pragma once
#include <string>

namespace qm::qmcal {

// The label markup of a --text: the text itself where it parses as markup (<b>, <i>, <span ...>, entities),
// shown formatted; any other text escaped, so that it shows plainly as written, tags and all. Line breaks in
// the text start paragraphs either way.
std::string TextMarkup(const std::string& text);

}  // namespace qm::qmcal
