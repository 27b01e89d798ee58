// Compositing a text's coverage mask into an RGB24 image with the arithmetic of cairo's own compositing.
#include "platform/draw/detail/TextMask.h"

#include <algorithm>
#include <cstddef>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace qm::platform::detail {
namespace {

// x × a / 255 for the red and blue (or alpha and green) bytes of a pixel at once, each rounded as pixman rounds.
inline uint32_t MulPair(uint32_t pair, uint32_t a) {
  const uint32_t t = pair * a + 0x00800080u;
  return ((t + ((t >> 8) & 0x00FF00FFu)) >> 8) & 0x00FF00FFu;
}

// The sum of two such pairs, each byte saturating at 255.
inline uint32_t AddPair(uint32_t x, uint32_t y) {
  const uint32_t t = x + y;
  return (t | (0x01000100u - ((t >> 8) & 0x00FF00FFu))) & 0x00FF00FFu;
}

#if defined(__SSE2__)
// x × a / 255 for eight 16-bit lanes, rounded as pixman rounds.
inline __m128i MulLanes(__m128i x, __m128i a) {
  const __m128i t = _mm_add_epi16(_mm_mullo_epi16(x, a), _mm_set1_epi16(0x80));
  return _mm_srli_epi16(_mm_add_epi16(t, _mm_srli_epi16(t, 8)), 8);
}

// Composites pixels four at a time from x0 on, with the same arithmetic as one at a time; returns where it stopped.
int32_t CompositeFour(const uint8_t* cover, uint32_t* row, int32_t x0, int32_t x1, uint32_t source) {
  const __m128i zero = _mm_setzero_si128();
  const __m128i full = _mm_set1_epi16(255);
  const __m128i colour = _mm_unpacklo_epi64(_mm_unpacklo_epi8(_mm_cvtsi32_si128(static_cast<int>(source)), zero),
                                            _mm_unpacklo_epi8(_mm_cvtsi32_si128(static_cast<int>(source)), zero));
  int32_t x = x0;
  for (; x + 4 <= x1; x += 4) {
    uint32_t four;
    std::memcpy(&four, cover + x, sizeof four);
    // Most of a text's box is bare or solid ink: no coverage leaves the pixels, full coverage gives the colour,
    // as the arithmetic below would.
    if (four == 0) continue;
    if (four == 0xFFFFFFFFu) {
      _mm_storeu_si128(reinterpret_cast<__m128i*>(row + x), _mm_set1_epi32(static_cast<int>(source)));
      continue;
    }
    __m128i m = _mm_cvtsi32_si128(static_cast<int>(four));
    m = _mm_unpacklo_epi16(_mm_unpacklo_epi8(m, m), _mm_unpacklo_epi8(m, m));  // each coverage byte four times
    const __m128i mLow = _mm_unpacklo_epi8(m, zero), mHigh = _mm_unpackhi_epi8(m, zero);
    const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(row + x));
    const __m128i low = _mm_add_epi16(MulLanes(colour, mLow),
                                      MulLanes(_mm_unpacklo_epi8(d, zero), _mm_sub_epi16(full, mLow)));
    const __m128i high = _mm_add_epi16(MulLanes(colour, mHigh),
                                       MulLanes(_mm_unpackhi_epi8(d, zero), _mm_sub_epi16(full, mHigh)));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(row + x), _mm_packus_epi16(low, high));  // saturates at 255
  }
  return x;
}
#else
int32_t CompositeFour(const uint8_t*, uint32_t*, int32_t x0, int32_t, uint32_t) { return x0; }
#endif

}  // namespace

void CompositeMask(const TextMask& mask, cairo_surface_t* image, int32_t x, int32_t y, uint32_t bgr) {
  const int32_t width = cairo_image_surface_get_width(image), height = cairo_image_surface_get_height(image);
  const int32_t left = x + mask.left, top = y + mask.top;
  const int32_t x0 = std::max(0, -left), y0 = std::max(0, -top);
  const int32_t x1 = std::min(mask.width, width - left), y1 = std::min(mask.height, height - top);
  if (x0 >= x1 || y0 >= y1) return;
  unsigned char* data = cairo_image_surface_get_data(image);
  const int stride = cairo_image_surface_get_stride(image);
  const uint32_t source = 0xFF000000u | ((bgr & 0xFF) << 16) | (bgr & 0xFF00) | ((bgr >> 16) & 0xFF);
  const uint32_t sourceRb = source & 0x00FF00FFu, sourceAg = (source >> 8) & 0x00FF00FFu;
  for (int32_t my = y0; my < y1; ++my) {
    const uint8_t* cover = mask.coverage.data() + static_cast<size_t>(my) * static_cast<size_t>(mask.stride);
    auto* row = reinterpret_cast<uint32_t*>(data + static_cast<std::ptrdiff_t>(top + my) * stride) + left;
    int32_t mx = CompositeFour(cover, row, x0, x1, source);
    // Coverage 0 leaves the pixel and 255 gives the colour under the same arithmetic, so every pixel takes it.
    for (; mx < x1; ++mx) {
      const uint32_t m = cover[mx];
      if (m == 0) continue;
      const uint32_t d = row[mx];
      const uint32_t rb = AddPair(MulPair(sourceRb, m), MulPair(d & 0x00FF00FFu, 255 - m));
      const uint32_t ag = AddPair(MulPair(sourceAg, m), MulPair((d >> 8) & 0x00FF00FFu, 255 - m));
      row[mx] = rb | (ag << 8);
    }
  }
}

}  // namespace qm::platform::detail
