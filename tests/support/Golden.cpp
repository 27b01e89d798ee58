// Golden-image comparison: pixel by pixel within a tolerance, naming the first differing pixel on a mismatch.
#include "platform/draw/CairoPtr.h"
#include "tests/support/Golden.h"

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <sstream>

namespace qm::test {
namespace {

namespace fs = std::filesystem;

// Decides whether a drawn picture matches its stored PNG. MatchesGolden either overwrites the
// golden image, when the environment asks for that, or loads it and hands both surfaces to
// Compare, whose text is empty for a match. Compare rejects unequal sizes, then counts the pixels
// that stray too far and allows a small share of them. A mismatch or an unreadable golden image
// saves the actual picture under the build folder and becomes the failure message.
bool UpdateRequested() {
  const char* value = std::getenv("QM_UPDATE_GOLDENS");
  return value && std::string(value) == "1";
}

// Writes the picture as PNG, making its folder; false when it cannot.
bool WritePicture(cairo_surface_t* image, const fs::path& path) {
  // An error here is not reported by itself: without the folder the write below fails and returns
  // false.
  std::error_code ignored;
  fs::create_directories(path.parent_path(), ignored);
  return cairo_surface_write_to_png(image, path.c_str()) == CAIRO_STATUS_SUCCESS;
}

// Needs an image surface with 32-bit pixels and a point inside it. Rows are stepped by the stride
// in bytes, which may exceed the width times four, and the mask drops the top byte, so alpha is
// not compared.
uint32_t PixelAt(cairo_surface_t* image, int x, int y) {
  const unsigned char* row = cairo_image_surface_get_data(image) + y * cairo_image_surface_get_stride(image);
  return reinterpret_cast<const uint32_t*>(row)[x] & 0xFFFFFFu;
}

// The largest difference of a single channel, not a sum: 0x102030 against 0x103835 differs by 0,
// 24 and 5, giving 24, which a tolerance of 24 still accepts.
int ChannelDistance(uint32_t a, uint32_t b) {
  int worst = 0;
  for (int shift = 0; shift < 24; shift += 8) {
    const int d = std::abs(static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF));
    if (d > worst) worst = d;
  }
  return worst;
}

std::string Hex(uint32_t rgb) {
  std::ostringstream out;
  out << "#" << std::hex;
  // The width holds for the next output only, so it is set after the sign: 0xFF becomes #0000ff.
  out.width(6);
  out.fill('0');
  out << rgb;
  return out.str();
}

// The mismatch in words, or an empty text when the pictures agree within the tolerance.
std::string Compare(cairo_surface_t* actual, cairo_surface_t* golden, GoldenTolerance tolerance) {
  const int w = cairo_image_surface_get_width(actual), h = cairo_image_surface_get_height(actual);
  const int gw = cairo_image_surface_get_width(golden), gh = cairo_image_surface_get_height(golden);
  std::ostringstream why;
  if (w != gw || h != gh) {
    why << "size " << w << "x" << h << " differs from the golden " << gw << "x" << gh;
    return why.str();
  }
  // Pending drawing must be finished before the pixel data is read directly.
  cairo_surface_flush(actual);
  cairo_surface_flush(golden);
  long differing = 0;
  int firstX = -1, firstY = -1;
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      if (ChannelDistance(PixelAt(actual, x, y), PixelAt(golden, x, y)) <= tolerance.channel) continue;
      if (differing++ == 0) firstX = x, firstY = y;
    }
  }
  // The allowance is rounded down: 64 x 64 pixels at 0.002 give 8.192, so 8 may differ and 9 fail.
  // With a fraction of zero or more, getting past this line means that a first differing pixel was
  // found.
  if (differing <= static_cast<long>(tolerance.fraction * w * h)) return {};
  why << differing << " of " << w * h << " pixels differ; the first at (" << firstX << ", " << firstY
      << "): " << Hex(PixelAt(actual, firstX, firstY)) << " where the golden has "
      << Hex(PixelAt(golden, firstX, firstY));
  return why.str();
}

}  // namespace

::testing::AssertionResult MatchesGolden(cairo_surface_t* actual, const std::string& relativePath,
                                         GoldenTolerance tolerance) {
  const fs::path goldenPath = fs::path(QM_SOURCE_DIR) / "tests" / "golden" / relativePath;
  const fs::path actualPath = fs::path(QM_BINARY_DIR) / "golden-actual" / relativePath;
  // Returns before the golden image is read, so a missing one can be created this way.
  if (UpdateRequested()) {
    if (!WritePicture(actual, goldenPath)) return ::testing::AssertionFailure() << "cannot write " << goldenPath;
    return ::testing::AssertionSuccess() << "updated " << goldenPath;
  }
  const qm::platform::CairoSurfacePtr golden(cairo_image_surface_create_from_png(goldenPath.c_str()));
  std::string mismatch;
  // Cairo reports a failed load through the surface's status and not through a null pointer.
  if (cairo_surface_status(golden.get()) != CAIRO_STATUS_SUCCESS) {
    mismatch = "no readable golden image (refresh with scripts/update-goldens.sh)";
  } else {
    mismatch = Compare(actual, golden.get(), tolerance);
  }
  if (mismatch.empty()) return ::testing::AssertionSuccess();
  const bool written = WritePicture(actual, actualPath);
  return ::testing::AssertionFailure() << relativePath << ": " << mismatch << "; actual picture "
                                       << (written ? "written to " : "could not be written to ") << actualPath;
}

}  // namespace qm::test
