// Resizing a picture keeps its pixels where the old and new sizes overlap and paints the rest in BackColor, for
// small pictures (copied into a new one) and large ones (their own pages resized in place) in every direction.
#include <gtest/gtest.h>

#include <cairo.h>

#include <cstdint>
#include <ostream>

#include "platform/backend/headless/HeadlessBackend.h"
#include "platform/draw/CairoPtr.h"
#include "platform/draw/Color.h"
#include "platform/draw/DrawingSurface.h"
#include "platform/draw/ImageMemory.h"

namespace qm::platform {
namespace {

constexpr uint32_t Back = 0x00336699;  // 0x00BBGGRR

// A colour that differs from pixel to pixel and never equals the back colour.
uint32_t PatternAt(int32_t x, int32_t y) { return static_cast<uint32_t>((x * 7 + y * 131) % 0xFF) << 8 | 0x01; }

void PaintPattern(DrawingSurface& surface) {
  cairo_surface_t* image = surface.Image();
  cairo_surface_flush(image);
  unsigned char* data = cairo_image_surface_get_data(image);
  const int stride = cairo_image_surface_get_stride(image);
  for (int32_t y = 0; y < surface.ImageHeight(); ++y)
    for (int32_t x = 0; x < surface.ImageWidth(); ++x)
      reinterpret_cast<uint32_t*>(data + y * stride)[x] = PixelOf(PatternAt(x, y));
  cairo_surface_mark_dirty(image);
}

struct Resize {
  int32_t fromWidth, fromHeight, toWidth, toHeight;
};
void PrintTo(const Resize& r, std::ostream* os) {
  *os << r.fromWidth << " x " << r.fromHeight << " to " << r.toWidth << " x " << r.toHeight;
}

class ImageResizeTest : public ::testing::TestWithParam<Resize> {};

TEST_P(ImageResizeTest, KeepsTheOverlapAndPaintsTheRest) {
  HeadlessBackend backend;
  DrawingSurface surface;
  surface.SetBackColor(Back);
  const Resize r = GetParam();
  surface.ResizeImage(r.fromWidth, r.fromHeight);
  PaintPattern(surface);
  surface.ResizeImage(r.toWidth, r.toHeight);
  ASSERT_EQ(surface.ImageWidth(), r.toWidth);
  ASSERT_EQ(surface.ImageHeight(), r.toHeight);
  ASSERT_EQ(cairo_surface_status(surface.Image()), CAIRO_STATUS_SUCCESS);
  ASSERT_EQ(cairo_image_surface_get_width(surface.Image()), r.toWidth);
  int wrong = 0;
  for (int32_t y = 0; y < r.toHeight; ++y) {
    for (int32_t x = 0; x < r.toWidth; ++x) {
      const bool kept = x < r.fromWidth && y < r.fromHeight;
      const uint32_t want = kept ? PatternAt(x, y) : Back;
      if (surface.PixelAt(x, y) != want && wrong++ < 5)
        ADD_FAILURE() << "pixel " << x << "," << y << " is " << std::hex << surface.PixelAt(x, y) << ", not " << want;
    }
  }
  EXPECT_EQ(wrong, 0);
  // The picture still takes drawing after the resize.
  surface.Cls();
  EXPECT_EQ(surface.PixelAt(r.toWidth - 1, r.toHeight - 1), Back);
}

// 64 KiB is 16 384 pixels: 128 x 128 is the smallest large picture.
INSTANTIATE_TEST_SUITE_P(Sizes, ImageResizeTest,
                         ::testing::Values(Resize{300, 260, 300, 300},    // taller
                                           Resize{300, 260, 300, 200},    // shorter
                                           Resize{300, 260, 420, 260},    // wider: rows move apart
                                           Resize{300, 260, 180, 260},    // narrower: rows move together
                                           Resize{300, 260, 420, 150},    // wider and shorter
                                           Resize{300, 260, 150, 420},    // narrower and taller
                                           Resize{301, 257, 1283, 1031},  // much larger, odd sizes
                                           Resize{1283, 1031, 129, 128},  // down to the smallest large one
                                           Resize{300, 260, 40, 30},      // large to small
                                           Resize{40, 30, 300, 260},      // small to large
                                           Resize{40, 30, 60, 20}));      // small to small

// Pages of a destroyed picture are reused for the next one, which shows none of the old pixels.
TEST(ImageResize, APictureOnReusedPagesIsAllBackColor) {
  HeadlessBackend backend;
  for (const Resize& r : {Resize{300, 260, 300, 260}, Resize{300, 260, 280, 240}, Resize{300, 260, 420, 300}}) {
    {
      DrawingSurface old;
      old.ResizeImage(r.fromWidth, r.fromHeight);
      PaintPattern(old);
    }
    DrawingSurface surface;
    surface.SetBackColor(Back);
    surface.ResizeImage(r.toWidth, r.toHeight);
    int wrong = 0;
    for (int32_t y = 0; y < r.toHeight; ++y)
      for (int32_t x = 0; x < r.toWidth; ++x) wrong += surface.PixelAt(x, y) != Back;
    EXPECT_EQ(wrong, 0) << ::testing::PrintToString(r);
  }
}

// A picture another holder references is not moved under it: resized by copying, the holder's stays whole.
TEST(ImageResize, AReferencedPictureIsCopiedNotMoved) {
  HeadlessBackend backend;
  DrawingSurface surface;
  surface.SetBackColor(Back);
  surface.ResizeImage(300, 260);
  PaintPattern(surface);
  const qm::platform::CairoSurfacePtr held(cairo_surface_reference(surface.Image()));
  surface.ResizeImage(420, 300);
  EXPECT_NE(surface.Image(), held.get());
  EXPECT_EQ(cairo_image_surface_get_width(held.get()), 300);
  const uint32_t pixel = reinterpret_cast<uint32_t*>(cairo_image_surface_get_data(held.get()) +
                                                     259 * cairo_image_surface_get_stride(held.get()))[299];
  EXPECT_EQ(pixel, PixelOf(PatternAt(299, 259)));
  EXPECT_EQ(surface.PixelAt(299, 259), PatternAt(299, 259));
}

}  // namespace
}  // namespace qm::platform
