// Painting window trees into images and writing them as PNG.
#include "platform/draw/Compositor.h"

#include <algorithm>

#include "platform/core/Error.h"
#include "platform/core/SafeReplace.h"
#include "platform/core/Screen.h"
#include "platform/core/Window.h"
#include "platform/draw/DeviceContext.h"
#include "platform/draw/ImageMemory.h"
#include "platform/draw/PngEncoder.h"

namespace qm::platform {
namespace {

// Paints a window tree from the top down. PaintClipped sends a window WM_PAINT with a temporary
// device context, then recurses into the visible children with the clip narrowed to the window's
// client area, so children paint over their parent. PaintWindowTree starts this with the whole
// image as the clip, between the flush and mark-dirty calls that cairo needs around direct pixel
// writes. The snapshot functions create the image first and hand it to the caller.
void PaintClipped(HWND hwnd, cairo_surface_t* image, POINT at, RECT clip) {
  RECT r;
  GetWindowRect(hwnd, &r);
  RECT own{at.x, at.y, at.x + r.Width(), at.y + r.Height()};
  RECT c{std::max(own.left, clip.left), std::max(own.top, clip.top), std::min(own.right, clip.right),
         std::min(own.bottom, clip.bottom)};
  // With nothing of the window inside the clip, its children cannot show either, so the whole
  // branch is skipped.
  if (c.left >= c.right || c.top >= c.bottom) return;
  DeviceContext dc;
  dc.image = image;
  dc.origin = at;
  dc.clip = c;
  dc.dpi = GetScreen().dpi;
  // The table holds a pointer to this local, so the handle has to be released before the function
  // returns.
  HDC hdc = RegisterDC(&dc);
  SendMessageA(hwnd, WM_PAINT, static_cast<WPARAM>(hdc), 0);
  ReleaseDC(hdc);
  if (!IsWindow(hwnd)) return;
  int32_t border = GetWindowBorder(hwnd);
  RECT client{std::max(c.left, own.left + border), std::max(c.top, own.top + border),
              std::min(c.right, own.right - border), std::min(c.bottom, own.bottom - border)};
  for (HWND child : GetChildren(hwnd)) {
    if (!IsWindow(child) || !(GetWindowLongA(child, GWL_STYLE) & WS_VISIBLE)) continue;
    RECT cr;
    GetWindowRect(child, &cr);
    // The child's offset from its parent carries over to the image: a parent at 100 painted at 0
    // puts a child at 130 at 30.
    POINT childAt{at.x + (cr.left - r.left), at.y + (cr.top - r.top)};
    PaintClipped(child, image, childAt, client);
  }
}

void Fill(cairo_surface_t* image, uint32_t bgr) {
  const CairoPtr cr(cairo_create(image));
  cairo_set_source_rgb(cr.get(), (bgr & 0xFF) / 255.0, ((bgr >> 8) & 0xFF) / 255.0, ((bgr >> 16) & 0xFF) / 255.0);
  cairo_paint(cr.get());
}

// A new image in one colour, given up to the caller.
cairo_surface_t* NewImage(int32_t w, int32_t h, uint32_t bgr) {
  CairoSurfacePtr image = CreateImage(CAIRO_FORMAT_RGB24, std::max(1, w), std::max(1, h));
  Fill(image.get(), bgr);
  return image.release();
}

}  // namespace

void PaintWindowTree(HWND hwnd, cairo_surface_t* image, POINT at) {
  PaintWindowTree(hwnd, image, at,
                  RECT{0, 0, cairo_image_surface_get_width(image), cairo_image_surface_get_height(image)});
}

void PaintWindowTree(HWND hwnd, cairo_surface_t* image, POINT at, const RECT& clip) {
  const RECT whole{0, 0, cairo_image_surface_get_width(image), cairo_image_surface_get_height(image)};
  const RECT within{std::max(clip.left, whole.left), std::max(clip.top, whole.top), std::min(clip.right, whole.right),
                    std::min(clip.bottom, whole.bottom)};
  cairo_surface_flush(image);
  PaintClipped(hwnd, image, at, within);
  cairo_surface_mark_dirty(image);
}

cairo_surface_t* SnapshotWindow(HWND hwnd) {
  RECT r;
  GetWindowRect(hwnd, &r);
  cairo_surface_t* image = NewImage(r.Width(), r.Height(), 0xFFFFFF);
  PaintWindowTree(hwnd, image, POINT{0, 0});
  return image;
}

cairo_surface_t* SnapshotScreen() {
  const ScreenMetrics& s = GetScreen();
  cairo_surface_t* image = NewImage(s.widthPixels, s.heightPixels, DesktopColor);
  for (HWND top : GetTopLevelWindows()) {
    // Checked here because PaintClipped tests only children for visibility, not the window it is
    // given.
    if (!IsWindowVisible(top)) continue;
    RECT r;
    GetWindowRect(top, &r);
    PaintWindowTree(top, image, POINT{r.left, r.top});
  }
  return image;
}

std::string EncodePng(cairo_surface_t* image) {
  PngEncoder encoder(cairo_image_surface_get_width(image), cairo_image_surface_get_height(image));
  encoder.AddRows(image, cairo_image_surface_get_height(image));
  return encoder.Finish();
}

namespace {

// Encodes a picture of width x height pixels painted band by band: `paint` paints the rows from `top` on into the
// band's image (whose first row is that row), in its back colour first. About a mebibyte of band at a time, so
// that the picture is never held whole beside the windows' own.
template <class Paint>
std::string EncodeInBands(int32_t width, int32_t height, uint32_t back, Paint paint) {
  width = std::max(1, width);
  height = std::max(1, height);
  constexpr int32_t BandPixels = int32_t{1} << 18;
  const int32_t bandRows = std::clamp<int32_t>(BandPixels / width, 1, height);
  const CairoSurfacePtr band(NewImage(width, bandRows, back));
  PngEncoder encoder(width, height);
  for (int32_t top = 0; top < height; top += bandRows) {
    if (top > 0) Fill(band.get(), back);
    paint(band.get(), top);
    encoder.AddRows(band.get(), std::min(bandRows, height - top));
  }
  return encoder.Finish();
}

}  // namespace

std::string EncodeWindowPng(HWND hwnd) {
  RECT r;
  GetWindowRect(hwnd, &r);
  return EncodeInBands(r.Width(), r.Height(), 0xFFFFFF, [&](cairo_surface_t* band, int32_t top) {
    PaintWindowTree(hwnd, band, POINT{0, -top});
  });
}

std::string EncodeScreenPng() {
  const ScreenMetrics& s = GetScreen();
  return EncodeInBands(s.widthPixels, s.heightPixels, DesktopColor, [](cairo_surface_t* band, int32_t top) {
    for (HWND window : GetTopLevelWindows()) {
      if (!IsWindowVisible(window)) continue;
      RECT r;
      GetWindowRect(window, &r);
      PaintWindowTree(window, band, POINT{r.left, r.top - top});
    }
  });
}

void WritePng(cairo_surface_t* image, const std::string& path) {
  // Whole or not at all: the picture is encoded first, then replaces the old file in one rename.
  SafeReplaceFile(path, EncodePng(image));
}

}  // namespace qm::platform
