// Owning pointers for cairo's objects: the object is destroyed however the scope that holds it ends.
#pragma once
#include <cairo.h>

#include <memory>

namespace qm::platform {

struct CairoDestroy {
  void operator()(cairo_t* cr) const { cairo_destroy(cr); }
  void operator()(cairo_surface_t* surface) const { cairo_surface_destroy(surface); }
  void operator()(cairo_pattern_t* pattern) const { cairo_pattern_destroy(pattern); }
  void operator()(cairo_font_options_t* options) const { cairo_font_options_destroy(options); }
};

using CairoPtr = std::unique_ptr<cairo_t, CairoDestroy>;
using CairoSurfacePtr = std::unique_ptr<cairo_surface_t, CairoDestroy>;
using CairoPatternPtr = std::unique_ptr<cairo_pattern_t, CairoDestroy>;
using CairoFontOptionsPtr = std::unique_ptr<cairo_font_options_t, CairoDestroy>;

}  // namespace qm::platform
