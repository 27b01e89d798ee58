// Text measured and drawn from this thread's cache of Pango layouts.
#include "platform/draw/TextRenderer.h"

#include <pango/pangocairo.h>

#include <cmath>

#include "platform/core/Numbers.h"
#include "platform/draw/Color.h"
#include "platform/draw/detail/TextLayoutCache.h"

namespace qm::platform {
namespace {

using detail::TextCache;
using detail::TextEntry;

// Whether a context maps user space to whole device pixels without scaling: then a text's picture lands on
// the pixels Pango would draw.
bool OnWholePixels(cairo_t* cr) {
  // Only the current transformation is looked at, not the clip. A shift must be whole as well: at
  // x0 = 0.5 cairo would blend neighbouring mask pixels and blur the glyph edges.
  cairo_matrix_t m;
  cairo_get_matrix(cr, &m);
  return m.xx == 1 && m.yy == 1 && m.xy == 0 && m.yx == 0 && m.x0 == std::floor(m.x0) && m.y0 == std::floor(m.y0);
}

void SetColour(cairo_t* cr, uint32_t bgr) {
  cairo_set_source_rgb(cr, RedOf(bgr) / 255.0, GreenOf(bgr) / 255.0, BlueOf(bgr) / 255.0);
}

// The coordinates are already whole pixels, so the cached mask can stand in for Pango whenever the
// context itself neither scales nor shifts by a fraction.
void DrawEntry(cairo_t* cr, TextCache& cache, TextEntry& entry, int32_t x, int32_t y, uint32_t bgr) {
  if (entry.text.empty()) return;
  if (cache.EnsureMask(entry) && OnWholePixels(cr)) {
    // EnsureMask makes no maskSurface for text without ink, so there is nothing to hand to cairo.
    if (entry.mask.Empty()) return;
    cairo_save(cr);
    SetColour(cr, bgr);
    // The mask's offset is counted from the layout's top-left corner: with left = 2, a text drawn
    // at x = 10 has its mask at 12.
    cairo_mask_surface(cr, entry.maskSurface.get(), x + entry.mask.left, y + entry.mask.top);
    cairo_restore(cr);
    return;
  }
  // Markup, a picture too large to keep, a scaled context: Pango draws the layout itself.
  PangoLayout* layout = entry.layout ? static_cast<PangoLayout*>(g_object_ref(entry.layout)) : cache.NewLayout(entry);
  // Either way one reference is owned here, an extra one on the kept layout or the only one on a
  // new layout. The unref at the end therefore never takes the layout from the cache entry.
  cairo_save(cr);
  SetColour(cr, bgr);
  cairo_move_to(cr, x, y);
  pango_cairo_show_layout(cr, layout);
  cairo_restore(cr);
  g_object_unref(layout);
}

void DrawEntryOnImage(cairo_t* cr, TextCache& cache, TextEntry& entry, int32_t x, int32_t y, uint32_t bgr) {
  cairo_surface_t* image = cairo_get_target(cr);
  if (entry.text.empty()) return;
  // The type is asked before the format, which only image surfaces have. Any target that fails the
  // test, and any entry without a mask, goes through DrawEntry.
  if (cairo_surface_get_type(image) != CAIRO_SURFACE_TYPE_IMAGE ||
      cairo_image_surface_get_format(image) != CAIRO_FORMAT_RGB24 || !cache.EnsureMask(entry)) {
    DrawEntry(cr, cache, entry, x, y, bgr);
    return;
  }
  if (entry.mask.Empty()) return;
  // CompositeMask writes the pixels behind cairo's back: pending drawing must reach the image
  // first, and cairo must be told afterwards that the image changed.
  cairo_surface_flush(image);
  detail::CompositeMask(entry.mask, image, x, y, bgr);
  cairo_surface_mark_dirty(image);
}

}  // namespace

int32_t FontPixelSize(double points, int32_t dpi) {
  // A point is 1/72 inch: 12 points at 96 dpi are 16 pixels, and 10 points are 13.33, which
  // becomes 13.
  double px = points * dpi / 72.0;
  // Written as a negation so that NaN also ends here instead of reaching the integer conversion.
  if (!(px >= 1.0)) return 1;
  if (px > 4096.0) return 4096;
  return RoundToInt32(px);
}

TextMetrics MeasureText(const Font& font, int32_t dpi, std::string_view utf8, const TextStyle& style) {
  TextCache& cache = TextCache::Current();
  // The metrics are copied out at once, since a later lookup may reuse the entry's record for
  // another text.
  return cache.Lookup(cache.FaceFor(font, dpi), utf8, style).metrics;
}

TextMetrics MeasureText(const Font& font, int32_t dpi, std::u16string_view text, const TextStyle& style) {
  TextCache& cache = TextCache::Current();
  return cache.Lookup(cache.FaceFor(font, dpi), text, style).metrics;
}

void DrawText(cairo_t* cr, const Font& font, int32_t dpi, std::string_view utf8, double x, double y, uint32_t bgr,
              const TextStyle& style) {
  TextCache& cache = TextCache::Current();
  // The lookup puts the entry first in the cache, so it outlives any trimming that EnsureMask does
  // while drawing.
  TextEntry& entry = cache.Lookup(cache.FaceFor(font, dpi), utf8, style);
  DrawEntry(cr, cache, entry, RoundToInt32(x), RoundToInt32(y), bgr);
}

void DrawTextOnImage(cairo_t* cr, const Font& font, int32_t dpi, std::u16string_view text, int32_t x, int32_t y,
                     uint32_t bgr, const TextStyle& style) {
  TextCache& cache = TextCache::Current();
  DrawEntryOnImage(cr, cache, cache.Lookup(cache.FaceFor(font, dpi), text, style), x, y, bgr);
}

void DrawTextOnImage(cairo_t* cr, const Font& font, int32_t dpi, std::string_view utf8, int32_t x, int32_t y,
                     uint32_t bgr, const TextStyle& style) {
  TextCache& cache = TextCache::Current();
  DrawEntryOnImage(cr, cache, cache.Lookup(cache.FaceFor(font, dpi), utf8, style), x, y, bgr);
}

bool IsValidMarkup(std::string_view utf8) {
  // With a length given, g_utf8_validate also refuses NUL bytes, so text holding one is no markup.
  if (!g_utf8_validate(utf8.data(), static_cast<gssize>(utf8.size()), nullptr)) return false;
  return pango_parse_markup(utf8.data(), static_cast<int>(utf8.size()), 0, nullptr, nullptr, nullptr, nullptr);
}

std::string EscapeMarkup(std::string_view utf8) {
  // GLib reads each character by its first byte: text that is no UTF-8 is mended first, so that no character
  // runs past the end.
  std::string mended;
  if (!g_utf8_validate(utf8.data(), static_cast<gssize>(utf8.size()), nullptr)) {
    // The detour through UTF-16 replaces each bad byte, and the way back replaces NULs. The mended
    // string is declared outside this block because utf8 refers to it until the escaping is done.
    mended = ToUtf8(ToUtf16(std::string(utf8)));
    utf8 = mended;
  }
  char* escaped = g_markup_escape_text(utf8.data(), static_cast<gssize>(utf8.size()));
  std::string out(escaped);
  g_free(escaped);
  return out;
}

std::string MarkupPlainText(std::string_view utf8) {
  char* plain = nullptr;
  // When either test fails Pango has set no plain text, so there is nothing to free, and the input
  // is returned byte for byte.
  if (!g_utf8_validate(utf8.data(), static_cast<gssize>(utf8.size()), nullptr) ||
      !pango_parse_markup(utf8.data(), static_cast<int>(utf8.size()), 0, nullptr, &plain, nullptr, nullptr))
    return std::string(utf8);
  std::string out(plain);
  g_free(plain);
  return out;
}

// Clear leaves an empty cache that can be used again, and the thread's own cleanup may run it a
// second time.
void ShutdownTextRenderer() { TextCache::Current().Clear(); }

void ShareFontconfigWithHost() {}

std::string ToUtf8(std::u16string_view text) {
  std::string out;
  ToUtf8(text, out);
  return out;
}

void ToUtf8(std::u16string_view text, std::string& out) {
  // Clearing keeps the capacity, which is what lets a caller convert text after text without
  // allocating.
  out.clear();
  for (size_t i = 0; i < text.size(); ++i) {
    uint32_t c = text[i];
    if (c >= 0xD800 && c <= 0xDBFF) {
      if (i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF) {
        // D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600; the second unit is then
        // skipped.
        c = 0x10000 + ((c - 0xD800) << 10) + (text[i + 1] - 0xDC00);
        ++i;
      } else {
        c = 0xFFFD;
      }
    } else if (c >= 0xDC00 && c <= 0xDFFF) {
      c = 0xFFFD;
    } else if (c == 0) {
      c = 0xFFFD;  // C strings end at a NUL
    }
    if (c < 0x80) {
      out += static_cast<char>(c);
    } else if (c < 0x800) {
      // U+00E9 becomes C3 A9: the upper bits go into the lead byte, the lower six into the
      // continuation byte.
      out += static_cast<char>(0xC0 | (c >> 6));
      out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
      out += static_cast<char>(0xE0 | (c >> 12));
      out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
      out += static_cast<char>(0xF0 | (c >> 18));
      out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
      out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (c & 0x3F));
    }
  }
}

