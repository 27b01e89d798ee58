// Text on several user-interface threads at once: each thread measures and draws from caches of its own, and
// gets the pixels and widths one thread alone gets.
#include <gtest/gtest.h>

#include <cairo.h>

#include <barrier>
#include <cstdint>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "platform/draw/TextRenderer.h"

namespace qm::platform {
namespace {

constexpr int Width = 200;
constexpr int Height = 30;
const char* const Texts[] = {"28", "Mi", "März 2001", "שלום", "مرحبا", "日本", "Wednesday"};
// Rows of the picture: each text in two sizes and two weights, and a marked-up paragraph of two lines.
constexpr int Rows = 4 * 7 + 2;

// A calendar's worth of texts in two sizes and both weights and a marked-up paragraph, drawn and measured `rounds`
// times over; the last round's pixels and widths are kept.
struct Result {
  std::vector<uint32_t> pixels;
  std::vector<int32_t> widths;
};

Result DrawAll(int rounds) {
  Result result;
  cairo_surface_t* image = cairo_image_surface_create(CAIRO_FORMAT_RGB24, Width, Height * Rows);
  for (int round = 0; round < rounds; ++round) {
    cairo_t* cr = cairo_create(image);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_paint(cr);
    result.widths.clear();
    int y = 0;
    for (double points : {8.25, 14.0})
      for (bool bold : {false, true}) {
        FontPtr font = Font::Create("MS Sans Serif", points);
        font->SetBold(bold);
        for (const char* text : Texts) {
          result.widths.push_back(MeasureText(*font, 96, text).width);
          DrawTextOnImage(cr, *font, 96, std::string(text), 2, y, 0x000000);
          DrawText(cr, *font, 96, text, 100, y, 0x0000FF);
          y += Height;
        }
      }
    // Markup, which Pango draws each time, wrapped under a right-to-left base (a context of its own per thread).
    TextStyle marked;
    marked.markup = true;
    marked.wrapWidth = 90;
    marked.rightToLeft = true;
    marked.align = TextAlign::Right;
    FontPtr font = Font::Create("MS Sans Serif", 8.25);
    const char* markup = "<b>שלום</b> <i>مرحبا</i> 2001 <span foreground='red'>März</span>";
    result.widths.push_back(MeasureText(*font, 96, markup, marked).width);
    DrawText(cr, *font, 96, markup, 2, y, 0x000000, marked);
    cairo_destroy(cr);
  }
  cairo_surface_flush(image);
  const auto* data = reinterpret_cast<const uint32_t*>(cairo_image_surface_get_data(image));
  result.pixels.assign(data, data + cairo_image_surface_get_stride(image) / 4 * Height * Rows);
  cairo_surface_destroy(image);
  return result;
}

TEST(TextThreads, TwoThreadsDrawTheSameAsOne) {
  const Result alone = DrawAll(1);
  std::barrier start(2);
  Result results[2];
  std::vector<std::thread> threads;
  for (Result& result : results)
    threads.emplace_back([&start, &result] {
      start.arrive_and_wait();
      result = DrawAll(20);
    });
  for (std::thread& t : threads) t.join();
  for (const Result& result : results) {
    EXPECT_EQ(result.widths, alone.widths);
    EXPECT_TRUE(result.pixels == alone.pixels) << "a thread drew other pixels";
  }
}

}  // namespace
}  // namespace qm::platform
