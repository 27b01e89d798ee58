// Device contexts: a cairo image with an origin and clip in pixels, a text colour and a font, behind an HDC.
#pragma once
#include <cairo.h>

#include "platform/core/Types.h"
#include "platform/draw/CairoPtr.h"
#include "platform/draw/Color.h"
#include "platform/draw/Font.h"

namespace qm::platform {

struct DeviceContext {
  cairo_surface_t* image = nullptr;  // an image surface (CAIRO_FORMAT_RGB24 or ARGB32)
  POINT origin;                      // where the DC's (0, 0) lies in the image, pixels
  RECT clip;                         // in image pixels; nothing outside it is touched
  uint32_t textColor = 0x000000;     // plain 0x00BBGGRR
  FontPtr font;                      // may be null: the run time's default font
  int32_t dpi = 96;
};

// Registers a DC and returns its handle; the DC must outlive the handle (ReleaseDC).
HDC RegisterDC(DeviceContext* dc);
void ReleaseDC(HDC hdc);
DeviceContext* GetDC(HDC hdc);  // nullptr for an unknown handle

// Pixel access within a DC's clip, in DC coordinates; callers flush and mark the image dirty around them.
void FillPixels(DeviceContext& dc, int32_t left, int32_t top, int32_t right, int32_t bottom, uint32_t bgr);

}  // namespace qm::platform

namespace qm::platform {
// A cairo context on the DC's image, clipped to its clip and translated to its origin, owned by the pointer.
CairoPtr CreateCairo(const DeviceContext& dc);
}  // namespace qm::platform
