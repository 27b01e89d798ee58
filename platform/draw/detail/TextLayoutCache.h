// Shaped text kept per scaled font and string: glyphs, advance and coverage mask, in a small least-recently-used cache.
#pragma once
#include <cairo.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace qm::platform::detail {

// The coverage of a text drawn with its origin on a whole pixel: one byte per pixel, 0 (none) to 255 (full), in a
// box whose top-left corner lies `left`, `top` pixels from the origin on the baseline.
struct TextMask {
  int32_t left = 0, top = 0, width = 0, height = 0;
  std::vector<uint8_t> coverage;  // width * height bytes, row after row
};

// A text laid out in one scaled font, origin (0, 0) on the baseline.
struct TextLayout {
  std::vector<cairo_glyph_t> glyphs;
  double advance = 0;     // pixels, as cairo's text extents give it
  double endX = 0, endY = 0;  // the pen after the last glyph, pixels from the origin
  bool shaped = false;    // cairo turned the text into glyphs; false for text it refuses
  // The mask, built on the first draw. Usable only when every glyph sits on a whole pixel: then compositing it gives
  // exactly the pixels cairo gives.
  bool maskBuilt = false;
  bool maskUsable = false;
  TextMask mask;
};

// The layout of `utf8` (up to its first NUL, as cairo reads it) in `font`, or null when the font is in an error state
// (then cairo's own calls decide). The pointer stays valid until the next call or ClearTextLayouts. Only a miss
// allocates.
TextLayout* LayoutText(cairo_scaled_font_t* font, const std::string& utf8);
// Builds the layout's mask when it has none yet.
void EnsureMask(cairo_scaled_font_t* font, TextLayout& layout);
// Composites a usable mask in a plain 0x00BBGGRR colour into an RGB24 image, its origin at (x, y) pixels, clipped to
// the image; the caller flushes the image before and marks it dirty after.
void CompositeMask(const TextMask& mask, cairo_surface_t* image, int32_t x, int32_t y, uint32_t bgr);
// Forgets every layout (before the scaled fonts they belong to go).
void ClearTextLayouts();

// The most memory the layouts hold together: once full, the least recently used give way to new ones.
inline constexpr size_t TextLayoutBudget = 128 * 1024;
// How many layouts are kept, and the bytes they hold.
size_t TextLayoutCount();
size_t TextLayoutBytes();

}  // namespace qm::platform::detail
