// The dialog's own texts in the user's language of messages, from the program's gettext catalogs.
#pragma once
#include <string>

#include "apps/qmcal/DialogTexts.h"

namespace qm::qmcal {

// The texts as the catalogs of the messages' locale (LC_ALL, else LC_MESSAGES, else LANG; then LANGUAGE's list
// of languages, as gettext reads it) word them; English where no catalog has them or the locale is not on the
// machine. The program's global locale is left as it is.
DialogTexts TranslatedDialogTexts();

// The folder of the catalogs: the installed one beside the program (../share/locale), else the build's.
std::string CatalogFolder();

}  // namespace qm::qmcal
