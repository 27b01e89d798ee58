// The picture of a laid-out text as coverage, and its compositing into an RGB24 image in one colour.
#pragma once
#include <cairo.h>

#include <cstddef>
#include <cstdint>
#include <vector>

namespace qm::platform::detail {

// The coverage of a text drawn with its top-left corner on a whole pixel: one byte per pixel, 0 (none) to 255
// (full), in a box whose top-left corner lies `left`, `top` pixels from the text's top-left corner. Rows are
// `stride` bytes apart (a multiple of 4, as a cairo A8 image wants).
struct TextMask {
  int32_t left = 0, top = 0, width = 0, height = 0, stride = 0;
  std::vector<uint8_t> coverage;  // stride * height bytes
  bool Empty() const { return width <= 0 || height <= 0; }
};

// Composites a mask in a plain 0x00BBGGRR colour into an RGB24 image, the text's top-left corner at (x, y) pixels,
// clipped to the image; the caller flushes the image before and marks it dirty after. Each covered pixel becomes
// colour × coverage + pixel × (255 − coverage) per channel, rounded as cairo's own compositing of a solid colour
// through an A8 mask rounds, so that this and cairo_mask_surface give the same pixels.
void CompositeMask(const TextMask& mask, cairo_surface_t* image, int32_t x, int32_t y, uint32_t bgr);

}  // namespace qm::platform::detail
