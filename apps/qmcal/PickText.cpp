// The picker's --text read as markup where it is markup, else escaped to show as written.
#include "apps/qmcal/PickText.h"

#include "platform/draw/TextRenderer.h"

namespace qm::qmcal {

std::string TextMarkup(const std::string& text) {
  return platform::IsValidMarkup(text) ? text : platform::EscapeMarkup(text);
}

}  // namespace qm::qmcal
