// The picker, the designer, the property page and the palette on a high-contrast desktop: every text they show,
// measured from the pixels of the screen, stands out from what it is written on by 4.5:1 or more.
#include <cairo.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "apps/qmcal/CalendarForm.h"
#include "apps/qmcal/DesignForm.h"
#include "apps/qmcal/PickDialog.h"
#include "colorbutton/ColorButton.h"
#include "platform/backend/headless/HeadlessBackend.h"
#include "platform/container/FormHost.h"
#include "platform/container/PageFrame.h"
#include "platform/core/Accessible.h"
#include "platform/core/Messages.h"
#include "platform/core/Window.h"
#include "platform/draw/CairoPtr.h"
#include "platform/draw/Color.h"
#include "platform/draw/ColorScheme.h"
#include "platform/draw/Compositor.h"
#include "propertypage/General.h"

namespace qm::qmcal::test {
namespace {

using platform::HWND;
using platform::RECT;

double Luminance(uint32_t pixel) {
  auto channel = [](uint32_t v) {
    const double c = v / 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
  };
  return 0.2126 * channel((pixel >> 16) & 0xFF) + 0.7152 * channel((pixel >> 8) & 0xFF) +
         0.0722 * channel(pixel & 0xFF);
}

double Contrast(uint32_t a, uint32_t b) {
  const double la = Luminance(a), lb = Luminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// A text's contrast in a screen picture: within its box, the most common colour is what it is written on and the
// pixel that stands out most from it is the text's own colour (the core of its strokes). Nothing for a box of one
// colour (no text) or one whose ground is none of the scheme's backgrounds (a colour swatch).
std::optional<double> TextContrast(cairo_surface_t* screen, const RECT& box) {
  const int w = cairo_image_surface_get_width(screen), h = cairo_image_surface_get_height(screen);
  const int stride = cairo_image_surface_get_stride(screen);
  const unsigned char* data = cairo_image_surface_get_data(screen);
  std::map<uint32_t, int> counts;
  for (int y = std::max(0, box.top); y < std::min(h, box.bottom); ++y)
    for (int x = std::max(0, box.left); x < std::min(w, box.right); ++x)
      ++counts[reinterpret_cast<const uint32_t*>(data + static_cast<ptrdiff_t>(y) * stride)[x] & 0xFFFFFF];
  if (counts.size() < 2) return std::nullopt;
  const uint32_t ground = std::max_element(counts.begin(), counts.end(), [](auto& a, auto& b) {
                            return a.second < b.second;
                          })->first;
  bool schemeGround = false;
  for (platform::OLE_COLOR c :
       {platform::SystemColor::Window, platform::SystemColor::ButtonFace, platform::SystemColor::Highlight})
    schemeGround = schemeGround || (platform::PixelOf(platform::ResolveColor(c)) & 0xFFFFFF) == ground;
  if (!schemeGround) return std::nullopt;
  double most = 1;
  for (const auto& [colour, n] : counts) most = std::max(most, Contrast(colour, ground));
  return most;
}

struct Text {
  std::string name;
  RECT box;  // screen pixels
};

// The texts of a window tree as a reader lists them: the named parts of each window, and each named window
// without children of its own (a label, a button, a field), its edges left out.
void CollectTexts(HWND hwnd, std::vector<Text>& out) {
  if (!platform::IsWindowVisible(hwnd)) return;
  RECT r{};
  platform::GetWindowRect(hwnd, &r);
  platform::AccessibleProvider* provider = platform::GetAccessibleProvider(hwnd);
  if (provider) {
    for (int32_t part = 0; part < provider->PartCount(); ++part) {
      const platform::AccessibleNode node = provider->DescribePart(part);
      if (node.name.empty() || (node.states & platform::AccessHidden)) continue;
      // A cell's edges (its frame, the rule under the weekday row) are left out.
      RECT p = provider->PartRect(part);
      out.push_back({node.name, {r.left + p.left + 3, r.top + p.top + 3, r.left + p.right - 3, r.top + p.bottom - 3}});
    }
  }
  const std::vector<HWND> children = platform::GetChildren(hwnd);
  const std::string name = provider ? provider->Describe().name : platform::GetWindowTextA(hwnd);
  if (children.empty() && !name.empty() && platform::GetParent(hwnd))
    out.push_back({name, {r.left + 2, r.top + 2, r.right - 2, r.bottom - 2}});
  if (provider && provider->HidesChildWindows()) return;
  for (HWND child : children) CollectTexts(child, out);
}

// Every text of the trees at `roots` with its contrast below 4.5:1 ("name 1.8"), the screen written to `png`.
std::vector<std::string> FaintTexts(const std::vector<HWND>& roots, const std::string& png, size_t& measured) {
  const platform::CairoSurfacePtr screen(platform::SnapshotScreen());
  if (const char* dir = std::getenv("QM_HIGH_CONTRAST_SHOTS")) platform::WritePng(screen.get(), dir + ("/" + png));
  std::vector<Text> texts;
  for (HWND root : roots) CollectTexts(root, texts);
  // A box around other texts (the table, the calendar's window) is theirs, not a text of its own.
  auto holdsAnother = [&](const Text& outer) {
    return std::any_of(texts.begin(), texts.end(), [&](const Text& inner) {
      return &inner != &outer && inner.box.left >= outer.box.left && inner.box.right <= outer.box.right &&
             inner.box.top >= outer.box.top && inner.box.bottom <= outer.box.bottom;
    });
  };
  std::vector<std::string> faint;
  measured = 0;
  for (const Text& text : texts) {
    if (holdsAnother(text)) continue;
    const std::optional<double> contrast = TextContrast(screen.get(), text.box);
    if (!contrast) continue;
    ++measured;
    if (*contrast < 4.5) faint.push_back(text.name + " " + std::to_string(*contrast).substr(0, 4));
  }
  return faint;
}

class HighContrast : public ::testing::TestWithParam<platform::ColorScheme> {
 protected:
  void SetUp() override { platform::SetColorScheme(GetParam()); }
  void TearDown() override { platform::SetColorScheme(platform::ColorScheme::Classic); }
  platform::HeadlessBackend backend_;
};

TEST_P(HighContrast, ThePickersTextsStandOut) {
  PickOptions options;
  options.title = "Pick a date";
  options.date = Date{15, 3, 2001};
  PickDialog dialog(options);
  std::vector<std::string> faint;
  size_t measured = 0;
  backend_.SetModalDriver([&](HWND modal) {
    faint = FaintTexts({modal}, "picker.png", measured);
    backend_.Type(platform::VK_ESCAPE);
  });
  dialog.Run();
  EXPECT_GT(measured, 45u) << "the 42 days, the title and the buttons";
  EXPECT_EQ(faint, std::vector<std::string>{});
}

TEST_P(HighContrast, TheDesignersTextsStandOut) {
  const std::string path = ::testing::TempDir() + "contrast-" + std::to_string(::getpid()) + ".form";
  std::ofstream(path) << R"({"format": "qmcontrols-form", "version": 1, "controls": [
      {"class": "qmCalendar", "name": "qmCalendar1", "left": 120, "top": 120, "width": 2800, "height": 2400}]})";
  DesignForm designer(path);
  std::vector<std::string> faint;
  size_t measured = 0;
  backend_.SetModalDriver([&](HWND) {
    faint = FaintTexts({designer.GetForm().hWnd()}, "designer.png", measured);
    designer.GetForm().Unload();
  });
  designer.Run();
  std::remove(path.c_str());
  EXPECT_GT(measured, 45u);
  EXPECT_EQ(faint, std::vector<std::string>{});
}

