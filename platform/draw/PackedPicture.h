// A picture's pixels kept run-length coded: what a control drew, at a few percent of its image's memory.
#pragma once
#include <cairo.h>

#include <cstddef>
#include <cstdint>
#include <vector>

namespace qm::platform {

// The 32-bit pixels of an image, exactly, row by row: runs of one pixel as a count and the pixel, other pixels as
// they are. A row equal to the one above is kept once for both. A control's drawing is mostly runs of a few colours
// (backgrounds, lines, boxes); only its text's edges are kept pixel by pixel.
class PackedPicture {
 public:
  // Packs an image of 32-bit pixels (flushed by the caller); std::bad_alloc when there is no memory for it.
  explicit PackedPicture(cairo_surface_t* image);

  int32_t Width() const { return width_; }
  int32_t Height() const { return height_; }
  // Writes the pixels into an image of the same size and format (the caller marks it dirty).
  void UnpackInto(cairo_surface_t* image) const;
  // The 32-bit pixel at an inner point.
  uint32_t PixelAt(int32_t x, int32_t y) const;
  size_t Bytes() const { return (words_.capacity() + rows_.capacity()) * sizeof(uint32_t); }

 private:
  int32_t width_ = 0, height_ = 0;
  // Each row's code: a word n < LiteralBit, then n copies of the next word; or LiteralBit | n, then n pixels.
  std::vector<uint32_t> words_;
  std::vector<uint32_t> rows_;  // where each row's code starts in words_ (a repeated row shares the one above's)
};

}  // namespace qm::platform
