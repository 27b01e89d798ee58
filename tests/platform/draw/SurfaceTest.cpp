// The drawing surface: recorded operations in twips, and what they put into the image.
#include <gtest/gtest.h>

#include "platform/backend/headless/HeadlessBackend.h"
#include "platform/controls/Form.h"
#include "platform/controls/PictureBox.h"
#include "platform/core/Window.h"
#include "platform/draw/CairoPtr.h"
#include "platform/draw/Compositor.h"

namespace qm::platform {
namespace {

// The backend is declared first, so it exists before the form and the picture box make their
// windows and outlives both. The form is not shown here: drawing reaches the image, which PixelAt
// reads, without a visible window.
class SurfaceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    picture = std::make_unique<PictureBox>(form.hWnd(), 2);
    picture->Move(0, 0, 1500, 1500);  // 100 x 100 pixels, 96 x 96 inside the border
    // Attached after the move, so the log starts empty and a test can count its own operations
    // from zero.
    surface().SetRecorder(&log);
  }
  DrawingSurface& surface() { return picture->Surface(); }
  HeadlessBackend backend;
  Form form;
  std::unique_ptr<PictureBox> picture;
  DrawLog log;
};

TEST_F(SurfaceTest, InnerAreaExcludesTheTwoPixelBorder) {
  EXPECT_EQ(surface().ImageWidth(), 96);
  EXPECT_EQ(surface().ImageHeight(), 96);
}

TEST_F(SurfaceTest, FilledBoxCoversBothCornersAndRecordsTwips) {
  // At 15 twips a pixel this is 10,20 to 20,30 with both ends included, 11 pixels each way; hence
  // 20,30 is painted and 21,30 is not.
  surface().Line(150, 300, 300, 450, 0x0000FF, LineMode::FilledBox);
  ASSERT_EQ(log.size(), 1u);
  EXPECT_EQ(log[0].kind, DrawKind::FilledBox);
  EXPECT_FLOAT_EQ(log[0].x1, 150);
  EXPECT_FLOAT_EQ(log[0].y2, 450);
  EXPECT_EQ(surface().PixelAt(10, 20), 0x0000FFu);
  EXPECT_EQ(surface().PixelAt(20, 30), 0x0000FFu);
  EXPECT_EQ(surface().PixelAt(21, 30), 0xFFFFFFu);
  EXPECT_EQ(surface().PixelAt(9, 20), 0xFFFFFFu);
}

TEST_F(SurfaceTest, BoxIsAOnePixelOutlineAndLineLeavesItsEndPoint) {
  // The outline runs from 10,10 to 30,30: 20,10 lies on its top edge, 20,20 in the untouched
  // middle.
  surface().Line(150, 150, 450, 450, 0, LineMode::Box);
  EXPECT_EQ(surface().PixelAt(10, 10), 0u);
  EXPECT_EQ(surface().PixelAt(30, 30), 0u);
  EXPECT_EQ(surface().PixelAt(20, 10), 0u);
  EXPECT_EQ(surface().PixelAt(20, 20), 0xFFFFFFu);
  // 300 twips is pixel 20, the end point, which a plain line leaves out: it paints 0 to 19.
  surface().Line(0, 900, 300, 900, 0xFF0000, LineMode::Line);
  EXPECT_EQ(surface().PixelAt(0, 60), 0xFF0000u);
  EXPECT_EQ(surface().PixelAt(19, 60), 0xFF0000u);
  EXPECT_EQ(surface().PixelAt(20, 60), 0xFFFFFFu);
}

TEST_F(SurfaceTest, TwipsRoundHalfToEvenAndPixelModeIsWhole) {
  // 22.5 twips is 1.5 pixels: it rounds to 2; 37.5 twips is 2.5 pixels: to 2 as well.
  surface().Line(22.5f, 0, 37.5f, 0, 0, LineMode::FilledBox);
  // Both ends round to 2, so the box is one pixel wide. Rounding halves up would also paint pixel
  // 3, and cutting off the fraction would paint pixel 1.
  EXPECT_EQ(surface().PixelAt(1, 0), 0xFFFFFFu);
  EXPECT_EQ(surface().PixelAt(2, 0), 0u);
  EXPECT_EQ(surface().PixelAt(3, 0), 0xFFFFFFu);
  surface().SetScaleMode(ScaleMode::Pixels);
  // Emptied so that entry 0 is the next box: 5 pixels times 15 gives the 75 twips expected.
  log.clear();
  surface().Line(5, 5, 6, 6, 0x00FF00, LineMode::FilledBox);
  EXPECT_FLOAT_EQ(log[0].x1, 75);  // recorded in twips whatever the mode
  EXPECT_EQ(surface().PixelAt(6, 6), 0x00FF00u);
}

TEST_F(SurfaceTest, DrawingOutsideTheInnerAreaIsClipped) {
  // 1.0e9 twips is about 67 million pixels, beyond the roughly 8.4 million that cairo's
  // fixed-point coordinates hold, so the ends cannot reach cairo as they are.
  surface().Line(-1.0e9f, -1.0e9f, 1.0e9f, 1.0e9f, 0, LineMode::FilledBox);
  // Nearly level over this length, the line crosses the picture near row 67 (1005 twips at x 0),
  // so both corners checked below stay black.
  surface().Line(-3.0e7f, 10, 3.0e7f, 2000, 0xFF, LineMode::Line);
  EXPECT_EQ(surface().PixelAt(0, 0), 0u);
  EXPECT_EQ(surface().PixelAt(95, 95), 0u);
}

