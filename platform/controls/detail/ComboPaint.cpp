// Painting pieces of the combo box: filled rectangles, text cells and the drop button's arrow.
#include "platform/controls/detail/ComboPaint.h"

#include <cairo.h>

#include "platform/core/Screen.h"
#include "platform/draw/TextRenderer.h"

namespace qm::platform::detail {

// The right and bottom edges are exclusive, and an empty or inverted rectangle paints nothing. The
// pixels are written past cairo, so its pending drawing is flushed first and the surface marked
// dirty afterwards; otherwise cairo could work from stale contents.
void FillRect(DeviceContext& dc, const RECT& rect, uint32_t bgr) {
  if (rect.right <= rect.left || rect.bottom <= rect.top) return;
  cairo_surface_flush(dc.image);
  FillPixels(dc, rect.left, rect.top, rect.right, rect.bottom, bgr);
  cairo_surface_mark_dirty(dc.image);
}

void PaintTextCell(DeviceContext& dc, const Font& font, const std::u16string& text, const RECT& cell, uint32_t back,
                   uint32_t fore) {
  FillRect(dc, cell, back);
  // The background is already painted, so an empty text still clears the cell.
  if (text.empty() || cell.right <= cell.left || cell.bottom <= cell.top) return;
  const int32_t dpi = GetScreen().dpi;
  const std::string utf8 = ToUtf8(text);
  const TextMetrics m = MeasureText(font, dpi, utf8);
  const CairoPtr cr = CreateCairo(dc);
  cairo_rectangle(cr.get(), cell.left, cell.top, cell.Width(), cell.Height());
  cairo_clip(cr.get());
  // Text taller than the cell gets a negative offset, and the clip cuts it at both top and bottom.
  DrawText(cr.get(), font, dpi, utf8, cell.left + 2, cell.top + (cell.Height() - m.height) / 2, fore);
}

namespace {
// Seven pixels wide at the base, one at the tip: four rows, the tip down or up.
void PaintTriangle(DeviceContext& dc, const RECT& rect, uint32_t bgr, bool tipDown) {
  constexpr int32_t Rows = 4;
  // The base is 2 * 4 - 1 = 7 pixels; in a 16 by 16 button the triangle starts 4 pixels in and 6
  // down.
  const int32_t left = rect.left + (rect.Width() - (2 * Rows - 1)) / 2;
  const int32_t top = rect.top + (rect.Height() - Rows) / 2;
  cairo_surface_flush(dc.image);
  for (int32_t row = 0; row < Rows; ++row) {
    // With the tip down, the insets 0 to 3 give rows 7, 5, 3 and 1 pixels wide; with the tip up,
    // the same rows come in reverse.
    const int32_t inset = tipDown ? row : Rows - 1 - row;
    FillPixels(dc, left + inset, top + row, left + 2 * Rows - 1 - inset, top + row + 1, bgr);
  }
  cairo_surface_mark_dirty(dc.image);
}
}  // namespace

void PaintDropArrow(DeviceContext& dc, const RECT& rect, uint32_t bgr) { PaintTriangle(dc, rect, bgr, true); }

void PaintUpArrow(DeviceContext& dc, const RECT& rect, uint32_t bgr) { PaintTriangle(dc, rect, bgr, false); }

}  // namespace qm::platform::detail
