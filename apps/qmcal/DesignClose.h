// The designer's question on closing with unsaved changes: save them, discard them, or keep designing.
#pragma once
#include <string>

#include "platform/core/Types.h"

namespace qm::qmcal {

enum class CloseChoice { Save, Discard, Cancel };

// Asks modally, over `owner`, whether the changes to the form file named `fileName` are to be saved first. Save
// is the default button (Return), Cancel the cancel one (Escape); closing the question cancels.
CloseChoice AskToSaveChanges(platform::HWND owner, const std::string& fileName);

}  // namespace qm::qmcal
