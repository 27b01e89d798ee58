// Which scheme a desktop's theme names choose, and the system colours of each scheme.
#include <gtest/gtest.h>

#include "platform/draw/Color.h"
#include "platform/draw/ColorScheme.h"

namespace qm::platform {
namespace {

// The toolkit's variable wins over the settings manager's theme, as the toolkit lets it; names are exact.
TEST(ColorScheme, TheDesktopsThemeNamesChooseIt) {
  const struct {
    const char* environment;
    const char* settings;
    ColorScheme expected;
  } cases[] = {
      {nullptr, "HighContrast", ColorScheme::HighContrast},
      {nullptr, "HighContrastInverse", ColorScheme::HighContrastInverse},
      {"", "HighContrastInverse", ColorScheme::HighContrastInverse},
      {nullptr, "Adwaita", ColorScheme::Classic},
      {nullptr, "", ColorScheme::Classic},
      {nullptr, "highcontrast", ColorScheme::Classic},
      {"HighContrast", "Adwaita", ColorScheme::HighContrast},
      {"HighContrast:dark", "", ColorScheme::HighContrastInverse},
      {"Adwaita:dark", "HighContrast", ColorScheme::Classic},
      {"HighContrastInverse:light", "", ColorScheme::HighContrastInverse},
  };
  for (const auto& c : cases)
    EXPECT_EQ(DesktopColorScheme(c.environment, c.settings), c.expected)
        << (c.environment ? c.environment : "(unset)") << " / " << c.settings;
}

// Plain colours stay as they are in every scheme; the system colours change with it.
TEST(ColorScheme, SystemColoursFollowTheScheme) {
  const struct {
    ColorScheme scheme;
    uint32_t face, text, grey, selection;
  } cases[] = {{ColorScheme::Classic, 0xC0C0C0, 0x000000, 0x808080, 0x800000},
               {ColorScheme::HighContrast, 0xFFFFFF, 0x000000, 0x595959, 0x800000},
               {ColorScheme::HighContrastInverse, 0x000000, 0xFFFFFF, 0xB3B3B3, 0x00FFFF}};
  for (const auto& c : cases) {
    SetColorScheme(c.scheme);
    EXPECT_EQ(ResolveColor(SystemColor::ButtonFace), c.face);
    EXPECT_EQ(ResolveColor(SystemColor::WindowText), c.text);
    EXPECT_EQ(ResolveColor(SystemColor::GrayText), c.grey);
    EXPECT_EQ(ResolveColor(SystemColor::Highlight), c.selection);
    EXPECT_EQ(ResolveColor(0x123456), 0x123456u);
  }
  SetColorScheme(ColorScheme::Classic);
}

}  // namespace
}  // namespace qm::platform
