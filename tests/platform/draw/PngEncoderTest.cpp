// The PNG encoder and the pictures encoded band by band: decoded, they hold exactly the pixels painted.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "platform/backend/headless/HeadlessBackend.h"
#include "platform/controls/Form.h"
#include "platform/controls/PictureBox.h"
#include "platform/core/Error.h"
#include "platform/draw/CairoPtr.h"
#include "platform/draw/Compositor.h"
#include "platform/draw/PngEncoder.h"

namespace qm::platform {
namespace {

// Hands the string to cairo's stream reader in the pieces cairo asks for. Bytes that are no valid
// PNG come back as a surface in an error state, not as null, and Differing reports that as -1.
CairoSurfacePtr Decode(const std::string& png) {
  struct Reader {
    const std::string& bytes;
    size_t at = 0;
  } reader{png};
  return CairoSurfacePtr(cairo_image_surface_create_from_png_stream(
      [](void* closure, unsigned char* data, unsigned int length) {
        auto* r = static_cast<Reader*>(closure);
        // The offset never passes the size, so the subtraction cannot wrap. A request beyond the
        // end fails whole, because cairo's callback has no way to report a shorter read.
        if (r->bytes.size() - r->at < length) return CAIRO_STATUS_READ_ERROR;
        std::memcpy(data, r->bytes.data() + r->at, length);
        r->at += length;
        return CAIRO_STATUS_SUCCESS;
      },
      &reader));
}

// The stride counts bytes, so the row offset is added before the cast to 32-bit words. Callers
// flush the image first.
uint32_t* Row(cairo_surface_t* image, int y) {
  return reinterpret_cast<uint32_t*>(cairo_image_surface_get_data(image) + y * cairo_image_surface_get_stride(image));
}

// The pixels that differ between two images of the same size (RGB, the unused byte ignored); -1 for sizes apart.
int Differing(cairo_surface_t* a, cairo_surface_t* b) {
  const int w = cairo_image_surface_get_width(a), h = cairo_image_surface_get_height(a);
  // The second image's status comes first, since it is the one that may be a failed decode.
  if (cairo_surface_status(b) != CAIRO_STATUS_SUCCESS || w != cairo_image_surface_get_width(b) ||
      h != cairo_image_surface_get_height(b))
    return -1;
  cairo_surface_flush(a);
  cairo_surface_flush(b);
  int differing = 0;
  for (int y = 0; y < h; ++y) {
    const uint32_t* ra = Row(a, y);
    const uint32_t* rb = Row(b, y);
    for (int x = 0; x < w; ++x) differing += (ra[x] & 0xFFFFFF) != (rb[x] & 0xFFFFFF);
  }
  return differing;
}

// Every byte value in every channel, rows that repeat and rows that do not.
CairoSurfacePtr Pattern(int w, int h) {
  CairoSurfacePtr image(cairo_image_surface_create(CAIRO_FORMAT_RGB24, w, h));
  cairo_surface_flush(image.get());
  for (int y = 0; y < h; ++y) {
    uint32_t* row = Row(image.get(), y);
    for (int x = 0; x < w; ++x) {
      // Red steps by 37, which shares no factor with 256, so 256 pixels of a row take every value.
      // At x 3, y 2 the channels are 133, 17 and 1.
      const auto r = static_cast<uint32_t>((x * 37 + y * 11) & 0xFF), g = static_cast<uint32_t>((x * 5 + y) & 0xFF),
                 b = static_cast<uint32_t>((x ^ y) & 0xFF);
      row[x] = y % 3 == 1 ? 0xFFFFFFu : r << 16 | g << 8 | b;
    }
  }
  // The rows were written behind cairo's back; this makes it drop anything it had cached of them.
  cairo_surface_mark_dirty(image.get());
  return image;
}

TEST(PngEncoder, DecodesToThePixelsGiven) {
  for (auto [w, h] : {std::pair{1, 1}, {1, 300}, {300, 1}, {257, 91}, {1000, 700}}) {
    SCOPED_TRACE(std::to_string(w) + " x " + std::to_string(h));
    const CairoSurfacePtr image = Pattern(w, h);
    const CairoSurfacePtr decoded = Decode(EncodePng(image.get()));
    EXPECT_EQ(Differing(image.get(), decoded.get()), 0);
  }
}

// Missing rows show only at Finish: 4 of 5 were added. A wrong width, or more rows than the image
// holds (5 of 4), is refused by AddRows at once.
TEST(PngEncoder, RefusesRowsThatDoNotFit) {
  const CairoSurfacePtr image = Pattern(10, 4);
  PngEncoder short_(10, 5);
  short_.AddRows(image.get(), 4);
  EXPECT_THROW(short_.Finish(), Error);
  PngEncoder narrow(11, 4);
  EXPECT_THROW(narrow.AddRows(image.get(), 4), Error);
  PngEncoder low(10, 6);
  EXPECT_THROW(low.AddRows(image.get(), 5), Error);
}

// A window many bands high and a screen with it: encoded band by band they are the snapshots' pixels.
TEST(PngEncoder, AWindowAndTheScreenEncodedInBandsAreTheirSnapshots) {
  HeadlessBackend backend;
  Form form;
  form.Move(300, 450, 9000, 45000);  // 600 x 3000 pixels
  form.Show();
  PictureBox picture(form.hWnd(), 2);
  picture.Move(150, 150, 8000, 44000);
  picture.SetVisible(true);
  for (int i = 0; i < 40; ++i)
    picture.Surface().Line(static_cast<float>(i * 150), static_cast<float>(i * 1000),
                           static_cast<float>(i * 150 + 2000), static_cast<float>(i * 1000 + 700),
                           static_cast<uint32_t>(0x102030 * i), LineMode::FilledBox);
  // Queued messages are handled before the first snapshot, so that snapshot and encoding are taken
  // of the same state.
  PumpMessages();
  const CairoSurfacePtr window(SnapshotWindow(form.hWnd()));
  // The decoded temporary lives to the end of the full expression, so its raw pointer stays valid
  // during the comparison.
  EXPECT_EQ(Differing(window.get(), Decode(EncodeWindowPng(form.hWnd())).get()), 0);
  const CairoSurfacePtr screen(SnapshotScreen());
  EXPECT_EQ(Differing(screen.get(), Decode(EncodeScreenPng()).get()), 0);
}

}  // namespace
}  // namespace qm::platform
