// Pixel memory for pictures: large images live in pages of their own, outside the malloc heap.
#pragma once

#include <cairo.h>

#include <cstdint>

namespace qm::platform {

// A cairo image of the given format and size. Pictures of a control's size are large blocks whose sizes change
// with every resize; kept in the malloc heap they leave holes between smaller blocks that the next, larger picture
// cannot reuse, so the heap grows with use. Images of at least LargeImageBytes are given their own mapped pages,
// returned to the system when the surface is destroyed; smaller ones come from cairo as usual. Returns a surface
// in cairo's error state when there is no memory, as cairo_image_surface_create does.
cairo_surface_t* CreateImage(cairo_format_t format, int32_t width, int32_t height);

inline constexpr int64_t LargeImageBytes = 64 * 1024;

}  // namespace qm::platform
