// Finding an icon by name as freedesktop icon themes lay icons out: the user's theme, the themes it inherits, then
// hicolor, each through the folders its index.theme lists, and the pixmaps folders last.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace qm::platform {

struct IconSearch {
  std::string theme;                       // the user's theme ("Adwaita"); empty for the desktops' default, Adwaita
  std::vector<std::string> baseFolders;    // where themes lie, first first: ~/.icons, each XDG data folder's icons
  std::vector<std::string> pixmapFolders;  // the unthemed icons' folders, looked in last
  int32_t size = 48;                       // the size in pixels wanted; the nearest one found is taken
};

// The folders of the environment: ~/.icons, $XDG_DATA_HOME/icons, each of $XDG_DATA_DIRS' icons (default
// /usr/local/share:/usr/share), and their pixmaps folders; `theme` as given.
IconSearch EnvironmentIconSearch(const std::string& theme);

// The PNG file of the icon named `name` (no path, no extension), or "" when no theme nor pixmaps folder holds one.
// In each theme of the chain (the theme, the ones its Inherits names in turn, hicolor) the folder of the size
// nearest the one wanted wins; a theme without index.theme is searched in its usual size and context folders.
std::string FindThemeIcon(const std::string& name, const IconSearch& search);

}  // namespace qm::platform
