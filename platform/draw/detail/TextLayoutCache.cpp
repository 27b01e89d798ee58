// The shaped-text cache: cairo's glyphs and advance per scaled font and string, and masks composited like cairo's.
#include "platform/draw/detail/TextLayoutCache.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <functional>
#include <list>
#include <string>
#include <string_view>
#include <unordered_map>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace qm::platform::detail {
namespace {

// Texts a screen shows at once, with room to spare: a calendar repaint uses about 60, the open month list some
// 20 more. Twice that many again gains no speed, and the cache would take long to fill and to level off.
constexpr size_t Capacity = 256;
// The bytes the entries may hold together (TextLayoutBudget). Titles and month names in bold have masks a hundred
// times a day number's; a cache bounded by count alone grows for as long as the mix of texts drifts towards the
// large ones, one bounded by bytes holds its size once full.
constexpr size_t Budget = TextLayoutBudget;

struct Key {
  cairo_scaled_font_t* font;
  std::string_view text;  // views the entry's own string
  bool operator==(const Key&) const = default;
};

struct KeyHash {
  size_t operator()(const Key& k) const {
    return std::hash<std::string_view>{}(k.text) ^ (std::hash<const void*>{}(k.font) * 0x9E3779B97F4A7C15ull);
  }
};

struct Entry {
  cairo_scaled_font_t* font = nullptr;
  std::string text;
  TextLayout layout;
};

struct Cache {
  std::list<Entry> entries;  // most recently used first
  std::unordered_map<Key, std::list<Entry>::iterator, KeyHash> index;
  size_t bytes = 0;  // what the entries hold, as BytesOf counts it
};

// An entry's own memory: its record in the list and the index, its string, glyphs and mask.
size_t BytesOf(const Entry& e) {
  constexpr size_t Record = sizeof(Entry) + 2 * sizeof(void*) + sizeof(Key) + 3 * sizeof(void*);
  return Record + e.text.capacity() + e.layout.glyphs.capacity() * sizeof(cairo_glyph_t) +
         e.layout.mask.coverage.capacity();
}

// Drops least recently used entries until the cache is within its budget; the most recent one always stays.
void KeepWithinBudget(Cache& cache) {
  while (cache.bytes > Budget && cache.entries.size() > 1) {
    Entry& oldest = cache.entries.back();
    cache.bytes -= BytesOf(oldest);
    cache.index.erase(Key{oldest.font, oldest.text});
    cache.entries.pop_back();
  }
}

Cache& TheCache() {
  static Cache cache;
  return cache;
}

void Shape(cairo_scaled_font_t* font, std::string_view utf8, TextLayout& layout) {
  layout = TextLayout{};
  cairo_glyph_t* glyphs = nullptr;
  int count = 0;
  if (cairo_scaled_font_text_to_glyphs(font, 0, 0, utf8.data(), static_cast<int>(utf8.size()), &glyphs, &count,
                                       nullptr, nullptr, nullptr) != CAIRO_STATUS_SUCCESS) {
    return;
  }
  layout.glyphs.assign(glyphs, glyphs + count);
  cairo_glyph_free(glyphs);
  cairo_text_extents_t extents;
  cairo_scaled_font_glyph_extents(font, layout.glyphs.data(), count, &extents);
  layout.advance = extents.x_advance;
  if (count > 0) {
    // Where cairo leaves the current point after showing the text: the last glyph's origin plus its advance.
    const cairo_glyph_t& last = layout.glyphs.back();
    cairo_scaled_font_glyph_extents(font, &last, 1, &extents);
    layout.endX = last.x + extents.x_advance;
    layout.endY = last.y + extents.y_advance;
  }
  layout.shaped = true;
}

// The whole-pixel box that holds a glyph's ink, one pixel wider on every side.
struct Box {
  int32_t left, top, right, bottom;
};

Box InkBox(cairo_scaled_font_t* font, const cairo_glyph_t& glyph) {
  cairo_text_extents_t e;
  cairo_scaled_font_glyph_extents(font, &glyph, 1, &e);
  if (e.width <= 0 || e.height <= 0) return Box{0, 0, 0, 0};
  return Box{static_cast<int32_t>(std::floor(glyph.x + e.x_bearing)) - 1,
             static_cast<int32_t>(std::floor(glyph.y + e.y_bearing)) - 1,
             static_cast<int32_t>(std::ceil(glyph.x + e.x_bearing + e.width)) + 1,
             static_cast<int32_t>(std::ceil(glyph.y + e.y_bearing + e.height)) + 1};
}

// Every glyph within a rounding error of a whole pixel. cairo rounds glyph positions to whole pixels on images, and
// the advances it sums for a hinted font are whole pixels up to such errors (20.999999999999996 for 21); the mask,
// rendered at the same positions, then lands on the same pixels wherever the text's origin is a whole pixel.
bool OnWholePixels(const std::vector<cairo_glyph_t>& glyphs) {
  constexpr double Tolerance = 1.0 / 4096;
  return std::all_of(glyphs.begin(), glyphs.end(), [](const cairo_glyph_t& g) {
    return std::abs(g.x - std::round(g.x)) < Tolerance && std::abs(g.y - std::round(g.y)) < Tolerance;
  });
}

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
    int32_t four;
    std::memcpy(&four, cover + x, sizeof four);
    __m128i m = _mm_cvtsi32_si128(four);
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

// Trims the mask to the rows and columns that have coverage.
void Trim(TextMask& mask) {
  int32_t left = mask.width, right = 0, top = mask.height, bottom = 0;
  for (int32_t y = 0; y < mask.height; ++y)
    for (int32_t x = 0; x < mask.width; ++x)
      if (mask.coverage[static_cast<size_t>(y) * static_cast<size_t>(mask.width) + static_cast<size_t>(x)] != 0) {
        left = std::min(left, x);
        right = std::max(right, x + 1);
        top = std::min(top, y);
        bottom = std::max(bottom, y + 1);
      }
  TextMask trimmed;
  if (left < right) {
    trimmed.left = mask.left + left;
    trimmed.top = mask.top + top;
    trimmed.width = right - left;
    trimmed.height = bottom - top;
    trimmed.coverage.resize(static_cast<size_t>(trimmed.width) * static_cast<size_t>(trimmed.height));
    for (int32_t y = 0; y < trimmed.height; ++y) {
      const auto from = mask.coverage.begin() + (y + top) * mask.width + left;
      std::copy(from, from + trimmed.width, trimmed.coverage.begin() + y * trimmed.width);
    }
  }
  mask = std::move(trimmed);
}

// Renders one glyph alone into an A8 scratch image the size of the mask and adds its coverage to the mask, saturating
// at 255: where glyphs overlap, cairo too composites their summed coverage (and where they do not, the sum is each
// glyph's own).
void AddGlyph(cairo_scaled_font_t* font, const cairo_glyph_t& glyph, cairo_surface_t* scratch, TextMask& mask) {
  cairo_t* cr = cairo_create(scratch);
  cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
  cairo_paint(cr);
  cairo_set_operator(cr, CAIRO_OPERATOR_ADD);
  cairo_set_source_rgba(cr, 0, 0, 0, 1);
  cairo_set_scaled_font(cr, font);
  cairo_glyph_t placed{glyph.index, glyph.x - mask.left, glyph.y - mask.top};
  cairo_show_glyphs(cr, &placed, 1);
  cairo_destroy(cr);
  cairo_surface_flush(scratch);
  const unsigned char* data = cairo_image_surface_get_data(scratch);
  const int stride = cairo_image_surface_get_stride(scratch);
  for (int32_t y = 0; y < mask.height; ++y) {
    const unsigned char* row = data + y * stride;
    uint8_t* out = mask.coverage.data() + static_cast<size_t>(y) * static_cast<size_t>(mask.width);
    for (int32_t x = 0; x < mask.width; ++x) out[x] = static_cast<uint8_t>(std::min(255, out[x] + row[x]));
  }
}

bool BuildMask(cairo_scaled_font_t* font, TextLayout& layout) {
  if (layout.glyphs.empty() || !OnWholePixels(layout.glyphs)) return false;
  Box all{INT32_MAX, INT32_MAX, INT32_MIN, INT32_MIN};
  for (const cairo_glyph_t& g : layout.glyphs) {
    const Box b = InkBox(font, g);
    if (b.right <= b.left) continue;
    all = Box{std::min(all.left, b.left), std::min(all.top, b.top), std::max(all.right, b.right),
              std::max(all.bottom, b.bottom)};
  }
  TextMask& mask = layout.mask;
  if (all.right <= all.left) {
    mask = TextMask{};  // nothing but spaces: nothing to draw
    return true;
  }
  mask.left = all.left;
  mask.top = all.top;
  mask.width = all.right - all.left;
  mask.height = all.bottom - all.top;
  mask.coverage.assign(static_cast<size_t>(mask.width) * static_cast<size_t>(mask.height), 0);
  cairo_surface_t* scratch = cairo_image_surface_create(CAIRO_FORMAT_A8, mask.width, mask.height);
  const bool made = cairo_surface_status(scratch) == CAIRO_STATUS_SUCCESS;
  if (made)
    for (const cairo_glyph_t& g : layout.glyphs) AddGlyph(font, g, scratch, mask);
  cairo_surface_destroy(scratch);
  if (made) Trim(mask);
  return made;
}

}  // namespace