TEST_P(HighContrast, ThePagesTextsStandOut) {
  CalendarForm form;
  form.PlaceNew(0, 0, DefaultCalendarHeight, DefaultCalendarWidth);
  std::shared_ptr<calendar::qmCalendar> calendar = form.Calendar().shared_from_this();
  platform::PageFrame frame;
  frame.AddPage(std::make_unique<propertypage::General>());
  frame.SetSelection({std::shared_ptr<platform::IDispatch>(calendar, &calendar->Dispatch())});
  std::vector<std::string> faint;
  size_t measured = 0;
  backend_.SetModalDriver([&](HWND modal) {
    faint = FaintTexts({modal}, "page.png", measured);
    frame.Unload();
  });
  frame.ShowModal();
  EXPECT_GT(measured, 8u) << "labels, lists, check boxes and buttons";
  EXPECT_EQ(faint, std::vector<std::string>{});
}

TEST_P(HighContrast, ThePalettesTextsStandOut) {
  platform::FormHost host;
  host.GetForm().SetCaption(u"Colours");
  host.GetForm().Move(1500, 1500, 4500, 3000);
  host.GetForm().Show();
  auto control = colorbutton::ColorButton::Create();
  platform::ControlSite& site = host.Add(control, "ctlColor", 150, 150, 735, 255);
  platform::SetFocus(site.hWnd());
  backend_.KeyDown(platform::VK_SPACE);
  ASSERT_TRUE(control->PopupOpen());
  size_t measured = 0;
  EXPECT_EQ(FaintTexts({control->picPopup().hWnd()}, "palette.png", measured), std::vector<std::string>{});
  EXPECT_GE(measured, 1u) << "Other...";
}

INSTANTIATE_TEST_SUITE_P(Schemes, HighContrast,
                         ::testing::Values(platform::ColorScheme::HighContrast,
                                           platform::ColorScheme::HighContrastInverse),
                         [](const auto& info) {
                           return info.param == platform::ColorScheme::HighContrast ? "HighContrast" : "Inverse";
                         });

// The measure sees faint text: the classic scheme's neighbouring months' days, light grey on white, are faint.
TEST(HighContrastMeasure, FindsTheClassicSchemesFaintDays) {
  platform::HeadlessBackend backend;
  PickOptions options;
  options.date = Date{15, 3, 2001};
  PickDialog dialog(options);
  std::vector<std::string> faint;
  size_t measured = 0;
  backend.SetModalDriver([&](HWND modal) {
    faint = FaintTexts({modal}, "classic.png", measured);
    backend.Type(platform::VK_ESCAPE);
  });
  dialog.Run();
  // March 2001 starts on a Thursday: 25 to 28 February before it, light grey on white.
  EXPECT_EQ(faint, (std::vector<std::string>{"25 February 2001 1.81", "26 February 2001 1.81", "27 February 2001 1.81",
                                             "28 February 2001 1.81"}));
}

}  // namespace
}  // namespace qm::qmcal::test
