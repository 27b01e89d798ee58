// Text with lone or reversed surrogates, drawn through the text stack: the context stays out of its (sticky) error
// state, so that what is drawn after it still lands.
#include <gtest/gtest.h>

#include <cairo.h>
#include <glib.h>

#include "platform/backend/headless/HeadlessBackend.h"
#include "platform/core/Window.h"
#include "platform/draw/CairoPtr.h"
#include "platform/draw/DrawingSurface.h"
#include "platform/draw/Font.h"
#include "platform/draw/TextRenderer.h"

namespace qm::limits::test {
namespace {

using namespace qm::platform;

const std::u16string BadTexts[] = {
    std::u16string(1, char16_t{0xD800}),                 // a lone high surrogate
    std::u16string(1, char16_t{0xDFFF}),                 // a lone low surrogate
    u"a" + std::u16string(1, char16_t{0xDC00}) + u"b",   // low before anything
    std::u16string{char16_t{0xDC00}, char16_t{0xD800}},  // the pair reversed
    u"x" + std::u16string(1, char16_t{0xD83D}),          // a high one at the end
    std::u16string{char16_t{0xD800}, char16_t{0xD800}, char16_t{0xDC00}},
};

TEST(SurrogateText, TheUtf8HandedToTheTextStackIsValid) {
  for (const std::u16string& text : BadTexts) {
    const std::string utf8 = ToUtf8(text);
    // GLib's own check, which Pango applies to every text it is given.
    EXPECT_TRUE(g_utf8_validate(utf8.data(), static_cast<gssize>(utf8.size()), nullptr)) << utf8.size() << " bytes";
  }
}

TEST(SurrogateText, DrawingThemLeavesTheContextUsable) {
  HeadlessBackend backend;
  FontPtr font = Font::Create("DejaVu Sans", 10);
  for (const std::u16string& text : BadTexts) {
    const qm::platform::CairoSurfacePtr image(cairo_image_surface_create(CAIRO_FORMAT_RGB24, 80, 30));
    const qm::platform::CairoPtr cr(cairo_create(image.get()));
    DrawText(cr.get(), *font, 96, ToUtf8(text), 2, 2, 0x000000);
    EXPECT_EQ(cairo_status(cr.get()), CAIRO_STATUS_SUCCESS);
    DrawTextOnImage(cr.get(), *font, 96, ToUtf8(text), 2, 2, 0x000000);
    EXPECT_EQ(cairo_status(cr.get()), CAIRO_STATUS_SUCCESS);
    EXPECT_GT(MeasureText(*font, 96, ToUtf8(text)).width, 0);
  }
}

// Through a drawing surface: Print and TextWidth take the text, and a box drawn afterwards is there.
TEST(SurrogateText, ASurfaceDrawsOnAfterThem) {
  HeadlessBackend backend;
  DrawingSurface surface;
  surface.ResizeImage(200, 40);
  surface.SetFont(Font::Create("DejaVu Sans", 10));
  for (const std::u16string& text : BadTexts) {
    surface.Cls();
    surface.Print(text);
    EXPECT_GT(surface.TextWidth(text), 0.0f);
    surface.Line(0, 0, 150, 300, 0x0000FF, LineMode::FilledBox);
    EXPECT_EQ(surface.PixelAt(1, 1), 0x0000FFu) << "nothing drawn after the text";
    EXPECT_EQ(cairo_surface_status(surface.Image()), CAIRO_STATUS_SUCCESS);
  }
}

}  // namespace
}  // namespace qm::limits::test
