// Pixel memory for pictures: large images live in pages of their own, outside the malloc heap.
#pragma once

#include <cairo.h>

#include <cstdint>

#include "platform/core/RuntimeExport.h"
#include "platform/draw/CairoPtr.h"

namespace qm::platform {

inline constexpr int64_t LargeImageBytes = 64 * 1024;

// A cairo image of the given format and size. Pictures of a control's size are large blocks whose sizes change
// with every resize; kept in the malloc heap they leave holes between smaller blocks that the next, larger picture
// cannot reuse, so the heap grows with use. Images of at least LargeImageBytes are given their own mapped pages,
// kept for the next pictures (8 MiB of them at the most) or returned to the system when the surface is destroyed;
// their pixels are left as they were, for the caller to paint. Smaller images come from cairo as usual, cleared.
// Returns a surface in cairo's error state when there is no memory, as cairo_image_surface_create does.
QM_RUNTIME CairoSurfacePtr CreateImage(cairo_format_t format, int32_t width, int32_t height);

// Resizes an image made by CreateImage in its own pages, without a second copy of it: the pixels where the two
// sizes overlap stay where they are in the picture, the rest become `fill` (a 32-bit pixel as the format stores
// it). `image` is given up (left empty) and the new surface returned; only when cairo then has no memory for the
// surface's own record is that a surface in cairo's error state, the picture lost. Returns nullptr, with `image`
// untouched,
// when the image has no pages of its own or another reference, the new size is below LargeImageBytes, or the
// pages cannot grow; the caller then makes a new image and copies.
CairoSurfacePtr ResizeImageInPlace(CairoSurfacePtr& image, int32_t width, int32_t height, uint32_t fill);

}  // namespace qm::platform