TextLayout* LayoutText(cairo_scaled_font_t* font, const std::string& text) {
  if (cairo_scaled_font_status(font) != CAIRO_STATUS_SUCCESS) return nullptr;
  const std::string_view utf8(text.c_str());
  Cache& cache = TheCache();
  auto found = cache.index.find(Key{font, utf8});
  if (found != cache.index.end()) {
    cache.entries.splice(cache.entries.begin(), cache.entries, found->second);
    return &found->second->layout;
  }
  if (cache.entries.size() >= Capacity) {
    // The least recently used entry is reused for the new text.
    Entry& oldest = cache.entries.back();
    cache.bytes -= BytesOf(oldest);
    cache.index.erase(Key{oldest.font, oldest.text});
    cache.entries.splice(cache.entries.begin(), cache.entries, std::prev(cache.entries.end()));
  } else {
    cache.entries.emplace_front();
  }
  Entry& entry = cache.entries.front();
  entry.font = font;
  entry.text.assign(utf8);
  Shape(font, entry.text, entry.layout);
  cache.index.emplace(Key{font, entry.text}, cache.entries.begin());
  cache.bytes += BytesOf(entry);
  KeepWithinBudget(cache);
  return &entry.layout;
}

void EnsureMask(cairo_scaled_font_t* font, TextLayout& layout) {
  if (layout.maskBuilt) return;
  const size_t before = layout.mask.coverage.capacity();
  layout.maskUsable = layout.shaped && BuildMask(font, layout);
  if (!layout.maskUsable) layout.mask = TextMask{};
  layout.maskBuilt = true;
  // The layout is the one LayoutText just returned, the most recent entry, which the budget keeps.
  Cache& cache = TheCache();
  cache.bytes = cache.bytes - before + layout.mask.coverage.capacity();
  KeepWithinBudget(cache);
}

