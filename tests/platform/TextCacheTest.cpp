// Text drawn and measured from the shaped-text cache gives exactly cairo's own pixels and extents.
#include <gtest/gtest.h>

#include <cairo.h>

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

INSTANTIATE_TEST_SUITE_P(
    Texts, TextOnImageTest,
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

TEST(TextCacheTest, MeasuresAsCairosTextExtents) {
  FontPtr font = Font::Create("DejaVu Sans", 13);
  for (const std::string text : {"", "1", "31", "Mi", "Février 2001", "W W", "é\xCC\x81"}) {
    cairo_text_extents_t extents;
    cairo_scaled_font_text_extents(ScaledFontFor(*font, 96), text.c_str(), &extents);
    // Twice: once shaped anew, once from the cache.
    EXPECT_EQ(MeasureText(*font, 96, text).width, static_cast<int32_t>(std::lround(extents.x_advance))) << text;
    EXPECT_EQ(MeasureText(*font, 96, text).width, static_cast<int32_t>(std::lround(extents.x_advance))) << text;
  }
}

// More texts than the cache holds: the ones pushed out are shaped again and still measure and draw right.
TEST(TextCacheTest, TextsPushedOutOfTheCacheComeBackTheSame) {
  FontPtr font = Font::Create("DejaVu Sans", 10);
  std::vector<int32_t> widths;
  for (int i = 0; i < 1500; ++i) widths.push_back(MeasureText(*font, 96, std::to_string(i * 7919)).width);
  for (int i = 0; i < 1500; ++i) ASSERT_EQ(MeasureText(*font, 96, std::to_string(i * 7919)).width, widths[i]) << i;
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

// Drawn texts with large masks: the cache holds no more than its budget whatever the mix, and a text whose mask
// alone is larger than the budget is still drawn from the cache exactly as cairo draws it.
TEST(TextCacheTest, MasksStayWithinTheBudget) {
  FontPtr font = Font::Create("DejaVu Sans", 28);
  font->SetBold(true);
  for (int i = 0; i < 400; ++i) {
    cairo_surface_t* image = PatternImage(3);
    cairo_t* cr = cairo_create(image);
    DrawTextOnImage(cr, *font, 96, "Dezember " + std::to_string(1000 + i * 37), 0, 30, 0x000000);
    cairo_destroy(cr);
    cairo_surface_destroy(image);
    ASSERT_LE(detail::TextLayoutBytes(), detail::TextLayoutBudget) << i;
  }
  EXPECT_GT(detail::TextLayoutCount(), 1u);
  FontPtr huge = Font::Create("DejaVu Sans", 160);
  const std::string text = "Dezember 9999";
  for (int pass = 0; pass < 2; ++pass) {  // shaped anew, then from the cache
    cairo_surface_t* expected = PatternImage(4);
    cairo_surface_t* actual = PatternImage(4);
    cairo_t* ce = cairo_create(expected);
    cairo_t* ca = cairo_create(actual);
    DrawText(ce, *huge, 96, text, -40, 60, 0x0000FF);
    DrawTextOnImage(ca, *huge, 96, text, -40, 60, 0x0000FF);
    cairo_destroy(ce);
    cairo_destroy(ca);
    EXPECT_EQ(FirstDifference(expected, actual).first, -1) << "pass " << pass;
    cairo_surface_destroy(expected);
    cairo_surface_destroy(actual);
  }
  EXPECT_GT(detail::TextLayoutBytes(), detail::TextLayoutBudget) << "the huge mask was not kept";
  EXPECT_EQ(detail::TextLayoutCount(), 1u);
}

// cairo reads a text up to its first NUL; the cache keys it the same way.
TEST(TextCacheTest, TextEndsAtItsFirstNul) {
  FontPtr font = Font::Create("DejaVu Sans", 12);
  const std::string withNul("12\0" "345", 6);
  EXPECT_EQ(MeasureText(*font, 96, withNul).width, MeasureText(*font, 96, "12").width);
  const detail::TextLayout* layout = detail::LayoutText(ScaledFontFor(*font, 96), withNul);
  ASSERT_NE(layout, nullptr);
  EXPECT_EQ(layout->glyphs.size(), 2u);
}

}  // namespace
}  // namespace qm::platform
