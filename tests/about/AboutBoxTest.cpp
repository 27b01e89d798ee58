// The about box: its labels, hover colours, the keys and clicks that close it, the link, and its picture.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>

#include "about/About.h"
#include "about/frmAbout.h"
#include "platform/backend/headless/HeadlessBackend.h"
#include "platform/controls/CheckBox.h"
#include "platform/controls/Form.h"
#include "platform/core/Window.h"
#include "platform/draw/CairoPtr.h"
#include "platform/draw/Compositor.h"
#include "tests/about/FakeOpener.h"
#include "tests/support/ScreenPoints.h"

namespace qm::about {
namespace {

using platform::Control;
using platform::HeadlessBackend;
using platform::HWND;
using platform::POINT;
using platform::RECT;

// Opens the about box on a headless backend, plays mouse and key input into it, and checks the
// form's state, its snapshot or what the link's opener received. Tests that need the box go
// through WithAboutBox, whose callback runs while ShowAbout is still in its modal loop, so the
// form can be used only inside that callback. The point helpers read screen positions from live
// windows and hence need the form open. The link's address comes from QM_ABOUT_LINK, a
// process-wide variable that the tests set before opening the box and clear afterwards.
POINT CentreOf(const Control& c) { return ::qm::test::CentreOf(c.hWnd()); }

// A point on the form outside every label: left of the link, below the description lines.
POINT BareFormPoint(const frmAbout& form) {
  RECT r;
  platform::GetWindowRect(form.hWnd(), &r);
  return {r.left + 40, r.top + 160};
}

// Reads one pixel of a 32-bit image without checking bounds, so the caller must keep x and y
// inside it. An opaque blue pixel, 0xFF0000FF in cairo's order, comes back as 0x00FF0000.
uint32_t PixelAt(cairo_surface_t* image, int x, int y) {
  // Cairo requires a flush before its pixel memory is read directly; drawing still pending could
  // be missed without it.
  cairo_surface_flush(image);
  // The stride is in bytes and may include padding, so the row offset is added before the cast to
  // 32-bit pixels.
  auto* row = reinterpret_cast<uint32_t*>(cairo_image_surface_get_data(image) +
                                          y * cairo_image_surface_get_stride(image));
  uint32_t p = row[x];  // cairo's 0xRRGGBB to the run time's 0x00BBGGRR
  return platform::RGB(static_cast<uint8_t>(p >> 16), static_cast<uint8_t>(p >> 8), static_cast<uint8_t>(p));
}

// Whether a pixel of the colour shows inside a control's place on a snapshot of its form.
bool AnyPixel(cairo_surface_t* image, const Control& c, uint32_t bgr) {
  RECT r, form;
  platform::GetWindowRect(c.hWnd(), &r);
  platform::GetWindowRect(platform::GetTopLevel(c.hWnd()), &form);
  // The rectangles are in screen coordinates, so the form's origin is subtracted to get image
  // coordinates; right and bottom are exclusive. The match is exact, so blended edge pixels of a
  // glyph do not count.
  for (int y = r.top; y < r.bottom; ++y)
    for (int x = r.left; x < r.right; ++x)
      if (PixelAt(image, x - form.left, y - form.top) == bgr) return true;
  return false;
}

// Shows the box through ShowAbout and runs `user` inside its modal loop with the open form.
void WithAboutBox(HeadlessBackend& backend, const std::function<void(frmAbout& form)>& user) {
  bool ran = false;
  // The driver refers to the locals `ran` and `user`, so it must not run once this function has
  // returned; a test that opens the box again has to come through here again.
  backend.SetModalDriver([&](HWND hwnd) {
    auto* form = dynamic_cast<frmAbout*>(platform::ControlFromWindow(hwnd));
    // A failed ASSERT leaves only this lambda, not the test; `ran` then stays false and the check
    // after ShowAbout fails too.
    ASSERT_NE(form, nullptr);
    ran = true;
    user(*form);
  });
  ShowAbout();
  EXPECT_TRUE(ran);
}

// The label is a pointer to member, so the rows can be built before a form exists and are resolved
// against the open one. With a null fontName both name and size are compared with the default
// font, and fontSize is ignored.
struct LabelRow {
  const char* name;
  platform::Label frmAbout::*label;
  float left, top, width, height;
  const char* fontName;  // nullptr: the form's default
  double fontSize;
  bool italic, underline;
  platform::OLE_COLOR color;
  std::u16string text;
};

TEST(AboutBox, LabelsHaveTheirPlacesFontsColoursAndTexts) {
  HeadlessBackend backend;
  setenv("QM_ABOUT_LINK", "https://about.example/qm", 1);
  const platform::FontPtr defaultFont = platform::Font::Create();
  const LabelRow rows[] = {
      {"lblTitle", &frmAbout::lblTitle, 3000, 240, 1845, 600, nullptr, 0, false, false, 0x000000, u"qmCalendar"},
      {"lblVersion", &frmAbout::lblVersion, 3000, 585, 1725, 225, nullptr, 0, false, false,
       platform::SystemColor::ButtonText, u"Version 1.0"},
      {"lblDescription2", &frmAbout::lblDescription2, 2400, 1560, 2565, 345, "MS Sans Serif", 8.25, false, true,
       0x000000, u"https://about.example/qm"},
      {"lblContinue", &frmAbout::lblContinue, 2040, 3120, 1575, 495, "Comic Sans MS", 15.75, true, false,
       platform::SystemColor::WindowText, u"Continue"},
  };
  WithAboutBox(backend, [&](frmAbout& form) {
    // Sizes are in twips, 15 to the pixel here: 5070 x 3735 is the 338 x 249 pixel image the
    // picture test expects.
    EXPECT_EQ(form.Width(), 5070);
    EXPECT_EQ(form.Height(), 3735);
    EXPECT_EQ(form.BackColor(), 0xFFFFFFu);
    for (const LabelRow& row : rows) {
      SCOPED_TRACE(row.name);
      const platform::Label& label = form.*row.label;
      EXPECT_EQ(label.Left(), row.left);
      EXPECT_EQ(label.Top(), row.top);
      EXPECT_EQ(label.Width(), row.width);
      EXPECT_EQ(label.Height(), row.height);
      const platform::Font& font = *label.GetFont();
      EXPECT_EQ(font.Name(), row.fontName ? row.fontName : defaultFont->Name());
      EXPECT_EQ(font.Size(), row.fontName ? row.fontSize : defaultFont->Size());
      EXPECT_EQ(font.Italic(), row.italic);
      EXPECT_EQ(font.Underline(), row.underline);
      EXPECT_EQ(label.ForeColor(), row.color);
      EXPECT_EQ(label.Caption(), row.text);
      EXPECT_TRUE(label.Transparent());
    }
    const float descriptionTops[] = {1080, 1320};
    const char16_t* descriptionTexts[] = {u"This qmCalendar component is developed by Quillmark",
                                          u"and complies to COM standards. For more information about the"};
    for (int i = 0; i < 2; ++i) {
      EXPECT_EQ(form.lblDescription[i].Left(), 120);
      EXPECT_EQ(form.lblDescription[i].Top(), descriptionTops[i]);
      EXPECT_EQ(form.lblDescription[i].Width(), 4845);
      EXPECT_EQ(form.lblDescription[i].Caption(), descriptionTexts[i]);
      EXPECT_EQ(form.lblDescription[i].ForeColor(), platform::SystemColor::ButtonText);
    }
  });
  // A failed ASSERT in the callback does not skip this line, so the address does not leak into
  // later tests of the same process.
  unsetenv("QM_ABOUT_LINK");
}

TEST(AboutBox, TheLinkAddressDefaultsWhenNotConfigured) {
  // Cleared first so that a value inherited from the environment cannot decide the first check.
  unsetenv("QM_ABOUT_LINK");
  EXPECT_EQ(AboutLinkAddress(), DefaultAboutLink);
  setenv("QM_ABOUT_LINK", "", 1);
  EXPECT_EQ(AboutLinkAddress(), DefaultAboutLink);
  unsetenv("QM_ABOUT_LINK");
}

TEST(AboutBox, HoverTurnsBlueAndTheFormTurnsBothBlack) {
  HeadlessBackend backend;
  WithAboutBox(backend, [&](frmAbout& form) {
    backend.MoveTo(CentreOf(form.lblContinue));
    EXPECT_EQ(form.lblContinue.ForeColor(), HoverBlue);
    backend.MoveTo(BareFormPoint(form));
    // Black, not the window-text colour it started in.
    EXPECT_EQ(form.lblContinue.ForeColor(), HoverBlack);
    // A system colour is a code resolved when painting, so it differs from literal black even
    // where both look the same on screen.
    EXPECT_NE(form.lblContinue.ForeColor(), platform::SystemColor::WindowText);

    backend.MoveTo(CentreOf(form.lblDescription2));
    EXPECT_EQ(form.lblDescription2.ForeColor(), HoverBlue);
    EXPECT_TRUE(form.lblDescription2.GetFont()->Underline());
    // Still black from the earlier move over the bare form: hovering the link must not colour the
    // other label.
    EXPECT_EQ(form.lblContinue.ForeColor(), HoverBlack);
    backend.MoveTo(BareFormPoint(form));
    EXPECT_EQ(form.lblDescription2.ForeColor(), HoverBlack);
    // Checked again after the colour has gone both ways, since a colour change must leave the
    // link's font alone.
    EXPECT_TRUE(form.lblDescription2.GetFont()->Underline());
  });
}

TEST(AboutBox, OnlyReturnClosesIt) {
  struct KeyRow {
    const char* name;
    int16_t keyCode;
    bool closes;
  };
  const KeyRow rows[] = {{"Return", platform::VK_RETURN, true},
                         {"Escape", platform::VK_ESCAPE, false},
                         {"Space", platform::VK_SPACE, false},
                         {"letter A", 'A', false},
                         {"Tab", platform::VK_TAB, false}};
  for (const KeyRow& row : rows) {
    SCOPED_TRACE(row.name);
    // A fresh backend and box for each key, because a key that closes the box would leave nothing
    // for the next row to act on.
    HeadlessBackend backend;
    WithAboutBox(backend, [&](frmAbout& form) {
      backend.Type(row.keyCode);
      // Read after the key may have closed the box, so the form object has to outlive its
      // unloading until the callback returns.
      EXPECT_EQ(!form.Loaded(), row.closes);
    });
  }
}

TEST(AboutBox, ContinueAndTheDescriptionLinesCloseItTheFormDoesNot) {
  struct ClickRow {
    const char* name;
    // A function rather than a point, because the labels have screen positions only once the box
    // is open.
    std::function<POINT(const frmAbout&)> where;
    bool closes;
  };
  const ClickRow rows[] = {
      {"Continue", [](const frmAbout& f) { return CentreOf(f.lblContinue); }, true},
      {"first description line", [](const frmAbout& f) { return CentreOf(f.lblDescription[0]); }, true},
      {"second description line", [](const frmAbout& f) { return CentreOf(f.lblDescription[1]); }, true},
      {"the form", [](const frmAbout& f) { return BareFormPoint(f); }, false},
      {"the title", [](const frmAbout& f) { return CentreOf(f.lblTitle); }, false},
  };
  for (const ClickRow& row : rows) {
    SCOPED_TRACE(row.name);
    HeadlessBackend backend;
    WithAboutBox(backend, [&](frmAbout& form) {
      backend.Click(row.where(form));
      EXPECT_EQ(!form.Loaded(), row.closes);
    });
  }
}

TEST(AboutBox, TheLinkOpensTheAddressAsOneArgumentAndStaysOpen) {
  HeadlessBackend backend;
  // Created before the click, since its constructor redirects QM_OPEN_COMMAND to the logging
  // script; its destructor waits for the openers and restores the variable.
  qm::testing::FakeOpener opener("about-link");
  // Spaces, quotes, a semicolon, `$()` and backticks would be split or executed if the address
  // went through a shell command line; a direct argument keeps them as text.
  const std::string crafted = "https://qm.example/a b?x=\"1\";$(touch /tmp/qm-about-injected)`id`'q'";
  setenv("QM_ABOUT_LINK", crafted.c_str(), 1);
  WithAboutBox(backend, [&](frmAbout& form) {
    backend.Click(CentreOf(form.lblDescription2));
    EXPECT_TRUE(form.Loaded());
  });
  // Cleared before the ASSERT below, which would leave the test early on failure.
  unsetenv("QM_ABOUT_LINK");
  int count = 0;
  std::string received;
  // Received waits for the started openers first, so the log is complete when it is read.
  ASSERT_TRUE(opener.Received(count, received));
  EXPECT_EQ(count, 1);
  EXPECT_EQ(received, crafted);
}

TEST(AboutBox, WhileOpenTheHostsWindowsTakeNoInput) {
  HeadlessBackend backend;
  platform::Form host;
  host.Move(0, 0, 6000, 6000);
  platform::CheckBox check(host.hWnd(), u"Host");
  check.Move(150, 150, 2000, 300);
  check.SetVisible(true);
  host.Show();
  WithAboutBox(backend, [&](frmAbout&) {
    backend.Click(CentreOf(check));
    EXPECT_EQ(check.Value(), 0);
  });
  // The same click now takes effect, which shows that the earlier one was aimed correctly and was
  // held back by the open box.
  backend.Click(CentreOf(check));
  EXPECT_EQ(check.Value(), 1);
}

TEST(AboutBox, ShowsItsPictureUnderTheLabels) {
  HeadlessBackend backend;
  WithAboutBox(backend, [&](frmAbout& form) {
    // Hovering comes before the snapshot, so that Continue is already blue when the image is
    // taken.
    backend.MoveTo(CentreOf(form.lblContinue));
    const qm::platform::CairoSurfacePtr shot(platform::SnapshotWindow(form.hWnd()));
    EXPECT_EQ(cairo_image_surface_get_width(shot.get()), 338);
    EXPECT_EQ(cairo_image_surface_get_height(shot.get()), 249);
    EXPECT_EQ(PixelAt(shot.get(), 300, 150), 0xFFFFFFu);  // white beside the link, below the band
    // Only the two channels are compared, so the band's exact shade may change without failing the
    // test.
    uint32_t band = PixelAt(shot.get(), 6, 30);           // the band's blue end, left of the calendar sheet
    EXPECT_GT(platform::BlueOf(band), platform::RedOf(band));
    // The colour is in 0x00BBGGRR order, so 0xFF0000 is pure blue, not red.
    EXPECT_TRUE(AnyPixel(shot.get(), form.lblContinue, 0xFF0000u)) << "the hovered Continue in blue";
    // Left in the build folder for viewing; no check reads it back.
    platform::WritePng(shot.get(), std::string(QM_BINARY_DIR) + "/about-box.png");
  });
}

}  // namespace
}  // namespace qm::about

