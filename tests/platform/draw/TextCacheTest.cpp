// Text drawn and measured from the text cache: compositing that gives cairo's pixels, measuring that agrees with
// drawing, a cache that stays within its bounds.
#include <gtest/gtest.h>

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <ostream>
#include <random>
#include <string>
#include <vector>

#include "platform/draw/TextRenderer.h"
#include "platform/draw/detail/TextLayoutCache.h"

namespace qm::platform {
namespace {

constexpr int ImageWidth = 96;
constexpr int ImageHeight = 48;

// An RGB24 image filled with a busy pattern (random pixels, one in three white), the same for a given seed.
cairo_surface_t* PatternImage(uint32_t seed) {
  cairo_surface_t* image = cairo_image_surface_create(CAIRO_FORMAT_RGB24, ImageWidth, ImageHeight);
  cairo_surface_flush(image);
  auto* pixels = reinterpret_cast<uint32_t*>(cairo_image_surface_get_data(image));
  std::mt19937 random(seed);
  for (int i = 0; i < cairo_image_surface_get_stride(image) / 4 * ImageHeight; ++i)
    pixels[i] = random() % 3 == 0 ? 0xFFFFFFFFu : (random() | 0xFF000000u);
  cairo_surface_mark_dirty(image);
  return image;
}

// The first pixel (x, y) where two images differ, or (-1, -1).
std::pair<int, int> FirstDifference(cairo_surface_t* a, cairo_surface_t* b) {
  cairo_surface_flush(a);
  cairo_surface_flush(b);
  const int stride = cairo_image_surface_get_stride(a);
  for (int y = 0; y < ImageHeight; ++y)
    for (int x = 0; x < ImageWidth; ++x) {
      const auto pa = reinterpret_cast<const uint32_t*>(cairo_image_surface_get_data(a) + y * stride)[x];
      const auto pb = reinterpret_cast<const uint32_t*>(cairo_image_surface_get_data(b) + y * stride)[x];
      if ((pa & 0xFFFFFF) != (pb & 0xFFFFFF)) return {x, y};
    }
  return {-1, -1};
}

struct TextCase {
  const char* name;
  std::string text;
  const char* face;
  double points;
  bool bold, italic;
  bool underline = false;
};

void PrintTo(const TextCase& c, std::ostream* os) { *os << c.name; }

class TextOnImageTest : public ::testing::TestWithParam<TextCase> {};

// Every place from partly off the left and top edges to partly off the right and bottom ones, in several colours.
TEST_P(TextOnImageTest, GivesCairosPixelsEverywhere) {
  const TextCase& c = GetParam();
  FontPtr font = Font::Create(c.face, c.points);
  font->SetBold(c.bold);
  font->SetItalic(c.italic);
  font->SetUnderline(c.underline);
  const std::vector<uint32_t> colours = {0x000000, 0xFFFFFF, 0xFF0000, 0x0080FF, 0xC0C0C0, 0x123456};
  uint32_t seed = 1;
  for (int y = -20; y <= ImageHeight; y += 17) {
    for (int x = -30; x <= ImageWidth; x += 23) {
      const uint32_t colour = colours[seed % colours.size()];
      cairo_surface_t* expected = PatternImage(seed);
      cairo_surface_t* actual = PatternImage(seed);
      ++seed;
      cairo_t* ce = cairo_create(expected);
      cairo_t* ca = cairo_create(actual);
      DrawText(ce, *font, 96, c.text, x, y, colour);
      DrawTextOnImage(ca, *font, 96, c.text, x, y, colour);
      cairo_destroy(ce);
      cairo_destroy(ca);
      const auto [dx, dy] = FirstDifference(expected, actual);
      EXPECT_EQ(dx, -1) << "drawn at " << x << ", " << y << ": first differing pixel " << dx << ", " << dy;
      cairo_surface_destroy(expected);
      cairo_surface_destroy(actual);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Texts, TextOnImageTest,
                         ::testing::Values(TextCase{"DayNumber", "28", "DejaVu Sans", 14, false, false},
                                           TextCase{"SmallDay", "7", "DejaVu Sans", 8, false, false},
                                           TextCase{"BoldWeekday", "We", "DejaVu Sans", 14, true, false},
                                           TextCase{"Title", "März 2001", "DejaVu Sans", 14, false, false},
                                           TextCase{"TouchingLetters", "AVAWffiTj", "DejaVu Sans", 20, false, false},
                                           TextCase{"Italic", "Sø Lø", "DejaVu Serif", 11, false, true},
                                           TextCase{"Large", "Dezember 9999", "DejaVu Sans", 28, true, false},
                                           TextCase{"Spaces", "   ", "DejaVu Sans", 12, false, false},
                                           TextCase{"Underlined", "Juni 2001", "DejaVu Sans", 12, false, false, true}),
                         [](const ::testing::TestParamInfo<TextCase>& info) { return std::string(info.param.name); });

// Measuring agrees with drawing: the ink of a text lies within the box MeasureText gives, and reaches across it.
TEST(TextCacheTest, InkFillsTheMeasuredBox) {
  for (const char* face : {"MS Sans Serif", "DejaVu Sans", "Courier New"}) {
    FontPtr font = Font::Create(face, 13);
    for (const std::string text : {"1", "31", "Mi", "Février 2001", "W W", "é\xCC\x81", "שלום", "مرحبا"}) {
      const TextMetrics m = MeasureText(*font, 96, text);
      cairo_surface_t* image = cairo_image_surface_create(CAIRO_FORMAT_RGB24, ImageWidth + 40, ImageHeight);
      cairo_t* cr = cairo_create(image);
      cairo_set_source_rgb(cr, 1, 1, 1);
      cairo_paint(cr);
      DrawText(cr, *font, 96, text, 20, 10, 0x000000);
      cairo_destroy(cr);
      cairo_surface_flush(image);
      int left = INT32_MAX, right = -1, top = INT32_MAX, bottom = -1;
      for (int y = 0; y < ImageHeight; ++y)
        for (int x = 0; x < ImageWidth + 40; ++x) {
          const auto p = reinterpret_cast<const uint32_t*>(cairo_image_surface_get_data(image) +
                                                           y * cairo_image_surface_get_stride(image))[x];
          if ((p & 0xFFFFFF) == 0xFFFFFF) continue;
          left = std::min(left, x), right = std::max(right, x), top = std::min(top, y), bottom = std::max(bottom, y);
        }
      cairo_surface_destroy(image);
      SCOPED_TRACE(std::string(face) + ": " + text);
      ASSERT_GE(right, 0) << "nothing drawn";
      EXPECT_GE(left, 20 - 1);
      EXPECT_LE(right, 20 + m.width);
      // Typewriter faces have wide side bearings; stacked accents may reach above the line.
      if (std::string(face) != "Courier New") {
        EXPECT_GE(right - left + 1, m.width - 4) << "ink much narrower than the measured width";
      }
      EXPECT_GE(top, 10 - 2);
      EXPECT_LT(bottom, 10 + m.height);
      EXPECT_EQ(MeasureText(*font, 96, text).width, m.width) << "measured differently from the cache";
    }
  }
}

// More texts than the cache holds: the ones pushed out are shaped again and still measure and draw right.
TEST(TextCacheTest, TextsPushedOutOfTheCacheComeBackTheSame) {
  FontPtr font = Font::Create("DejaVu Sans", 10);
  std::vector<int32_t> widths;
  const int texts = static_cast<int>(detail::TextCache::Capacity) * 3;
  for (int i = 0; i < texts; ++i) widths.push_back(MeasureText(*font, 96, std::to_string(i * 7919)).width);
  for (int i = 0; i < texts; ++i) ASSERT_EQ(MeasureText(*font, 96, std::to_string(i * 7919)).width, widths[i]) << i;
  EXPECT_LE(detail::TextCache::Current().Count(), detail::TextCache::Capacity);
  cairo_surface_t* expected = PatternImage(9);
  cairo_surface_t* actual = PatternImage(9);
  cairo_t* ce = cairo_create(expected);
  cairo_t* ca = cairo_create(actual);
  DrawText(ce, *font, 96, "7919", 10, 10, 0x000000);
  DrawTextOnImage(ca, *font, 96, "7919", 10, 10, 0x000000);
  cairo_destroy(ce);
  cairo_destroy(ca);
  EXPECT_EQ(FirstDifference(expected, actual).first, -1);
  cairo_surface_destroy(expected);
  cairo_surface_destroy(actual);
}

// Drawn texts with large pictures: the cache holds no more than its budget whatever the mix, and a text whose
// picture is too large to keep is still drawn, the same on every draw.
TEST(TextCacheTest, PicturesStayWithinTheBudget) {
  detail::TextCache& cache = detail::TextCache::Current();
  FontPtr font = Font::Create("DejaVu Sans", 28);
  font->SetBold(true);
  for (int i = 0; i < 400; ++i) {
    cairo_surface_t* image = PatternImage(3);
    cairo_t* cr = cairo_create(image);
    DrawTextOnImage(cr, *font, 96, "Dezember " + std::to_string(1000 + i * 37), 0, 30, 0x000000);
    cairo_destroy(cr);
    cairo_surface_destroy(image);
    ASSERT_LE(cache.Bytes(), cache.Budget()) << i;
  }
  EXPECT_GT(cache.Count(), 1u);
  FontPtr huge = Font::Create("DejaVu Sans", 1400);
  const std::string text = "Dezember 9999";
  cairo_surface_t* first = nullptr;
  for (int pass = 0; pass < 2; ++pass) {  // shaped anew, then from the cache
    cairo_surface_t* image = PatternImage(4);
    cairo_t* cr = cairo_create(image);
    DrawTextOnImage(cr, *huge, 96, text, -100, -600, 0x0000FF);  // the stem of the D
    cairo_destroy(cr);
    ASSERT_LE(cache.Bytes(), cache.Budget());
    if (pass == 0) {
      cairo_surface_t* untouched = PatternImage(4);
      EXPECT_NE(FirstDifference(image, untouched).first, -1) << "nothing drawn";
      cairo_surface_destroy(untouched);
      first = image;
    } else {
      EXPECT_EQ(FirstDifference(first, image).first, -1);
      cairo_surface_destroy(image);
    }
  }
  cairo_surface_destroy(first);
}

// A text ends at its first NUL, as a C string does.
TEST(TextCacheTest, TextEndsAtItsFirstNul) {
  FontPtr font = Font::Create("DejaVu Sans", 12);
  const std::string withNul(
      "12\0"
      "345",
      6);
  EXPECT_EQ(MeasureText(*font, 96, withNul).width, MeasureText(*font, 96, "12").width);
}

}  // namespace
}  // namespace qm::platform
