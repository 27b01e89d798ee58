// The toolbox picture: a framed page with a blue header and a selected day, stored as a 24-bit BMP; base64 text.
#include <gtest/gtest.h>

#include "control/ToolboxBitmap.h"

namespace qm::control {
namespace {

// Checks the toolbox picture twice, first as pixels in memory and then as the BMP built from them,
// and finishes with the base64 encoder. The pixel vector runs row by row from the top with colours
// as 0x00RRGGBB, while the file holds the bottom row first, so the BMP test converts between the
// two orders before comparing.
uint32_t PixelAt(const std::vector<uint32_t>& p, int x, int y) {
  return p[static_cast<size_t>(y * ToolboxBitmapWidth + x)];
}

// Reads n bytes, lowest first, by starting at the highest: 36 00 00 00 in hex gives 54. The cast
// to unsigned char keeps bytes of 0x80 and above from being sign-extended.
uint32_t Le(const std::string& b, size_t at, int n) {
  uint32_t v = 0;
  for (int i = n - 1; i >= 0; --i) v = (v << 8) | static_cast<unsigned char>(b[at + static_cast<size_t>(i)]);
  return v;
}

TEST(ToolboxBitmap, ATinyCalendarPage) {
  const std::vector<uint32_t> p = ToolboxPixels();
  ASSERT_EQ(p.size(), 16u * 15u);
  EXPECT_EQ(PixelAt(p, 0, 14), 0xC0C0C0u) << "the corner is the toolbox's background";
  EXPECT_EQ(PixelAt(p, 1, 14), 0x000000u) << "frame";
  EXPECT_EQ(PixelAt(p, 14, 8), 0x000000u) << "frame";
  EXPECT_EQ(PixelAt(p, 4, 0), 0x404040u) << "ring";
  EXPECT_EQ(PixelAt(p, 7, 3), 0x000080u) << "header";
  EXPECT_EQ(PixelAt(p, 3, 6), 0x808080u) << "a day";
  EXPECT_EQ(PixelAt(p, 4, 6), 0xFFFFFFu) << "the page between days";
  EXPECT_EQ(PixelAt(p, 8, 9), 0x0000FFu) << "the selected day's cell";
  EXPECT_EQ(PixelAt(p, 9, 10), 0xFFFFFFu) << "the selected day";
}

TEST(ToolboxBitmap, StoredAs24BitBmpBottomRowFirst) {
  const std::string bmp = ToolboxBitmapBmp();
  // A row is 16 pixels of 3 bytes, 48 in all and already a multiple of four, so no padding bytes
  // are added.
  ASSERT_EQ(bmp.size(), 54u + 48u * 15u);
  EXPECT_EQ(bmp.substr(0, 2), "BM");
  EXPECT_EQ(Le(bmp, 2, 4), bmp.size());
  EXPECT_EQ(Le(bmp, 10, 4), 54u);
  EXPECT_EQ(Le(bmp, 18, 4), 16u);
  EXPECT_EQ(Le(bmp, 22, 4), 15u);
  EXPECT_EQ(Le(bmp, 28, 2), 24u);
  const std::vector<uint32_t> p = ToolboxPixels();
  // The file's first row is the picture's bottom row, each pixel blue, green, red.
  EXPECT_EQ(Le(bmp, 54 + 3 * 1, 3), PixelAt(p, 1, 14));
  // Picture row 3 is file row 14 - 3 = 11, and pixel 7 starts 21 bytes into it.
  EXPECT_EQ(Le(bmp, 54 + 48 * 11 + 3 * 7, 3), PixelAt(p, 7, 3));
  EXPECT_EQ(static_cast<unsigned char>(bmp[54 + 48 * 5 + 3 * 8]), 0xFF) << "blue first";
}

TEST(ToolboxBitmap, Base64WithPadding) {
  // One leftover byte gives two padding signs and two give one. The last row has bytes above 0x7F,
  // which would encode wrongly if treated as signed.
  const std::pair<const char*, const char*> rows[] = {{"", ""},        {"f", "Zg=="},        {"fo", "Zm8="},
                                                      {"foo", "Zm9v"}, {"foob", "Zm9vYg=="}, {"\xff\xfe", "//4="}};
  for (const auto& [bytes, text] : rows) EXPECT_EQ(Base64(bytes), text);
}

}  // namespace
}  // namespace qm::control
