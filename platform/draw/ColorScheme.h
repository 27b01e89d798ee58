// The system-colour scheme the run time paints in: its classic light grey one, or the high-contrast ones a desktop
// chooses for users who need strong contrast.
#pragma once
#include <optional>
#include <string_view>

#include "platform/core/RuntimeExport.h"

namespace qm::platform {

enum class ColorScheme {
  Classic,
  HighContrast,         // black text and frames on white
  HighContrastInverse,  // white text and frames on black
};

// The scheme of this process; Classic until a backend learns the desktop's. Set it before windows paint.
QM_RUNTIME void SetColorScheme(ColorScheme scheme);
QM_RUNTIME ColorScheme GetColorScheme();
inline bool IsHighContrast() { return GetColorScheme() != ColorScheme::Classic; }

// The scheme a desktop theme's name asks for: "HighContrast", "HighContrastInverse" (also as the toolkit's
// environment names them, "HighContrast:dark" for the inverse); any other theme is Classic.
ColorScheme SchemeOfThemeName(std::string_view name);

// The scheme of a desktop: the toolkit's theme from the environment (GTK_THEME) when set, as the toolkit itself
// lets it override the desktop's settings, else the settings' theme name (empty without a settings manager).
QM_RUNTIME ColorScheme DesktopColorScheme(const char* environmentTheme, std::string_view settingsTheme);

}  // namespace qm::platform
