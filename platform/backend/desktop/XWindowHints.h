// What a desktop reads of a top-level X window, set through Xlib on either on-screen backend's connection: its
// names, kind, owner, modality, class and icon.
#pragma once
#include <string>

#include "platform/core/Backend.h"

struct _XDisplay;

namespace qm::platform {

// Gives an X window its title (UTF-8) as the window system's names, each in the encoding its type says.
void SetWindowName(_XDisplay* display, unsigned long window, const std::string& utf8);

// Gives an X window the hints; `mapped` tells whether it shows already (modality is then asked of the window
// manager rather than set as a property it reads at mapping).
void ApplyTopLevelHints(_XDisplay* display, unsigned long window, const TopLevelHints& hints, bool mapped);

}  // namespace qm::platform
