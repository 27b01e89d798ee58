// The date picker's own texts in each of the calendar's ten languages.
#pragma once
#include <cstdint>

namespace qm::qmcal {

struct DialogTexts {
  const char* ok;
  const char* cancel;
  const char* title;  // the window's title when --title is not given
};

// The texts of a Languagecodes value (0..9); English for any other value, as the calendar's month names.
const DialogTexts& DialogTextsFor(int32_t language);

}  // namespace qm::qmcal
