// The table of device-context handles and clipped pixel fills.
#include "platform/draw/DeviceContext.h"

#include <pixman.h>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <cwchar>
#include <unordered_map>

#include "platform/core/Assert.h"

namespace qm::platform {
namespace {
// From this many pixels on a fill goes to the raster library.
constexpr int64_t LargeFillPixels = 16384;
// From this many pixels on a row is filled by the C library's vectorised fill of 32-bit units.
constexpr int64_t WideRowPixels = 8;

// `count` pixels from `row` on. wchar_t is a 32-bit unit here, and wmemset fills it with the processor's widest
// stores: a row of a cell costs a few instructions instead of one store per pixel or four.
void FillRow(uint32_t* row, int64_t count, uint32_t pixel) {
  static_assert(sizeof(wchar_t) == sizeof(uint32_t));
  if (count >= WideRowPixels) {
    wchar_t unit;
    std::memcpy(&unit, &pixel, sizeof unit);
    std::wmemset(reinterpret_cast<wchar_t*>(row), unit, static_cast<size_t>(count));
  } else {
    std::fill_n(row, count, pixel);
  }
}

// Maps handles to device contexts and fills rectangles in their images. The table stores bare
// pointers and is per thread, so a handle resolves only on the thread that registered it, although
// the counter is shared. FillPixels writes image memory directly, while CreateCairo gives a cairo
// context with the same clip and origin.
std::unordered_map<HDC, DeviceContext*>& Table() {
  thread_local std::unordered_map<HDC, DeviceContext*> table;
  return table;
}
}  // namespace

HDC RegisterDC(DeviceContext* dc) {
  static std::atomic<uint32_t> next{0x1000};
  HDC h = next.fetch_add(1);
  Table()[h] = dc;
  return h;
}

void ReleaseDC(HDC hdc) { Table().erase(hdc); }

DeviceContext* GetDC(HDC hdc) {
  auto it = Table().find(hdc);
  return it == Table().end() ? nullptr : it->second;
}

void FillPixels(DeviceContext& dc, int32_t left, int32_t top, int32_t right, int32_t bottom, uint32_t bgr) {
  QM_ASSERT(dc.image != nullptr, "a device context painted on without a picture");
  int64_t l = std::max<int64_t>(int64_t{left} + dc.origin.x, dc.clip.left);
  int64_t t = std::max<int64_t>(int64_t{top} + dc.origin.y, dc.clip.top);
  int64_t r = std::min<int64_t>(int64_t{right} + dc.origin.x, dc.clip.right);
  int64_t b = std::min<int64_t>(int64_t{bottom} + dc.origin.y, dc.clip.bottom);
  l = std::max<int64_t>(l, 0);
  t = std::max<int64_t>(t, 0);
  r = std::min<int64_t>(r, cairo_image_surface_get_width(dc.image));
  b = std::min<int64_t>(b, cairo_image_surface_get_height(dc.image));
  if (l >= r || t >= b) return;
  auto* data = reinterpret_cast<uint32_t*>(cairo_image_surface_get_data(dc.image));
  const int stride = cairo_image_surface_get_stride(dc.image);
  const uint32_t pixel = PixelOf(bgr);
  // The raster library's own fill (cairo's, vectorised) does the large areas, a picture's background; a cell, a
  // line or a box's edge is filled by the loop, which costs less than the library's way to its fill for so few
  // pixels (a repaint makes some three hundred such fills). The loop also does a picture the library cannot fill.
  if ((r - l) * (b - t) >= LargeFillPixels &&
      pixman_fill(data, stride / 4, 32, static_cast<int>(l), static_cast<int>(t), static_cast<int>(r - l),
                  static_cast<int>(b - t), pixel))
    return;
  for (int64_t y = t; y < b; ++y) FillRow(data + y * (stride / 4) + l, r - l, pixel);
}

}  // namespace qm::platform

namespace qm::platform {
CairoPtr CreateCairo(const DeviceContext& dc) {
  QM_ASSERT(dc.image != nullptr, "a device context painted on without a picture");
  CairoPtr cr(cairo_create(dc.image));
  cairo_rectangle(cr.get(), dc.clip.left, dc.clip.top, dc.clip.Width(), dc.clip.Height());
  cairo_clip(cr.get());
  cairo_translate(cr.get(), dc.origin.x, dc.origin.y);
  return cr;
}
}  // namespace qm::platform
