// A native window's picture kept between frames: a present paints only what changed into it and copies only that.
#pragma once
#include <cstdint>
#include <vector>

#include "platform/backend/desktop/DirtyArea.h"
#include "platform/core/Types.h"
#include "platform/draw/CairoPtr.h"

namespace qm::platform {

struct PaintedArea {
  std::vector<RECT> rects;  // what was painted anew, in the window's own pixels
  bool fresh = false;       // the image was made anew (first present, new size) and painted whole
  // The image painted, to compare with the one the native window keeps once painting is over: a paint handler
  // may have destroyed the native window, and the reference to `kept` with it. Not owned.
  const cairo_surface_t* image = nullptr;
};

// Paints the places of `area` of the window tree of `topLevel` into `kept`, a width x height RGB24 image made anew
// (and painted whole) when it is missing or of another size. The tree paints into an image held here, so a paint
// handler that destroys windows, the native one among them, ends no image in use; `kept` is not touched once
// painting starts.
PaintedArea PaintKeptImage(HWND topLevel, CairoSurfacePtr& kept, int32_t width, int32_t height, const DirtyArea& area);

}  // namespace qm::platform
