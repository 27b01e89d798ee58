// Painting what changed of a top-level window into the picture its native window keeps.
#include "platform/backend/desktop/KeptImage.h"

#include "platform/draw/Compositor.h"
#include "platform/draw/ImageMemory.h"

namespace qm::platform {

// Reuses or replaces the kept picture, then whitens each dirty rectangle and paints the window
// tree over it, one rectangle at a time.
PaintedArea PaintKeptImage(HWND topLevel, CairoSurfacePtr& kept, int32_t width, int32_t height, const DirtyArea& area) {
  PaintedArea painted;
  cairo_surface_t* image = kept.get();
  painted.fresh = !image || cairo_image_surface_get_width(image) != width ||
                  cairo_image_surface_get_height(image) != height;
  if (painted.fresh) {
    kept = CreateImage(CAIRO_FORMAT_RGB24, width, height);
    image = kept.get();
  }
  painted.image = image;
  // A new image holds no earlier frame, so `area` is ignored; with a reused one, an area wholly
  // outside the window paints nothing.
  painted.rects = painted.fresh ? std::vector<RECT>{RECT{0, 0, width, height}} : area.Within(width, height);
  const CairoSurfacePtr held(cairo_surface_reference(image));
  for (const RECT& r : painted.rects) {
    {
      // The inner scope ends this context before the tree draws on the same surface.
      const CairoPtr cr(cairo_create(held.get()));
      cairo_rectangle(cr.get(), r.left, r.top, r.Width(), r.Height());
      cairo_set_source_rgb(cr.get(), 1, 1, 1);
      cairo_fill(cr.get());
    }
    PaintWindowTree(topLevel, held.get(), POINT{0, 0}, r);
  }
  // Completes pending drawing before the pixels may be read directly.
  cairo_surface_flush(held.get());
  return painted;
}

}  // namespace qm::platform
