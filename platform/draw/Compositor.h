// Paints windows into images: each shown window gets WM_PAINT with a DC at its place, parents before children.
#pragma once
#include <cairo.h>

#include <string>

#include "platform/core/RuntimeExport.h"
#include "platform/core/Types.h"

namespace qm::platform {

// Paints a window and its shown descendants into `image`, with the window's outer top-left at `at`.
void PaintWindowTree(HWND hwnd, cairo_surface_t* image, POINT at);
// The same within `clip` (image pixels) only: windows outside it get no WM_PAINT, pixels outside it stay.
QM_RUNTIME void PaintWindowTree(HWND hwnd, cairo_surface_t* image, POINT at, const RECT& clip);
// A new image of a top-level window as it shows; the caller destroys it.
cairo_surface_t* SnapshotWindow(HWND hwnd);
// A new image of the whole screen: the desktop colour under every shown top-level window in z-order.
cairo_surface_t* SnapshotScreen();
// An image's PNG file as bytes; throws qm::Error (57) when it cannot be encoded, 7 without memory.
std::string EncodePng(cairo_surface_t* image);
// The PNG of a top-level window as SnapshotWindow pictures it, or of the whole screen as SnapshotScreen does,
// painted and encoded a band of rows at a time: no second copy of the windows' pictures is made.
std::string EncodeWindowPng(HWND hwnd);
std::string EncodeScreenPng();
// Writes an image as a PNG file through SafeReplaceFile; throws qm::Error naming the file when it cannot.
void WritePng(cairo_surface_t* image, const std::string& path);

constexpr uint32_t DesktopColor = 0x808000;  // teal, 0x00BBGGRR

}  // namespace qm::platform
