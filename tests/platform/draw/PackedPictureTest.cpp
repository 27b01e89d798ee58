// A packed picture is the picture to the bit, at a small part of its memory; a packed surface draws, shows,
// resizes and clears as the unpacked one would.
#include <gtest/gtest.h>

#include <cairo.h>

#include <cstring>
#include <memory>
#include <random>
#include <vector>

#include "calendar/Calendar.h"
#include "platform/backend/headless/HeadlessBackend.h"
#include "platform/container/FormHost.h"
#include "platform/controls/Form.h"
#include "platform/controls/PictureBox.h"
#include "platform/draw/Compositor.h"
#include "platform/draw/PackedPicture.h"

namespace qm::platform {
namespace {

// The image's rows as 32-bit words, without the stride's padding.
std::vector<uint32_t> Pixels(cairo_surface_t* image) {
  cairo_surface_flush(image);
  const int width = cairo_image_surface_get_width(image), height = cairo_image_surface_get_height(image);
  std::vector<uint32_t> out(static_cast<size_t>(width) * static_cast<size_t>(height));
  for (int y = 0; y < height; ++y)
    std::memcpy(out.data() + static_cast<size_t>(y) * static_cast<size_t>(width),
                cairo_image_surface_get_data(image) + y * cairo_image_surface_get_stride(image),
                static_cast<size_t>(width) * sizeof(uint32_t));
  return out;
}

cairo_surface_t* ImageOf(int width, int height, const std::vector<uint32_t>& pixels) {
  cairo_surface_t* image = cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height);
  for (int y = 0; y < height; ++y)
    std::memcpy(cairo_image_surface_get_data(image) + y * cairo_image_surface_get_stride(image),
                pixels.data() + static_cast<size_t>(y) * static_cast<size_t>(width),
                static_cast<size_t>(width) * sizeof(uint32_t));
  cairo_surface_mark_dirty(image);
  return image;
}

// Packs and unpacks; the pixels read back the same, whole and one by one.
void ExpectRoundTrip(int width, int height, const std::vector<uint32_t>& pixels) {
  cairo_surface_t* image = ImageOf(width, height, pixels);
  PackedPicture packed(image);
  cairo_surface_t* back = cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height);
  packed.UnpackInto(back);
  EXPECT_EQ(Pixels(back), pixels);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x)
      ASSERT_EQ(packed.PixelAt(x, y), pixels[static_cast<size_t>(y * width + x)]) << x << ", " << y;
  cairo_surface_destroy(back);
  cairo_surface_destroy(image);
}

// Rows that sit on the coding's edges: runs of one, two and three, a run at each end, every pixel another,
// rows equal to the one above, the top byte that RGB24 leaves unused, a picture of one pixel.
TEST(PackedPicture, EveryKindOfRowComesBackToTheBit) {
  struct Row {
    const char* name;
    int width, height;
    std::vector<uint32_t> pixels;
  };
  std::mt19937 random(7);
  std::vector<uint32_t> noise(64 * 9);
  for (uint32_t& p : noise) p = random();
  const std::vector<Row> rows = {
      {"one pixel", 1, 1, {0x123456}},
      {"runs of one, two and three", 12, 1, {1, 2, 2, 3, 3, 3, 4, 5, 5, 6, 6, 6}},
      {"runs at both ends", 9, 1, {7, 7, 7, 7, 1, 2, 9, 9, 9}},
      {"two rows the same, then another", 4, 3, {1, 1, 1, 1, 1, 1, 1, 1, 2, 1, 1, 1}},
      {"the unused top byte", 5, 1, {0xFF000001, 0x00000001, 0x00000001, 0x00000001, 0xFF000001}},
      {"every pixel another", 64, 9, noise},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    ExpectRoundTrip(row.width, row.height, row.pixels);
  }
}

