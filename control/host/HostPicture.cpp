// Pictures of a headless form's placed controls: their size, their pixels and PNG files.
#include <cairo.h>

#include "control/host/HostObjects.h"
#include "platform/core/Error.h"
#include "platform/core/SafeReplace.h"
#include "platform/draw/CairoPtr.h"
#include "platform/draw/Compositor.h"

namespace qm::control::host {

namespace {

// One pixel of a cairo image (0x00RRGGBB in memory order) as a control colour, 0x00BBGGRR.
uint32_t ControlColor(uint32_t pixel) { return ((pixel & 0xFF) << 16) | (pixel & 0xFF00) | ((pixel >> 16) & 0xFF); }

}  // namespace

template <class Use>
api::HRESULT FormObject::Picture(api::IUnknown* control, Use use) {
  Placed* p = Find(control);
  if (!p) return api::E_INVALIDARG;
  const platform::HWND window = p->site->hWnd();
  // Painting runs the control's code, which may fail like any call into it.
  platform::CairoSurfacePtr image;
  api::HRESULT status = Guarded([&] { image.reset(platform::SnapshotWindow(window)); });
  if (api::Failed(status)) return status;
  cairo_surface_flush(image.get());
  use(image.get());
  return api::S_OK;
}

api::HRESULT FormObject::GetPictureSize(api::IUnknown* control, int32_t* width, int32_t* height) {
  if (!width || !height) return api::E_POINTER;
  return Picture(control, [&](cairo_surface_t* image) {
    *width = cairo_image_surface_get_width(image);
    *height = cairo_image_surface_get_height(image);
  });
}

api::HRESULT FormObject::GetPicture(api::IUnknown* control, int32_t width, int32_t height, uint32_t* pixels) {
  if (!pixels) return api::E_POINTER;
  bool sized = false;
  api::HRESULT status = Picture(control, [&](cairo_surface_t* image) {
    // The caller's buffer is taken to hold width * height values, so another size writes nothing
    // and ends in E_INVALIDARG.
    sized = cairo_image_surface_get_width(image) == width && cairo_image_surface_get_height(image) == height;
    if (!sized) return;
    const unsigned char* data = cairo_image_surface_get_data(image);
    const int stride = cairo_image_surface_get_stride(image);
    for (int32_t y = 0; y < height; ++y) {
      // Rows are stride bytes apart in the image but packed in the output, so the two offsets are
      // worked out separately.
      const auto* row = reinterpret_cast<const uint32_t*>(data + static_cast<ptrdiff_t>(y) * stride);
      for (int32_t x = 0; x < width; ++x) pixels[static_cast<ptrdiff_t>(y) * width + x] = ControlColor(row[x]);
    }
  });
  if (api::Failed(status)) return status;
  return sized ? api::S_OK : api::E_INVALIDARG;
}

// Encoded straight from the control's pictures, band by band, and written whole or not at all.
api::HRESULT FormObject::SavePicture(api::IUnknown* control, const char* path) {
  if (!path) return api::E_POINTER;
  Placed* p = Find(control);
  if (!p) return api::E_INVALIDARG;
  std::string png;
  const platform::HWND window = p->site->hWnd();
  // Painting runs the control's code, which may fail like any call into it.
  api::HRESULT status = Guarded([&] { png = platform::EncodeWindowPng(window); });
  if (api::Failed(status)) return status;
  try {
    platform::SafeReplaceFile(path, png);
  } catch (const Error&) {
    return api::E_FAIL;
  }
  return api::S_OK;
}

}  // namespace qm::control::host
