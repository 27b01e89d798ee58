// The about box's background picture: a soft band with a small calendar, drawn in code.
#pragma once
#include <cairo.h>

#include <cstdint>

#include "platform/draw/CairoPtr.h"

namespace qm::about {

inline constexpr int32_t AboutPictureWidth = 344;  // pixels
inline constexpr int32_t AboutPictureHeight = 250;

// A new 24-bit image of the picture; the caller destroys it.
platform::CairoSurfacePtr CreateAboutPicture();

}  // namespace qm::about
