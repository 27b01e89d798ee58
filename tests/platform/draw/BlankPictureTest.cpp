// A picture nothing drew on keeps no image: it shows and reads as its back colour, and takes drawing as one would.
#include <gtest/gtest.h>

#include <cairo.h>

#include <memory>

#include "calendar/Calendar.h"
#include "platform/backend/headless/HeadlessBackend.h"
#include "platform/container/FormHost.h"
#include "platform/controls/Form.h"
#include "platform/controls/PictureBox.h"
#include "platform/core/Window.h"
#include "platform/draw/CairoPtr.h"
#include "platform/draw/Compositor.h"

namespace qm::platform {
namespace {

constexpr uint32_t Back = 0x00336699;  // 0x00BBGGRR

uint32_t ShotPixel(cairo_surface_t* shot, int x, int y) {
  cairo_surface_flush(shot);
  auto* row = reinterpret_cast<uint32_t*>(cairo_image_surface_get_data(shot) +
                                          y * cairo_image_surface_get_stride(shot));
  const uint32_t p = row[x];
  return RGB(static_cast<uint8_t>(p >> 16), static_cast<uint8_t>(p >> 8), static_cast<uint8_t>(p));
}

// Cleared, resized and shown, the picture has no image; the first drawing makes one in the colour it showed.
TEST(BlankPicture, ShowsItsBackColourUntilSomethingDrawsThenKeepsTheRest) {
  HeadlessBackend backend;
  Form form;
  form.Move(0, 0, 3000, 3000);
  form.Show();
  PictureBox picture(form.hWnd(), 2);
  picture.Move(0, 0, 1500, 1500);  // 96 x 96 pixels inside the border
  picture.SetVisible(true);
  DrawingSurface& surface = picture.Surface();
  surface.SetBackColor(Back);
  surface.ResizeImage(120, 80);
  surface.ResizeImage(96, 96);
  EXPECT_FALSE(surface.HasImage());
  EXPECT_EQ(surface.PixelAt(95, 95), Back);
  EXPECT_EQ(surface.PixelAt(96, 0), 0u) << "outside the picture";

  qm::platform::CairoSurfacePtr shot(SnapshotWindow(form.hWnd()));
  EXPECT_EQ(ShotPixel(shot.get(), 2, 2), Back);
  EXPECT_EQ(ShotPixel(shot.get(), 97, 97), Back);
  EXPECT_EQ(ShotPixel(shot.get(), 0, 0), 0x808080u) << "the border is drawn around it";
  EXPECT_EQ(ShotPixel(shot.get(), 99, 99), 0xFFFFFFu);
  EXPECT_FALSE(surface.HasImage()) << "showing it made no image";

  surface.Line(150, 150, 300, 300, 0x00FF00, LineMode::FilledBox);  // 10,10 to 20,20 pixels
  ASSERT_TRUE(surface.HasImage());
  EXPECT_EQ(surface.PixelAt(15, 15), 0x00FF00u);
  EXPECT_EQ(surface.PixelAt(50, 50), Back);
  EXPECT_EQ(surface.PixelAt(95, 95), Back);
  shot.reset(SnapshotWindow(form.hWnd()));
  EXPECT_EQ(ShotPixel(shot.get(), 17, 17), 0x00FF00u);
  EXPECT_EQ(ShotPixel(shot.get(), 60, 60), Back);

  // Cleared again, the image stays (the next repaint would only make it anew) and shows the new colour.
  surface.SetBackColor(0x0000FF);
  EXPECT_TRUE(surface.HasImage());
  EXPECT_EQ(surface.PixelAt(15, 15), 0x0000FFu);
}

// Each of the ways of drawing makes the picture, in the colour it was cleared to.
TEST(BlankPicture, EveryKindOfDrawingMakesThePicture) {
  HeadlessBackend backend;
  struct Row {
    const char* name;
    void (*draw)(DrawingSurface&);
  };
  const Row rows[] = {
      {"a line", [](DrawingSurface& s) { s.Line(0, 0, 300, 0, 0x000000, LineMode::Line); }},
      {"text", [](DrawingSurface& s) { s.Print(u"x"); }},
      {"the device context", [](DrawingSurface& s) { (void)s.hDC(); }},
      {"the image itself", [](DrawingSurface& s) { (void)s.Image(); }},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    DrawingSurface surface;
    surface.SetBackColor(Back);
    surface.ResizeImage(40, 30);
    ASSERT_FALSE(surface.HasImage());
    row.draw(surface);
    ASSERT_TRUE(surface.HasImage());
    EXPECT_EQ(cairo_image_surface_get_width(surface.Image()), 40);
    EXPECT_EQ(cairo_image_surface_get_height(surface.Image()), 30);
    EXPECT_EQ(surface.PixelAt(39, 29), Back);
  }
}

// A calendar on a form draws on its drawing surface only: the window around it keeps no picture.
TEST(BlankPicture, ACalendarsOwnWindowKeepsNoPicture) {
  HeadlessBackend backend;
  FormHost host;
  auto calendar = calendar::qmCalendar::Create();
  ControlSite& site = host.Add(calendar, "qmCalendar1", 0, 0, 4200, 3600);
  EXPECT_FALSE(site.Surface().HasImage());
  EXPECT_TRUE(calendar->picCalendar().Surface().HasImage());
}

}  // namespace
}  // namespace qm::platform