namespace qm::about {
namespace {

using platform::Label;

// Every text of the box fits its label in the face its font resolves to: each description line on its one line
// with nothing left out, the title and version on theirs.
TEST(AboutBox, EveryTextFitsItsLabel) {
  HeadlessBackend backend;
  WithAboutBox(backend, [&](frmAbout& form) {
    for (const Label* label : {&form.lblDescription[0], &form.lblDescription[1], &form.lblTitle, &form.lblVersion,
                               &form.lblDescription2, &form.lblContinue}) {
      // The caption goes into the trace, so a failure names the text that did not fit.
      SCOPED_TRACE(platform::ToUtf8(label->Caption()));
      RECT client;
      platform::GetClientRect(label->hWnd(), &client);
      const platform::TextMetrics layout = label->CaptionLayout();
      EXPECT_FALSE(layout.cut);
      // A client rectangle starts at 0,0, so its right and bottom are the label's width and
      // height.
      EXPECT_LE(layout.width, client.right);
      EXPECT_LE(layout.height, client.bottom);
    }
    // Wrapped text can still be within the width limit, so the line count is checked on its own.
    EXPECT_EQ(form.lblDescription[1].CaptionLayout().lines, 1) << "the second line wraps: \"about the\" is lost";
  });
}

}  // namespace
}  // namespace qm::about
