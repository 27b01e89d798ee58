// The floor of writing a picture: a cairo image of the size asked, filled white and written by cairo's PNG writer.
//
//   peer_png WIDTH HEIGHT FILE.png
#include <cairo.h>

#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: peer_png WIDTH HEIGHT FILE.png\n");
    return 2;
  }
  cairo_surface_t* image = cairo_image_surface_create(CAIRO_FORMAT_RGB24, std::atoi(argv[1]), std::atoi(argv[2]));
  cairo_t* cr = cairo_create(image);
  cairo_set_source_rgb(cr, 1, 1, 1);
  cairo_paint(cr);
  cairo_destroy(cr);
  const cairo_status_t status = cairo_surface_write_to_png(image, argv[3]);
  cairo_surface_destroy(image);
  return status == CAIRO_STATUS_SUCCESS ? 0 : 1;
}
