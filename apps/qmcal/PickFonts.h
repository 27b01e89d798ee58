// The fonts of the picker: the faces its default dialog draws with, found without reading the desktop's whole
// font configuration when they are enough for every text it shows.
#pragma once
#include "apps/qmcal/PickOptions.h"

namespace qm::qmcal {

// Makes the picker's own fonts the process's configuration, before anything draws, when the dialog will draw only
// with them: no configuration named by FONTCONFIG_FILE or FONTCONFIG_PATH, no stored form (its fonts may name any
// face), no markup in the text (it may name any family), and every character of the dialog's texts, the
// calendar's in all its languages, in those faces. True when it did; else the desktop's configuration loads at the
// first text, as in every other program.
bool UsePickerFonts(const PickOptions& options);

}  // namespace qm::qmcal
