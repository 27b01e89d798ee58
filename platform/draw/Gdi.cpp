// 3-D edges, focus rectangles and centred text on device contexts.
#include "platform/draw/Gdi.h"

#include <algorithm>

#include "platform/core/Screen.h"
#include "platform/draw/DeviceContext.h"
#include "platform/draw/TextRenderer.h"

namespace qm::platform {
namespace {

// One ring of an edge: top and left in one colour, bottom and right in the other.
void Ring(DeviceContext& dc, const RECT& r, uint32_t topLeft, uint32_t bottomRight, UINT flags) {
  // An empty rectangle draws nothing; DrawEdge's inner ring is empty when the outer one is two
  // pixels wide or high or less.
  if (r.right <= r.left || r.bottom <= r.top) return;
  if (flags & 0x2) FillPixels(dc, r.left, r.top, r.right, r.top + 1, topLeft);            // top
  if (flags & 0x1) FillPixels(dc, r.left, r.top, r.left + 1, r.bottom, topLeft);          // left
  // Bottom and right come after top and left, so with all four sides on, the top-right and
  // bottom-left corner pixels take the second colour.
  if (flags & 0x8) FillPixels(dc, r.left, r.bottom - 1, r.right, r.bottom, bottomRight);  // bottom
  if (flags & 0x4) FillPixels(dc, r.right - 1, r.top, r.right, r.bottom, bottomRight);    // right
}

}  // namespace

bool DrawEdge(HDC hdc, RECT* rect, UINT edge, UINT flags) {
  DeviceContext* dc = GetDC(hdc);
  if (!dc || !rect) return false;
  cairo_surface_flush(dc->image);
  const uint32_t light = ResolveColor(0x80000016), highlight = ResolveColor(SystemColor::Highlight3D);
  const uint32_t shadow = ResolveColor(SystemColor::ButtonShadow), dark = ResolveColor(0x80000015);
  RECT outer = *rect;
  RECT inner{outer.left + 1, outer.top + 1, outer.right - 1, outer.bottom - 1};
  // The edge bits choose each ring on its own: EDGE_RAISED (5 = 1 + 4) raises both, EDGE_SUNKEN
  // (10 = 2 + 8) sinks both. Where both bits of a ring are set, raised wins.
  if (edge & BDR_RAISEDOUTER) Ring(*dc, outer, light, dark, flags);
  else if (edge & BDR_SUNKENOUTER) Ring(*dc, outer, shadow, highlight, flags);
  if (edge & BDR_RAISEDINNER) Ring(*dc, inner, highlight, shadow, flags);
  else if (edge & BDR_SUNKENINNER) Ring(*dc, inner, dark, light, flags);
  cairo_surface_mark_dirty(dc->image);
  return true;
}

bool DrawFocusRect(HDC hdc, const RECT* rect) {
  DeviceContext* dc = GetDC(hdc);
  if (!dc || !rect || rect->right <= rect->left || rect->bottom <= rect->top) return false;
  // Cairo must finish pending drawing before the pixels are touched directly, and be told
  // afterwards that they changed.
  cairo_surface_flush(dc->image);
  unsigned char* data = cairo_image_surface_get_data(dc->image);
  int stride = cairo_image_surface_get_stride(dc->image);
  int w = cairo_image_surface_get_width(dc->image), h = cairo_image_surface_get_height(dc->image);
  auto invert = [&](int32_t x, int32_t y) {
    // The sum is 64-bit so that a far-off coordinate cannot overflow; the clip is compared after
    // the origin is added, so it is in surface pixels.
    int64_t ix = int64_t{x} + dc->origin.x, iy = int64_t{y} + dc->origin.y;
    if (ix < std::max(0, dc->clip.left) || iy < std::max(0, dc->clip.top) || ix >= std::min(w, dc->clip.right) ||
        iy >= std::min(h, dc->clip.bottom))
      return;
    // The mask leaves the top byte alone, and a second inversion restores the colour.
    auto* p = reinterpret_cast<uint32_t*>(data + iy * stride) + ix;
    *p ^= 0x00FFFFFFu;
  };
  for (int32_t x = rect->left; x < rect->right; x += 2) {
    invert(x, rect->top);
    // In a rectangle one pixel high both rows are the same, and inverting twice would cancel out.
    if (rect->bottom - 1 > rect->top) invert(x, rect->bottom - 1);
  }
  // The corners belong to the rows above, so the columns start two down and stop before the last
  // row: a 5 by 5 rectangle at 0,0 inverts x = 0, 2, 4 in rows 0 and 4, then y = 2 in columns 0
  // and 4.
  for (int32_t y = rect->top + 2; y < rect->bottom - 1; y += 2) {
    invert(rect->left, y);
    if (rect->right - 1 > rect->left) invert(rect->right - 1, y);
  }
  cairo_surface_mark_dirty(dc->image);
  return true;
}

int DrawTextA(HDC hdc, const std::string& text, int count, RECT* rect, UINT format) {
  DeviceContext* dc = GetDC(hdc);
  if (!dc || !rect) return 0;
  std::string s = count < 0 ? text : text.substr(0, static_cast<size_t>(std::max(0, count)));
  FontPtr font = dc->font ? dc->font : Font::Create();
  TextMetrics m = MeasureText(*font, dc->dpi, s);
  double x = rect->left;
  // Text 40 wide in a rectangle 100 wide starts 30 in; wider text starts left of the rectangle.
  if (format & DT_CENTER) x = rect->left + (rect->Width() - m.width) / 2;
  const CairoPtr cr(cairo_create(dc->image));
  // Only the context's clip bounds the text, not `rect`, and the origin is not added to it.
  cairo_rectangle(cr.get(), dc->clip.left, dc->clip.top, dc->clip.right - dc->clip.left,
                  dc->clip.bottom - dc->clip.top);
  cairo_clip(cr.get());
  DrawText(cr.get(), *font, dc->dpi, s, x + dc->origin.x, rect->top + dc->origin.y, dc->textColor);
  return m.height;
}

}  // namespace qm::platform
