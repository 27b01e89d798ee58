// What a desktop reads of a top-level X window, set through Xlib on either on-screen backend's connection: its
// names, kind, owner, modality, class and icon.
#pragma once
#include <string>

#include "platform/core/Backend.h"

struct _XDisplay;

namespace qm::platform {

// Gives an X window its title (UTF-8; bytes of another encoding become U+FFFD) as the window system's names, each
// in the encoding its type says.
void SetWindowName(_XDisplay* display, unsigned long window, const std::string& utf8);

// Gives an X window the hints but its icon; `mapped` tells whether it shows already (modality is then asked of the
// window manager rather than set as a property it reads at mapping).
void ApplyTopLevelHints(_XDisplay* display, unsigned long window, const TopLevelHints& hints, bool mapped);

// Gives an X window the icon of a PNG file or of a standard icon name from the installed themes; nothing when the
// name is empty or names no readable PNG, or (said on standard error) one of more than 1024 x 1024 pixels. Window
// managers take a new icon at any time, so it may follow the window's first frame.
void SetWindowIcon(_XDisplay* display, unsigned long window, const std::string& iconName);

}  // namespace qm::platform
