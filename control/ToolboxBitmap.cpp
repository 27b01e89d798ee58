// The toolbox picture drawn pixel by pixel: a framed page, a blue header with two rings, days and a selected day.
#include "control/ToolboxBitmap.h"

namespace qm::control {

namespace {

constexpr uint32_t Background = 0xC0C0C0;
constexpr uint32_t Frame = 0x000000;
constexpr uint32_t Ring = 0x404040;
constexpr uint32_t Header = 0x000080;
constexpr uint32_t Page = 0xFFFFFF;
constexpr uint32_t Day = 0x808080;
constexpr uint32_t Selected = 0x0000FF;

class Picture {
 public:
  Picture() : pixels_(ToolboxBitmapWidth * ToolboxBitmapHeight, Background) {}
  void Fill(int left, int top, int right, int bottom, uint32_t colour) {
    for (int y = top; y <= bottom; ++y)
      for (int x = left; x <= right; ++x) pixels_[static_cast<size_t>(y * ToolboxBitmapWidth + x)] = colour;
  }
  std::vector<uint32_t> Pixels() const { return pixels_; }

 private:
  std::vector<uint32_t> pixels_;
};

void PutLE(std::string& out, uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
}

}  // namespace

std::vector<uint32_t> ToolboxPixels() {
  Picture p;
  // The page and its frame, below the two rings that bind it.
  p.Fill(1, 1, 14, 14, Frame);
  p.Fill(2, 2, 13, 13, Page);
  p.Fill(2, 2, 13, 4, Header);
  p.Fill(4, 0, 4, 2, Ring);
  p.Fill(11, 0, 11, 2, Ring);
  // Four rows of five days, the selected one on a blue cell.
  for (int row = 0; row < 4; ++row)
    for (int column = 0; column < 5; ++column) p.Fill(3 + 2 * column, 6 + 2 * row, 3 + 2 * column, 6 + 2 * row, Day);
  p.Fill(8, 9, 10, 11, Selected);
  p.Fill(9, 10, 9, 10, Page);
  return p.Pixels();
}

std::string ToolboxBitmapBmp() {
  const uint32_t rowBytes = ToolboxBitmapWidth * 3;  // 48: already a multiple of 4
  const uint32_t imageBytes = rowBytes * ToolboxBitmapHeight;
  const uint32_t headerBytes = 14 + 40;
  std::string bmp = "BM";
  PutLE(bmp, headerBytes + imageBytes, 4);
  PutLE(bmp, 0, 4);
  PutLE(bmp, headerBytes, 4);
  PutLE(bmp, 40, 4);
  PutLE(bmp, ToolboxBitmapWidth, 4);
  PutLE(bmp, ToolboxBitmapHeight, 4);  // positive: rows bottom to top
  PutLE(bmp, 1, 2);                    // planes
  PutLE(bmp, 24, 2);                   // bits per pixel
  PutLE(bmp, 0, 4);                    // no compression
  PutLE(bmp, imageBytes, 4);
  PutLE(bmp, 2835, 4);  // 72 pixels per inch, across and down
  PutLE(bmp, 2835, 4);
  PutLE(bmp, 0, 4);
  PutLE(bmp, 0, 4);
  const std::vector<uint32_t> pixels = ToolboxPixels();
  for (int y = ToolboxBitmapHeight - 1; y >= 0; --y)
    for (int x = 0; x < ToolboxBitmapWidth; ++x) PutLE(bmp, pixels[static_cast<size_t>(y * ToolboxBitmapWidth + x)], 3);
  return bmp;
}

std::string Base64(const std::string& bytes) {
  static const char Digits[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string out;
  for (size_t i = 0; i < bytes.size(); i += 3) {
    uint32_t chunk = static_cast<uint32_t>(static_cast<unsigned char>(bytes[i])) << 16;
    if (i + 1 < bytes.size()) chunk |= static_cast<uint32_t>(static_cast<unsigned char>(bytes[i + 1])) << 8;
    if (i + 2 < bytes.size()) chunk |= static_cast<uint32_t>(static_cast<unsigned char>(bytes[i + 2]));
    out.push_back(Digits[(chunk >> 18) & 63]);
    out.push_back(Digits[(chunk >> 12) & 63]);
    out.push_back(i + 1 < bytes.size() ? Digits[(chunk >> 6) & 63] : '=');
    out.push_back(i + 2 < bytes.size() ? Digits[chunk & 63] : '=');
  }
  return out;
}

}  // namespace qm::control
