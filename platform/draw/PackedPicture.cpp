// Run-length coding of a picture's rows, exact to the bit.
#include "platform/draw/PackedPicture.h"

#include <algorithm>
#include <cstring>

namespace qm::platform {

namespace {

constexpr uint32_t LiteralBit = 0x80000000u;
// Shorter runs are cheaper kept among the pixels around them (a run costs two words).
constexpr int32_t ShortestRun = 3;

const uint32_t* RowOf(cairo_surface_t* image, int32_t y) {
  return reinterpret_cast<const uint32_t*>(cairo_image_surface_get_data(image) +
                                           static_cast<ptrdiff_t>(y) * cairo_image_surface_get_stride(image));
}

// The length of the run of equal pixels from x on.
int32_t RunAt(const uint32_t* row, int32_t x, int32_t width) {
  int32_t end = x + 1;
  while (end < width && row[end] == row[x]) ++end;
  return end - x;
}

void PackRow(const uint32_t* row, int32_t width, std::vector<uint32_t>& out) {
  int32_t x = 0;
  while (x < width) {
    const int32_t run = RunAt(row, x, width);
    if (run >= ShortestRun) {
      out.push_back(static_cast<uint32_t>(run));
      out.push_back(row[x]);
      x += run;
      continue;
    }
    // Pixels as they are, up to the next run worth coding.
    const size_t head = out.size();
    out.push_back(LiteralBit);
    int32_t start = x;
    while (x < width) {
      const int32_t next = RunAt(row, x, width);
      if (next >= ShortestRun) break;
      x += next;
    }
    out.insert(out.end(), row + start, row + x);
    out[head] = LiteralBit | static_cast<uint32_t>(x - start);
  }
}

}  // namespace

PackedPicture::PackedPicture(cairo_surface_t* image)
    : width_(cairo_image_surface_get_width(image)), height_(cairo_image_surface_get_height(image)) {
  // Coded into a buffer first and then copied at its exact size: the picture keeps no slack.
  std::vector<uint32_t> words;
  std::vector<uint32_t> rows(static_cast<size_t>(height_));
  for (int32_t y = 0; y < height_; ++y) {
    const uint32_t* row = RowOf(image, y);
    if (y > 0 && std::memcmp(row, RowOf(image, y - 1), static_cast<size_t>(width_) * sizeof(uint32_t)) == 0) {
      rows[static_cast<size_t>(y)] = rows[static_cast<size_t>(y) - 1];
      continue;
    }
    rows[static_cast<size_t>(y)] = static_cast<uint32_t>(words.size());
    PackRow(row, width_, words);
  }
  words_.assign(words.begin(), words.end());
  rows_ = std::move(rows);
}

void PackedPicture::UnpackInto(cairo_surface_t* image) const {
  unsigned char* data = cairo_image_surface_get_data(image);
  const int stride = cairo_image_surface_get_stride(image);
  for (int32_t y = 0; y < height_; ++y) {
    auto* row = reinterpret_cast<uint32_t*>(data + static_cast<ptrdiff_t>(y) * stride);
    const uint32_t* code = words_.data() + rows_[static_cast<size_t>(y)];
    for (int32_t x = 0; x < width_;) {
      const uint32_t word = *code++;
      const auto n = static_cast<int32_t>(word & ~LiteralBit);
      if (word & LiteralBit) {
        std::copy(code, code + n, row + x);
        code += n;
      } else {
        std::fill(row + x, row + x + n, *code++);
      }
      x += n;
    }
  }
}

uint32_t PackedPicture::PixelAt(int32_t x, int32_t y) const {
  const uint32_t* code = words_.data() + rows_[static_cast<size_t>(y)];
  for (int32_t at = 0;;) {
    const uint32_t word = *code++;
    const auto n = static_cast<int32_t>(word & ~LiteralBit);
    if (x < at + n) return (word & LiteralBit) ? code[x - at] : *code;
    code += (word & LiteralBit) ? n : 1;
    at += n;
  }
}

}  // namespace qm::platform
