// Fonts resolved through fontconfig, scaled and cached once; text shaped once, measured and drawn with cairo.
#include "platform/draw/TextRenderer.h"

#include <cairo-ft.h>
#include <fontconfig/fontconfig.h>

#include <cmath>
#include <map>
#include <tuple>
#include <vector>

#include "platform/core/Numbers.h"
#include "platform/draw/Color.h"
#include "platform/draw/detail/TextLayoutCache.h"

namespace qm::platform {
namespace {

using FontKey = std::tuple<std::string, int32_t, int16_t, bool>;

// Owns one reference to each scaled font, keyed by family name, pixel size, weight (400 or 700)
// and italic. Entries are not dropped singly, so a pointer handed out stays valid until the whole
// cache is cleared.
struct FontCache {
  std::map<FontKey, cairo_scaled_font_t*> fonts;
  // The font found last: a repaint asks for the same one many times over.
  FontKey lastKey;
  // Borrowed from the map, with no reference of its own; null means that lastKey is not to be
  // used.
  cairo_scaled_font_t* last = nullptr;
  // At exit the shaped texts may be gone already; they hold no reference to the fonts. Fontconfig's
  // configuration goes too, so that a program or an unloaded library that never called
  // ShutdownTextRenderer leaks nothing of it either.
  ~FontCache() {
    DestroyFonts();
    FcFini();
  }
  void Clear() {
    // Shaped texts name their fonts by address, which a later font may reuse.
    detail::ClearTextLayouts();
    DestroyFonts();
  }
  void DestroyFonts() {
    // Reset along with the fonts, or the shortcut in ScaledFontFor would return a destroyed one.
    last = nullptr;
    for (auto& [key, font] : fonts) cairo_scaled_font_destroy(font);
    fonts.clear();
  }
};

// Glyphs placed at a text's origin for one draw; kept between draws so that drawing does not allocate.
std::vector<cairo_glyph_t>& PlacedGlyphs() {
  // One buffer shared by all draws: ShowText overwrites it each time, so its contents must not be
  // kept.
  static std::vector<cairo_glyph_t> glyphs;
  return glyphs;
}

FontCache& Cache() {
  static FontCache cache;
  return cache;
}

// Asks fontconfig for the closest match, so an unknown family normally still yields a face;
// cairo's toy face serves when there is no match at all. The caller owns the returned reference.
cairo_font_face_t* ResolveFace(const std::string& name, int16_t weight, bool italic) {
  FcPattern* pattern = FcPatternCreate();
  FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(name.c_str()));
  FcPatternAddInteger(pattern, FC_WEIGHT, weight >= 600 ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
  FcPatternAddInteger(pattern, FC_SLANT, italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
  // Both substitutions must come before the match: they add the configured aliases and the
  // defaults that FcFontMatch relies on.
  FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  FcResult result;
  FcPattern* match = FcFontMatch(nullptr, pattern, &result);
  FcPatternDestroy(pattern);
  if (!match) return cairo_toy_font_face_create(name.c_str(), italic ? CAIRO_FONT_SLANT_ITALIC : CAIRO_FONT_SLANT_NORMAL,
                                                weight >= 600 ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
  cairo_font_face_t* face = cairo_ft_font_face_create_for_pattern(match);
  FcPatternDestroy(match);  // the face holds its own reference
  return face;
}

}  // namespace

int32_t FontPixelSize(double points, int32_t dpi) {
  // A point is 1/72 inch: 8.25 points at 96 dpi are 8.25 * 96 / 72 = 11 pixels.
  double px = points * dpi / 72.0;
  // Written as a negation so that NaN also ends up as 1. Both limits apply before rounding, which
  // keeps the conversion within range.
  if (!(px >= 1.0)) return 1;
  if (px > 4096.0) return 4096;
  return RoundToInt32(px);
}

cairo_scaled_font_t* ScaledFontFor(const Font& font, int32_t dpi) {
  FontCache& cache = Cache();
  // The key holds pixels, not points, so sizes that round to the same pixel count share one scaled
  // font.
  const int32_t pixels = FontPixelSize(font.Size(), dpi);
  const int16_t weight = font.Bold() ? int16_t{700} : int16_t{400};
  // Compares field by field with the last key, which spares a repaint the copy of the name that
  // building a FontKey takes.
  if (cache.last && std::get<1>(cache.lastKey) == pixels && std::get<2>(cache.lastKey) == weight &&
      std::get<3>(cache.lastKey) == font.Italic() && std::get<0>(cache.lastKey) == font.Name()) {
    return cache.last;
  }
  FontKey key{font.Name(), pixels, weight, font.Italic()};
  auto& fonts = cache.fonts;
  auto it = fonts.find(key);
  if (it != fonts.end()) {
    cache.lastKey = key;
    cache.last = it->second;
    return it->second;
  }
  cairo_font_face_t* face = ResolveFace(std::get<0>(key), std::get<2>(key), std::get<3>(key));
  cairo_matrix_t fontMatrix, identity;
  double px = std::get<1>(key);
  // The whole size sits in the font matrix and the other matrix is identity, so extents and
  // advances come out in pixels.
  cairo_matrix_init_scale(&fontMatrix, px, px);
  cairo_matrix_init_identity(&identity);
  cairo_font_options_t* options = cairo_font_options_create();
  cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
  cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_SLIGHT);
  cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_ON);
  cairo_scaled_font_t* scaled = cairo_scaled_font_create(face, &fontMatrix, &identity, options);
  cairo_font_options_destroy(options);
  // The scaled font holds its own reference to the face.
  cairo_font_face_destroy(face);
  // The map takes over the reference from cairo_scaled_font_create; callers must not destroy what
  // they get here.
  fonts.emplace(key, scaled);
  cache.lastKey = key;
  cache.last = scaled;
  return scaled;
}

TextMetrics MeasureText(const Font& font, int32_t dpi, const std::string& utf8) {
  cairo_scaled_font_t* scaled = ScaledFontFor(font, dpi);
  cairo_font_extents_t fe;
  // The height comes from the font, not the text, so an empty string still measures one full line.
  cairo_scaled_font_extents(scaled, &fe);
  double advance = 0;
  // Uses the cached shaping that ShowText draws from, so width and drawing agree; text without a
  // usable layout is measured by cairo, just as ShowText then leaves the drawing to cairo.
  if (const detail::TextLayout* layout = detail::LayoutText(scaled, utf8); layout && layout->shaped) {
    advance = layout->advance;
  } else {
    cairo_text_extents_t te;
    cairo_scaled_font_text_extents(scaled, utf8.c_str(), &te);
    advance = te.x_advance;
  }
  TextMetrics m;
  m.width = static_cast<int32_t>(std::lround(advance));
  m.height = static_cast<int32_t>(std::lround(fe.ascent + fe.descent));
  m.ascent = fe.ascent;
  return m;
}

namespace {

// cairo_show_text at (x, baseline) from the cached glyphs: the same glyphs, the same drawing, the same current point
// afterwards. Surfaces that keep the text itself with its glyphs (documents) get cairo_show_text.
void ShowText(cairo_t* cr, cairo_scaled_font_t* scaled, const std::string& utf8, double x, double baseline) {
  const detail::TextLayout* layout = detail::LayoutText(scaled, utf8);
  if (!layout || !layout->shaped || cairo_surface_has_show_text_glyphs(cairo_get_target(cr))) {
    cairo_show_text(cr, utf8.c_str());
    return;
  }
  if (layout->glyphs.empty()) return;
  std::vector<cairo_glyph_t>& placed = PlacedGlyphs();
  // The cached glyphs are placed relative to the text's origin and serve later draws, so a copy is
  // shifted: a glyph at 7 drawn at x = 10 lands at 17.
  placed.assign(layout->glyphs.begin(), layout->glyphs.end());
  for (cairo_glyph_t& g : placed) {
    g.x += x;
    g.y += baseline;
  }
  cairo_show_glyphs(cr, placed.data(), static_cast<int>(placed.size()));
  cairo_move_to(cr, x + layout->endX, baseline + layout->endY);
}

}  // namespace

void DrawText(cairo_t* cr, const Font& font, int32_t dpi, const std::string& utf8, double x, double y, uint32_t bgr) {
  if (utf8.empty()) return;
  cairo_scaled_font_t* scaled = ScaledFontFor(font, dpi);
  cairo_font_extents_t fe;
  cairo_scaled_font_extents(scaled, &fe);
  // Rounding the ascent keeps the baseline on a whole pixel when y is whole: y = 5 with an ascent
  // of 10.2 gives 15.
  double baseline = y + std::round(fe.ascent);
  // The font, colour and antialias mode set below are undone by the restore, so the caller's
  // context keeps its own.
  cairo_save(cr);
  cairo_set_scaled_font(cr, scaled);
  cairo_set_source_rgb(cr, RedOf(bgr) / 255.0, GreenOf(bgr) / 255.0, BlueOf(bgr) / 255.0);
  cairo_move_to(cr, x, baseline);
  ShowText(cr, scaled, utf8, x, baseline);
  if (font.Underline() || font.Strikethrough()) {
    cairo_text_extents_t te;
    cairo_scaled_font_text_extents(scaled, utf8.c_str(), &te);
    // One pixel per 14 pixels of font size, and at least one: size 11 gives 1, size 28 gives 2.
    double thickness = std::max(1.0, std::round(FontPixelSize(font.Size(), dpi) / 14.0));
    cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
    if (font.Underline()) {
      // A third of the descent below the baseline, but at least one pixel so that the bar clears
      // it: a descent of 6 gives 2.
      cairo_rectangle(cr, x, baseline + std::max(1.0, std::round(fe.descent / 3.0)), std::round(te.x_advance), thickness);
    }
    if (font.Strikethrough()) {
      cairo_rectangle(cr, x, baseline - std::round(fe.ascent / 3.0), std::round(te.x_advance), thickness);
    }
    cairo_fill(cr);
  }
  cairo_restore(cr);
}

void DrawTextOnImage(cairo_t* cr, const Font& font, int32_t dpi, const std::string& utf8, int32_t x, int32_t y,
                     uint32_t bgr) {
  cairo_surface_t* image = cairo_get_target(cr);
  // The mask holds no bars for underline or strikethrough, and the compositing is meant for RGB24
  // pixels, so the rest takes the general path.
  if (utf8.empty() || font.Underline() || font.Strikethrough() ||
      cairo_image_surface_get_format(image) != CAIRO_FORMAT_RGB24) {
    DrawText(cr, font, dpi, utf8, x, y, bgr);
    return;
  }
  cairo_scaled_font_t* scaled = ScaledFontFor(font, dpi);
  detail::TextLayout* layout = detail::LayoutText(scaled, utf8);
  // Must run before maskUsable is read; where the mask cannot be used, DrawText takes over.
  if (layout) detail::EnsureMask(scaled, *layout);
  if (!layout || !layout->maskUsable) {
    DrawText(cr, font, dpi, utf8, x, y, bgr);
    return;
  }
  cairo_font_extents_t fe;
  cairo_scaled_font_extents(scaled, &fe);
  // The same rounding as in DrawText, so both paths put the text on the same row.
  const int32_t baseline = y + static_cast<int32_t>(std::round(fe.ascent));
  // CompositeMask works on the image outside cairo's drawing calls, hence the flush before it and
  // the mark_dirty after.
  cairo_surface_flush(image);
  detail::CompositeMask(layout->mask, image, x, baseline, bgr);
  cairo_surface_mark_dirty(image);
}

void ShutdownTextRenderer() {
  // The order matters: the cached fonts must be released before cairo resets its static data and
  // fontconfig shuts down. Pointers from ScaledFontFor are invalid from here on; a later call
  // resolves its font afresh.
  Cache().Clear();
  cairo_debug_reset_static_data();
  FcFini();
}

std::string ToUtf8(const std::u16string& text) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    uint32_t c = text[i];
    if (c >= 0xD800 && c <= 0xDBFF) {
      if (i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF) {
        // Each half carries 10 bits: D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 = U+1F600. The
        // extra increment skips the low half.
        c = 0x10000 + ((c - 0xD800) << 10) + (text[i + 1] - 0xDC00);
        ++i;
      } else {
        c = 0xFFFD;
      }
    } else if (c >= 0xDC00 && c <= 0xDFFF) {
      c = 0xFFFD;
    } else if (c == 0) {
      c = 0xFFFD;  // cairo's text calls end at a NUL
    }
    if (c < 0x80) {
      out += static_cast<char>(c);
    } else if (c < 0x800) {
      // The lead byte tells the length and each following byte carries 6 bits: U+00E9 becomes C3
      // A9.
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
  return out;
}

std::u16string ToUtf16(const std::string& utf8) {
  std::u16string out;
  out.reserve(utf8.size());
  size_t i = 0;
  while (i < utf8.size()) {
    unsigned char b = static_cast<unsigned char>(utf8[i]);
    uint32_t c;
    size_t extra;
    // The lead byte gives the number of continuation bytes and the top bits of the code point. A
    // stray continuation byte, or F8 and above, matches no form and is replaced.
    if (b < 0x80) { c = b; extra = 0; }
    else if ((b & 0xE0) == 0xC0) { c = b & 0x1Fu; extra = 1; }
    else if ((b & 0xF0) == 0xE0) { c = b & 0x0Fu; extra = 2; }
    else if ((b & 0xF8) == 0xF0) { c = b & 0x07u; extra = 3; }
    else { out += u'\uFFFD'; ++i; continue; }
    bool ok = true;
    for (size_t k = 1; k <= extra; ++k) {
      // The bounds check comes first, so a sequence cut off by the end of the string is rejected
      // without reading past it.
      if (i + k >= utf8.size() || (static_cast<unsigned char>(utf8[i + k]) & 0xC0) != 0x80) { ok = false; break; }
      c = (c << 6) | (static_cast<unsigned char>(utf8[i + k]) & 0x3Fu);
    }
    // Overlong forms, encoded surrogates and code points past U+10FFFF are no UTF-8 either.
    static constexpr uint32_t Smallest[] = {0, 0x80, 0x800, 0x10000};
    // Indexed by the count of continuation bytes: C0 80 decodes to 0, below the 0x80 that two
    // bytes must reach, and is refused.
    if (ok && (c < Smallest[extra] || (c >= 0xD800 && c <= 0xDFFF) || c > 0x10FFFF)) ok = false;
    // Skips the lead byte only, so valid text right after a broken sequence survives: E2 82 41
    // gives U+FFFD twice, then "A".
    if (!ok) { out += u'\uFFFD'; ++i; continue; }
    i += extra + 1;
    if (c >= 0x10000) {
      // The reverse of the pairing in ToUtf8: U+1F600 leaves 0xF600, which splits into 0x3D and
      // 0x200, giving D83D DE00.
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