TEST_F(SurfaceTest, PrintDrawsInForeColorAtCurrentPositionAndMeasuresInTwips) {
  surface().SetFontSize(12);
  surface().SetForeColor(0x0000FF);
  surface().SetCurrentX(150);
  surface().SetCurrentY(150);
  float w = surface().TextWidth(u"März");
  float h = surface().TextHeight(u"März");
  EXPECT_GT(w, 0);
  EXPECT_EQ(static_cast<int>(w) % 15, 0);  // whole pixels
  EXPECT_EQ(static_cast<int>(h) % 15, 0);
  surface().Print(u"März");
  ASSERT_EQ(log.size(), 1u);
  EXPECT_EQ(log[0].kind, DrawKind::Print);
  EXPECT_EQ(log[0].text, u"März");
  EXPECT_FLOAT_EQ(log[0].x1, 150);
  bool red = false;
  // The scan covers the measured text cell from 10,10 on. Any pixel that is not white counts, as
  // smoothed glyph edges need not hold the pure colour.
  for (int y = 10; y < 10 + static_cast<int>(h / 15); ++y)
    for (int x = 10; x < 10 + static_cast<int>(w / 15); ++x)
      if (surface().PixelAt(x, y) != 0xFFFFFFu) red = true;
  EXPECT_TRUE(red);
  EXPECT_EQ(surface().PixelAt(5, 5), 0xFFFFFFu);
}

TEST_F(SurfaceTest, TheFontIsSharedByReferenceAndPaintingBoldLeavesItsStoredBoldness) {
  FontPtr font = Font::Create("DejaVu Sans", 30);
  surface().SetFont(font);
  surface().SetFontSize(14);
  // The size set through the surface lands in the caller's font object; boldness, below, does not.
  EXPECT_EQ(font->Size(), 14);
  const float plain = surface().TextWidth(u"Wide words");
  surface().SetFontBold(true);
  EXPECT_TRUE(surface().FontBold());
  EXPECT_GT(surface().TextWidth(u"Wide words"), plain) << "later text is bold";
  EXPECT_FALSE(font->Bold()) << "the font a host stored keeps its boldness";
  surface().Print(u"Bold");
  EXPECT_TRUE(log.back().bold);
  // A bold font painted plain stays bold, and a new font brings its own boldness.
  FontPtr bold = Font::Create("DejaVu Sans", 14);
  bold->SetBold(true);
  surface().SetFont(bold);
  EXPECT_TRUE(surface().FontBold());
  surface().SetFontBold(false);
  // Comparable with the first width because family and size, 14, are the same; only the painted
  // boldness could make them differ.
  EXPECT_FLOAT_EQ(surface().TextWidth(u"Wide words"), plain);
  EXPECT_TRUE(bold->Bold());
}

TEST_F(SurfaceTest, ClsPaintsTheBackgroundAndResetsThePosition) {
  // Black first, so that the white read after Cls can only come from Cls.
  surface().Line(0, 0, 1500, 1500, 0, LineMode::FilledBox);
  surface().SetCurrentX(300);
  surface().Cls();
  EXPECT_EQ(surface().PixelAt(50, 50), 0xFFFFFFu);
  EXPECT_EQ(surface().CurrentX(), 0);
  EXPECT_EQ(log.back().kind, DrawKind::Cls);
}

// A high surrogate followed by a letter and a low one at the end have no valid UTF-8 form. A cairo
// context that meets an invalid string stays in its error state and ignores later drawing, so a
// second text follows on the same surface.
TEST_F(SurfaceTest, LoneSurrogatesDrawWithoutBreakingTheContext) {
  std::u16string broken{u'A', char16_t(0xD800), u'B', char16_t(0xDC00)};
  surface().Print(broken);
  surface().Print(u"ok");
  EXPECT_GT(surface().TextWidth(broken), 0);
}

TEST_F(SurfaceTest, TheWindowShowsTheImageInsideASunkenBorder) {
  form.Move(0, 0, 3000, 3000);
  form.Show();
  picture->SetVisible(true);
  surface().Line(0, 0, 1500, 1500, 0x00FF00, LineMode::FilledBox);
  const qm::platform::CairoSurfacePtr shot(SnapshotWindow(form.hWnd()));
  cairo_surface_flush(shot.get());
  auto pixel = [&](int x, int y) {
    auto* row = reinterpret_cast<uint32_t*>(cairo_image_surface_get_data(shot.get()) +
                                            y * cairo_image_surface_get_stride(shot.get()));
    uint32_t p = row[x];
    // Cairo's word holds red in bits 16 to 23, while RGB puts red lowest; the bytes are taken
    // apart and reassembled to compare with the colours used for drawing.
    return RGB(static_cast<uint8_t>(p >> 16), static_cast<uint8_t>(p >> 8), static_cast<uint8_t>(p));
  };
  // Window pixel 2,2 is image pixel 0,0, as the border takes two pixels on each side; 99,99 is the
  // last pixel of the 100 x 100 box.
  EXPECT_EQ(pixel(2, 2), 0x00FF00u);    // the image starts inside the border
  EXPECT_EQ(pixel(0, 0), 0x808080u);    // the sunken border's shadow
  EXPECT_EQ(pixel(99, 99), 0xFFFFFFu);  // and its highlight
}

}  // namespace
}  // namespace qm::platform
