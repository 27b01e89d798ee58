// Text through fontconfig and cairo: fonts resolved and scaled once per face, pixel size and style, texts shaped once.
#pragma once
#include <cairo.h>

#include <cstdint>
#include <string>

#include "platform/draw/Font.h"

namespace qm::platform {

// Pixels per em for a size in points at a screen density (rounded half to even, at least 1).
int32_t FontPixelSize(double points, int32_t dpi);

// UTF-16 to UTF-8; a lone surrogate becomes U+FFFD so that cairo never sees invalid text.
std::string ToUtf8(const std::u16string& text);
// UTF-8 to UTF-16; each byte that is no part of UTF-8 (overlong forms, encoded surrogates and code points past
// U+10FFFF included) becomes U+FFFD.
std::u16string ToUtf16(const std::string& utf8);

struct TextMetrics {
  int32_t width = 0;   // advance in whole pixels
  int32_t height = 0;  // line height (ascent + descent) in whole pixels
  double ascent = 0;   // pixels
};

// The scaled font for a font object at a density; owned by the cache, valid until ShutdownTextRenderer.
cairo_scaled_font_t* ScaledFontFor(const Font& font, int32_t dpi);
TextMetrics MeasureText(const Font& font, int32_t dpi, const std::string& utf8);
// Draws text with its top-left corner at (x, y) pixels, in a plain 0x00BBGGRR colour, with underline
// and strikethrough as the font says.
void DrawText(cairo_t* cr, const Font& font, int32_t dpi, const std::string& utf8, double x, double y, uint32_t bgr);
// DrawText on a cairo context whose target is an RGB24 image, without clip or transformation (a drawing surface's
// own context): the same pixels, composited from the cached shape of the text without cairo's drawing machinery
// where that gives exactly cairo's result.
void DrawTextOnImage(cairo_t* cr, const Font& font, int32_t dpi, const std::string& utf8, int32_t x, int32_t y,
                     uint32_t bgr);
// Releases the cached fonts and fontconfig's caches (at exit, so that leak checkers see nothing of ours).
void ShutdownTextRenderer();

}  // namespace qm::platform