// Each covered pixel becomes colour × coverage + pixel × (255 − coverage) per channel, the arithmetic of cairo's
// image compositing of glyphs in an opaque colour.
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
    const uint8_t* cover = mask.coverage.data() + static_cast<size_t>(my) * static_cast<size_t>(mask.width);
    auto* row = reinterpret_cast<uint32_t*>(data + static_cast<std::ptrdiff_t>(top + my) * stride) + left;
    int32_t mx = CompositeFour(cover, row, x0, x1, source);
    // Coverage 0 leaves the pixel and 255 gives the colour under the same arithmetic, so every pixel takes it.
    for (; mx < x1; ++mx) {
      const uint32_t m = cover[mx];
      const uint32_t d = row[mx];
      const uint32_t rb = AddPair(MulPair(sourceRb, m), MulPair(d & 0x00FF00FFu, 255 - m));
      const uint32_t ag = AddPair(MulPair(sourceAg, m), MulPair((d >> 8) & 0x00FF00FFu, 255 - m));
      row[mx] = rb | (ag << 8);
    }
  }
}

void ClearTextLayouts() {
  Cache& cache = TheCache();
  cache.index.clear();
  cache.entries.clear();
  cache.bytes = 0;
}

size_t TextLayoutCount() { return TheCache().entries.size(); }
size_t TextLayoutBytes() { return TheCache().bytes; }

}  // namespace qm::platform::detail