// A painted calendar: the same bits back, in well under a fifth of its picture's memory.
TEST(PackedPicture, ACalendarsPictureTakesAFractionOfItsMemory) {
  HeadlessBackend backend;
  FormHost host;
  auto calendar = calendar::qmCalendar::Create();
  host.Add(calendar, "qmCalendar1", 0, 0, 4200, 3600);
  cairo_surface_t* image = calendar->picCalendar().Surface().Image();
  const int width = cairo_image_surface_get_width(image), height = cairo_image_surface_get_height(image);
  ExpectRoundTrip(width, height, Pixels(image));
  PackedPicture packed(image);
  const size_t imageBytes = static_cast<size_t>(cairo_image_surface_get_stride(image)) * static_cast<size_t>(height);
  EXPECT_LT(packed.Bytes(), imageBytes / 5);
}

// A shown picture box of 100 x 100 pixels with a box and text drawn on it.
struct Drawn {
  static constexpr uint32_t Back = 0x00336699, Green = 0x0000FF00;
  Drawn() : picture(form.hWnd(), 0) {
    form.Move(0, 0, 3000, 3000);
    form.Show();
    picture.Move(0, 0, 1500, 1500);
    picture.SetVisible(true);
    DrawingSurface& surface = picture.Surface();
    surface.SetBackColor(Back);
    surface.Line(150, 150, 300, 300, Green, LineMode::FilledBox);  // 10,10 to 20,20 pixels
    surface.SetCurrentX(300);
    surface.SetCurrentY(600);
    surface.Print(u"Packed 0123");
  }
  std::vector<uint32_t> Shown() {
    cairo_surface_t* shot = SnapshotWindow(form.hWnd());
    std::vector<uint32_t> pixels = Pixels(shot);
    cairo_surface_destroy(shot);
    return pixels;
  }
  HeadlessBackend backend;
  Form form;
  PictureBox picture;
};

// After Pack the surface frees its image; whatever comes next finds the picture as it was.
TEST(PackedPicture, APackedSurfaceShowsDrawsResizesAndClearsAsBefore) {
  struct Row {
    const char* name;
    void (*next)(Drawn&);
    bool staysPacked;
    // Where the picture may differ from the one drawn before packing (x, y), beyond its 100 x 100 pixels.
    bool (*changed)(int x, int y);
  };
  const auto none = [](int, int) { return false; };
  const Row rows[] = {
      {"pixels read", [](Drawn&) {}, true, none},
      {"packed twice", [](Drawn& d) { d.picture.Surface().Pack(); }, true, none},
      {"shown", [](Drawn& d) { (void)d.Shown(); }, false, none},
      {"a line drawn", [](Drawn& d) { d.picture.Surface().Line(0, 1485, 1500, 1485, 0xFF, LineMode::Line); }, false,
       [](int, int y) { return y == 99; }},
      {"the device context", [](Drawn& d) { (void)d.picture.Surface().hDC(); }, false, none},
      {"a resize", [](Drawn& d) { d.picture.Surface().ResizeImage(120, 90); }, false,
       [](int, int y) { return y >= 90; }},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    Drawn d;
    DrawingSurface& surface = d.picture.Surface();
    const std::vector<uint32_t> drawn = Pixels(surface.Image());
    const std::vector<uint32_t> shown = d.Shown();
    surface.Pack();
    ASSERT_TRUE(surface.IsPacked());
    EXPECT_TRUE(surface.HasImage()) << "a packed picture is still one of its own";
    row.next(d);
    EXPECT_EQ(surface.IsPacked(), row.staysPacked);
    for (int y = 0; y < 100; ++y) {
      for (int x = 0; x < 100; ++x) {
        if (row.changed(x, y) || x >= surface.ImageWidth() || y >= surface.ImageHeight()) continue;
        const uint32_t p = drawn[static_cast<size_t>(y * 100 + x)];
        ASSERT_EQ(surface.PixelAt(x, y),
                  RGB(static_cast<uint8_t>(p >> 16), static_cast<uint8_t>(p >> 8), static_cast<uint8_t>(p)))
            << x << ", " << y;
      }
    }
    if (!row.changed(0, 99)) {
      EXPECT_EQ(d.Shown(), shown);
    }
  }
  // Cleared, the packed picture is gone: the surface is blank in its back colour.
  Drawn d;
  d.picture.Surface().Pack();
  d.picture.Surface().Cls();
  EXPECT_FALSE(d.picture.Surface().HasImage());
  EXPECT_EQ(d.picture.Surface().PixelAt(15, 15), Drawn::Back);
}

}  // namespace
}  // namespace qm::platform
