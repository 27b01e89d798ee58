// The order of a dialog's OK and Cancel buttons on the desktop in use.
#pragma once
#include <string_view>

namespace qm::qmcal {

// Whether the desktop named by XDG_CURRENT_DESKTOP (a list such as "ubuntu:GNOME") puts OK before Cancel, as
// KDE's, LXQt's and Trinity's dialogs do. GTK desktops (GNOME, Xfce, MATE, Cinnamon, ...) and an unnamed desktop
// put Cancel first, so that OK ends the row where the pointer habitually confirms.
bool DesktopPutsOkFirst(std::string_view currentDesktops);

}  // namespace qm::qmcal
