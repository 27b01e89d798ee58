// Text through Pango: shaped, bidirectional, with font fallback and line breaking; measured as it is drawn.
//
// Threads: every function here may be called on any number of user-interface threads at once. Each thread has its
// own fonts and its own cache of shaped texts (nothing of them is shared between threads), built on its first text
// and released when the thread ends. ShutdownTextRenderer releases the calling thread's caches;
// call it once, from the main thread, after every other thread that drew text has ended. Fontconfig's own state
// lives for the process.
#pragma once
#include <cairo.h>

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/core/RuntimeExport.h"
#include "platform/draw/Font.h"

namespace qm::platform {

// Pixels per em for a size in points at a screen density (rounded half to even, at least 1).
int32_t FontPixelSize(double points, int32_t dpi);

// UTF-16 to UTF-8; a lone surrogate becomes U+FFFD so that the text stack never sees invalid text.
QM_RUNTIME std::string ToUtf8(std::u16string_view text);
// The same into `out`, whose memory is reused.
void ToUtf8(std::u16string_view text, std::string& out);
// UTF-8 to UTF-16; each byte that is no part of UTF-8 (overlong forms, encoded surrogates and code points past
// U+10FFFF included) becomes U+FFFD.
QM_RUNTIME std::u16string ToUtf16(const std::string& utf8);

enum class TextAlign : uint8_t { Left, Center, Right };

// How a text is laid out. The default is the drawing surface's: each line of the text as one line, never wrapped.
struct TextStyle {
  // Lines wider than this many pixels break between words (within a word where one word is wider); -1: never.
  int32_t wrapWidth = -1;
  // With a wrap width: at most this many pixels of lines; the last line that fits ends in an ellipsis when text
  // is left out. -1: no limit.
  int32_t maxHeight = -1;
  // Where lines sit within the wrap width. A paragraph whose direction (from its text) differs from the base
  // direction swaps Left and Right, so that Left is where each paragraph starts under a left-to-right base.
  TextAlign align = TextAlign::Left;
  // The base direction is right to left (a right-to-left user interface): a paragraph without letters of either
  // direction ("12.03.2001") runs right to left, and Right is where each paragraph starts.
  bool rightToLeft = false;
  // The text is Pango markup (<b>, <i>, <span foreground=...>, ...). Markup that does not parse is shown as the
  // plain text it is, tags and all; it never fails a draw.
  bool markup = false;
  bool operator==(const TextStyle&) const = default;
};

struct TextMetrics {
  int32_t width = 0;   // the logical width of the widest line in whole pixels
  int32_t height = 0;  // the height of all lines in whole pixels; an empty text has the height of one line
  int32_t ascent = 0;  // the first line's baseline below the top, whole pixels
  int32_t lines = 1;   // lines laid out (after wrapping and any limit of height)
  bool cut = false;    // text was left out for the height limit
};

TextMetrics MeasureText(const Font& font, int32_t dpi, std::string_view utf8, const TextStyle& style = {});
// MeasureText of UTF-16 text. Measuring the text that the last call on this thread measured or drew, in the same
// font and style, costs no conversion and no lookup.
TextMetrics MeasureText(const Font& font, int32_t dpi, std::u16string_view text, const TextStyle& style = {});
// Draws text with its top-left corner at (x, y) pixels (rounded to whole pixels) in a plain 0x00BBGGRR colour,
// with underline and strikethrough as the font says, through the context's clip and transformation.
void DrawText(cairo_t* cr, const Font& font, int32_t dpi, std::string_view utf8, double x, double y, uint32_t bgr,
              const TextStyle& style = {});
// DrawText on a cairo context whose target is an RGB24 image, without clip or transformation (a drawing surface's
// own context): the same pixels, composited from the cached picture of the text. Allocates nothing once the text
// is cached.
void DrawTextOnImage(cairo_t* cr, const Font& font, int32_t dpi, std::u16string_view text, int32_t x, int32_t y,
                     uint32_t bgr, const TextStyle& style = {});
void DrawTextOnImage(cairo_t* cr, const Font& font, int32_t dpi, std::string_view utf8, int32_t x, int32_t y,
                     uint32_t bgr, const TextStyle& style = {});

// Whether text parses as Pango markup (what a markup style shows formatted rather than plainly).
bool IsValidMarkup(std::string_view utf8);
// Plain text as markup that shows exactly it (&, <, >, ' and " escaped); bytes that are no part of UTF-8 become
// U+FFFD.
std::string EscapeMarkup(std::string_view utf8);
// The text markup shows, its tags taken off and its entities read; text that is not markup is its own text.
std::string MarkupPlainText(std::string_view utf8);

// Releases the calling thread's fonts and shaped texts (at exit, so that leak checkers see nothing of ours).
void ShutdownTextRenderer();
// Fontconfig is shared with a toolkit of the host program (GTK, Qt), which still holds its caches at exit. The
// text stack never ends fontconfig itself (its background font sorting may hold fontconfig's caches at exit), so
// this only records the host's wish; the cached fonts still go when their thread ends.
QM_RUNTIME void ShareFontconfigWithHost();

}  // namespace qm::platform
