// The order of a dialog's OK and Cancel buttons on the desktop in use.
#pragma once
#include <cstdint>
#include <optional>
#include <string_view>

namespace qm::qmcal {

// Whether the desktop named by XDG_CURRENT_DESKTOP (a list such as "ubuntu:GNOME") puts OK before Cancel, as
// KDE's, LXQt's and Trinity's dialogs do. GTK desktops (GNOME, Xfce, MATE, Cinnamon, ...) and an unnamed desktop
// put Cancel first, so that OK ends the row where the pointer habitually confirms.
bool DesktopPutsOkFirst(std::string_view currentDesktops);

// The order the desktop asks for: its settings manager's Gtk/AlternativeButtonOrder where it publishes one (not 0:
// OK before Cancel, as GTK's own dialogs then place them; 0: Cancel first), else the desktop's name decides.
bool PutsOkFirst(std::string_view currentDesktops, std::optional<int32_t> alternativeButtonOrder);

}  // namespace qm::qmcal
