// The picker's own fonts: chosen only where the dialog draws nothing they lack, and drawing what the desktop's
// configuration draws. Each case runs in a fresh run of the test program, as a configuration is the process's.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "apps/qmcal/PickDialog.h"
#include "apps/qmcal/PickFonts.h"
#include "platform/backend/headless/HeadlessBackend.h"
#include "platform/draw/CairoPtr.h"
#include "platform/draw/Compositor.h"
#include "platform/draw/FontConfiguration.h"

namespace qm::qmcal {
namespace {

class PickFontsTest : public ::testing::Test {
 protected:
  void SetUp() override { GTEST_FLAG_SET(death_test_style, "threadsafe"); }
};

#define EXIT_WITH(condition) std::exit((condition) ? 0 : 1)

TEST_F(PickFontsTest, OnlyADialogOfTheFormsOwnFacesAndTextsTheyHoldPinsThem) {
  struct Case {
    const char* name;
    const char* fontconfigFile;  // nullptr: not set
    const char* fontconfigPath;  // nullptr: not set
    const char* form;
    const char* text;
    bool pinned;
  };
  const Case cases[] = {
      {"the default dialog", nullptr, nullptr, "", "Choose a day for our meeting: 15 März", true},
      {"a configuration named by FONTCONFIG_FILE", QM_TEST_FONTS_CONF, nullptr, "", "", false},
      {"a folder of configurations named by FONTCONFIG_PATH", nullptr, "/etc/fonts", "", "", false},
      {"a stored form, whose fonts may be any", nullptr, nullptr, "some.frm", "", false},
      {"markup, which may name any family", nullptr, nullptr, "", "<span font_family=\"Serif\">when?</span>", false},
      {"a character the faces lack", nullptr, nullptr, "", "Tibetan \u0F40", false},
  };
  for (const Case& c : cases) {
    EXPECT_EXIT(
        {
          if (c.fontconfigFile) setenv("FONTCONFIG_FILE", c.fontconfigFile, 1);
          else unsetenv("FONTCONFIG_FILE");
          if (c.fontconfigPath) setenv("FONTCONFIG_PATH", c.fontconfigPath, 1);
          else unsetenv("FONTCONFIG_PATH");
          PickOptions options;
          options.formFile.path = c.form;
          options.text = c.text;
          EXIT_WITH(UsePickerFonts(options) == c.pinned);
        },
        ::testing::ExitedWithCode(0), "")
        << c.name;
  }
}

// The dialog's picture, drawn headless in this process, written to `path`.
bool DrawDialog(const std::string& path) {
  platform::HeadlessBackend backend;
  backend.SetToday({15, 3, 2001});
  PickOptions options;
  options.date = {15, 3, 2001};
  options.text = "Wählen Sie einen Tag";
  PickDialog dialog(options);
  dialog.Form().GetForm().Show();
  const platform::CairoSurfacePtr shot(platform::SnapshotWindow(dialog.Form().GetForm().hWnd()));
  return cairo_surface_write_to_png(shot.get(), path.c_str()) == CAIRO_STATUS_SUCCESS;
}

bool SamePixels(const std::string& a, const std::string& b) {
  const platform::CairoSurfacePtr first(cairo_image_surface_create_from_png(a.c_str()));
  const platform::CairoSurfacePtr second(cairo_image_surface_create_from_png(b.c_str()));
  cairo_surface_t* x = first.get();
  cairo_surface_t* y = second.get();
  if (cairo_surface_status(x) != CAIRO_STATUS_SUCCESS || cairo_surface_status(y) != CAIRO_STATUS_SUCCESS) return false;
  const int w = cairo_image_surface_get_width(x), h = cairo_image_surface_get_height(x);
  if (w != cairo_image_surface_get_width(y) || h != cairo_image_surface_get_height(y)) return false;
  for (int row = 0; row < h; ++row) {
    const auto* p = cairo_image_surface_get_data(x) + row * cairo_image_surface_get_stride(x);
    const auto* q = cairo_image_surface_get_data(y) + row * cairo_image_surface_get_stride(y);
    if (std::memcmp(p, q, static_cast<size_t>(w) * 4) != 0) return false;
  }
  return true;
}

// The desktop's configuration is the machine's (FONTCONFIG_PATH, when a run sets it, names one that adds a family).
TEST_F(PickFontsTest, ThePinnedFacesDrawTheDialogAsTheDesktopsConfigurationDoes) {
  // Both processes name the same files: the second compares its picture with the first's.
  const std::string pinned = ::testing::TempDir() + "qm-pick-fonts-pinned.png";
  const std::string desktop = ::testing::TempDir() + "qm-pick-fonts-desktop.png";
  EXPECT_EXIT(
      {
        unsetenv("FONTCONFIG_FILE");
        unsetenv("FONTCONFIG_PATH");
        EXIT_WITH(UsePickerFonts(PickOptions{}) && DrawDialog(pinned));
      },
      ::testing::ExitedWithCode(0), "");
  EXPECT_EXIT(
      {
        unsetenv("FONTCONFIG_FILE");
        platform::EnsureFontConfiguration();
        EXIT_WITH(DrawDialog(desktop) && SamePixels(pinned, desktop));
      },
      ::testing::ExitedWithCode(0), "");
  std::remove(pinned.c_str());
  std::remove(desktop.c_str());
}

}  // namespace
}  // namespace qm::qmcal
