// Pixel memory for pictures: mapped pages for large images, freed with the surface.
#include "platform/draw/ImageMemory.h"

#include <sys/mman.h>

#include <cstddef>

namespace qm::platform {
namespace {

struct Mapping {
  void* address;
  size_t bytes;
};

const cairo_user_data_key_t MappingKey{};

void Unmap(void* data) {
  auto* mapping = static_cast<Mapping*>(data);
  munmap(mapping->address, mapping->bytes);
  delete mapping;
}

}  // namespace

cairo_surface_t* CreateImage(cairo_format_t format, int32_t width, int32_t height) {
  const int stride = cairo_format_stride_for_width(format, width);
  const int64_t bytes = stride > 0 && height > 0 ? int64_t{stride} * height : 0;
  if (bytes < LargeImageBytes) return cairo_image_surface_create(format, width, height);
  void* address = mmap(nullptr, static_cast<size_t>(bytes), PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  // A surface in cairo's error state (an impossible size) when the pages cannot be had.
  if (address == MAP_FAILED) return cairo_image_surface_create(format, -1, -1);
  cairo_surface_t* image =
      cairo_image_surface_create_for_data(static_cast<unsigned char*>(address), format, width, height, stride);
  auto* mapping = new Mapping{address, static_cast<size_t>(bytes)};
  if (cairo_surface_status(image) == CAIRO_STATUS_SUCCESS &&
      cairo_surface_set_user_data(image, &MappingKey, mapping, Unmap) == CAIRO_STATUS_SUCCESS) {
    return image;
  }
  cairo_surface_destroy(image);
  Unmap(mapping);
  return cairo_image_surface_create(format, -1, -1);
}

}  // namespace qm::platform
