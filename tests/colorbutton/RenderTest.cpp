// Pictures of the button, the open palette with a highlighted swatch and the colour dialog, probed and kept as PNGs.
#include <cairo.h>

#include <string>

#include "platform/draw/CairoPtr.h"
#include "platform/draw/Compositor.h"
#include "tests/colorbutton/ColorButtonFixture.h"
#include "tests/colorbutton/DialogDriving.h"

namespace qm::colorbutton::test {
namespace {

// Draws the colour button in three states on a small simulated screen, checks single pixels and
// leaves a PNG of each state in the build's binary folder. The fixture prepares screen, form and
// button. The button and palette tests hand their probes to ScreenPng, which takes the snapshot,
// probes it and then writes it. The dialog is modal, so its test works from inside a driver that
// must be installed before the dialog opens. Colours compare as 0x00BBGGRR, which makes yellow
// 0x00FFFF.
std::string OutputPath(const std::string& name) { return std::string(QM_BINARY_DIR) + "/" + name; }

// A pixel of an image as 0x00BBGGRR.
uint32_t ImagePixel(cairo_surface_t* image, int32_t x, int32_t y) {
  // Cairo requires a flush before its pixel memory is read directly; without it, drawing still
  // pending could be missed.
  cairo_surface_flush(image);
  const unsigned char* data = cairo_image_surface_get_data(image);
  // The stride counts bytes, so the row offset is added before the cast; x then counts whole
  // 32-bit pixels.
  const uint32_t p = reinterpret_cast<const uint32_t*>(data + y * cairo_image_surface_get_stride(image))[x];
  // Red sits in bits 16 to 23 of the stored pixel and moves to the lowest byte: 0x00FF8040 comes
  // back as 0x004080FF.
  return platform::RGB(static_cast<uint8_t>(p >> 16), static_cast<uint8_t>(p >> 8), static_cast<uint8_t>(p));
}

// Snapshots the screen, checks it with `probe`, and writes it.
template <typename Probe>
void ScreenPng(const std::string& name, Probe probe) {
  const qm::platform::CairoSurfacePtr image(platform::SnapshotScreen());
  // The probe's EXPECT failures do not stop the function, so the picture is still written when a
  // colour is wrong.
  probe(image.get());
  platform::WritePng(image.get(), OutputPath(name));
}

class RenderTest : public ColorButtonTest {
 protected:
  void SetUp() override {
    ColorButtonTest::SetUp();
    platform::SetScreen(platform::ScreenMetrics{400, 320, 96});
    PlaceForm(20, 20, 260, 60);
    AddButton(150, 150, 735, 255).SetSelectedColor(0x00C08040);
    AddCommandButton("cmdCancel", true, 1200);
  }
};

TEST_F(RenderTest, ButtonWithTheFocus) {
  platform::SetFocus(site->hWnd());
  const RECT b = ButtonRect();
  ScreenPng("colorbutton-button.png", [&](cairo_surface_t* image) {
    EXPECT_EQ(ImagePixel(image, b.left + 10, b.top + 8), 0xC08040u) << "the swatch";
    EXPECT_EQ(ImagePixel(image, b.left + 5, b.top + 4), 0x000000u) << "its border";
    EXPECT_EQ(ImagePixel(image, b.right - 12, b.top + 8), 0x808080u) << "the separator's dark line";
    EXPECT_EQ(ImagePixel(image, b.right - 9, b.top + 7), 0x000000u) << "the arrow's top row";
  });
}

TEST_F(RenderTest, OpenPaletteWithAHighlightedSwatch) {
  ClickButton();
  // The pointer only moves here, without a press, so the palette stays open with entry 7
  // highlighted.
  backend.MoveTo(EntryPoint(7));
  const RECT popup = PopupRect();
  const RECT frame = button->Palette(7).Frame;
  ScreenPng("colorbutton-palette.png", [&](cairo_surface_t* image) {
    // The frame is relative to the popup, so both origins are added. Going right from its left
    // edge the probes meet a black line, a white one, then the swatch.
    EXPECT_EQ(ImagePixel(image, popup.left + frame.left, popup.top + frame.top + 5), 0x000000u);
    EXPECT_EQ(ImagePixel(image, popup.left + frame.left + 1, popup.top + frame.top + 5), 0xFFFFFFu);
    EXPECT_EQ(ImagePixel(image, popup.left + frame.left + 5, popup.top + frame.top + 5), 0x00FFFFu) << "yellow";
    EXPECT_EQ(ImagePixel(image, popup.left + 10, popup.top + 10), 0xFFFFFFu) << "the white swatch";
  });
}

TEST_F(RenderTest, ColourDialog) {
  bool drawn = false;
  backend.SetModalDriver([&](platform::HWND form) {
    platform::ColorDialog& d = DialogOf(form);
    backend.Click(CellPoint(d.BasicGrid(), 13));
    backend.Click(CellPoint(d.CustomGrid(), 1));
    backend.Click(CellPoint(d.BasicGrid(), 29));
    backend.Click(MiddleOf(d.AddCustomButton()));
    backend.Click(MiddleOf(d.GreenField()));
    const std::string path = OutputPath("colorbutton-dialog.png");
    backend.SnapshotWindowPng(form, path);
    // The picture is read back from disk, so the probe checks the stored file. It covers the form
    // alone, which is why the form's origin is subtracted from the preview's screen position.
    const qm::platform::CairoSurfacePtr image(cairo_image_surface_create_from_png(path.c_str()));
    platform::RECT preview, self;
    platform::GetWindowRect(d.Preview().hWnd(), &preview);
    platform::GetWindowRect(form, &self);
    EXPECT_EQ(ImagePixel(image.get(), preview.left - self.left + 20, preview.top - self.top + 20),
              platform::ColorDialog::BasicColors()[29]);
    drawn = true;
  });
  ClickButton();
  backend.MoveTo(EntryPoint(OtherIndex));
  backend.Press(EntryPoint(OtherIndex));
  // Without this, a driver that never ran would skip its expectations unnoticed.
  EXPECT_TRUE(drawn);
}

}  // namespace
}  // namespace qm::colorbutton::test