std::u16string ToUtf16(const std::string& utf8) {
  std::u16string out;
  // Enough for any input: one byte yields at most one unit, and a four-byte sequence yields two.
  out.reserve(utf8.size());
  size_t i = 0;
  while (i < utf8.size()) {
    unsigned char b = static_cast<unsigned char>(utf8[i]);
    uint32_t c;
    size_t extra;
    if (b < 0x80) {
      c = b;
      extra = 0;
    } else if ((b & 0xE0) == 0xC0) {
      c = b & 0x1Fu;
      extra = 1;
    } else if ((b & 0xF0) == 0xE0) {
      c = b & 0x0Fu;
      extra = 2;
    } else if ((b & 0xF8) == 0xF0) {
      c = b & 0x07u;
      extra = 3;
    } else {
      // A continuation byte without a lead, or a byte from F8 up, stands for one bad byte by
      // itself.
      out += u'\uFFFD';
      ++i;
      continue;
    }
    bool ok = true;
    for (size_t k = 1; k <= extra; ++k) {
      // The bound is tested first, so a sequence cut off by the end of the string is refused
      // without reading past it.
      if (i + k >= utf8.size() || (static_cast<unsigned char>(utf8[i + k]) & 0xC0) != 0x80) {
        ok = false;
        break;
      }
      c = (c << 6) | (static_cast<unsigned char>(utf8[i + k]) & 0x3Fu);
    }
    // Overlong forms, encoded surrogates and code points past U+10FFFF are no UTF-8 either.
    static constexpr uint32_t Smallest[] = {0, 0x80, 0x800, 0x10000};
    // The limit is chosen by the number of continuation bytes: C0 80 decodes to 0, below 0x80, and
    // is refused.
    if (ok && (c < Smallest[extra] || (c >= 0xD800 && c <= 0xDFFF) || c > 0x10FFFF)) ok = false;
    if (!ok) {
      out += u'\uFFFD';
      // Only the lead byte is consumed and the bytes after it are read afresh: E2 41 gives U+FFFD
      // and then "A".
      ++i;
      continue;
    }
    i += extra + 1;
    if (c >= 0x10000) {
      // The reverse of the pairing in ToUtf8: 0x1F600 leaves 0xF600, which splits into D83D and
      // DE00.
      c -= 0x10000;
      out += static_cast<char16_t>(0xD800 + (c >> 10));
      out += static_cast<char16_t>(0xDC00 + (c & 0x3FF));
    } else {
      out += static_cast<char16_t>(c);
    }
  }
  return out;
}

}  // namespace qm::platform
