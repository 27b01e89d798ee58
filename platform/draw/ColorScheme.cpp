// Which system-colour scheme the process paints in, and how a desktop's theme names choose it.
#include "platform/draw/ColorScheme.h"

#include <atomic>

namespace qm::platform {

namespace {
// Relaxed order is enough because the scheme is a single value and no other data is published
// through it.
std::atomic<ColorScheme> scheme{ColorScheme::Classic};
}  // namespace

void SetColorScheme(ColorScheme s) { scheme.store(s, std::memory_order_relaxed); }
ColorScheme GetColorScheme() { return scheme.load(std::memory_order_relaxed); }

ColorScheme SchemeOfThemeName(std::string_view name) {
  const std::string_view theme = name.substr(0, name.find(':'));
  // The size check keeps the start within the name, as substr throws past the end.
  // "HighContrast:dark" splits into "HighContrast" and "dark"; a name without a colon has an empty
  // variant.
  const std::string_view variant = name.size() > theme.size() ? name.substr(theme.size() + 1) : std::string_view{};
  if (theme == "HighContrastInverse") return ColorScheme::HighContrastInverse;
  if (theme == "HighContrast") return variant == "dark" ? ColorScheme::HighContrastInverse : ColorScheme::HighContrast;
  return ColorScheme::Classic;
}

ColorScheme DesktopColorScheme(const char* environmentTheme, std::string_view settingsTheme) {
  // An empty variable counts as unset, so the settings' name decides.
  if (environmentTheme && *environmentTheme) return SchemeOfThemeName(environmentTheme);
  return SchemeOfThemeName(settingsTheme);
}

}  // namespace qm::platform
