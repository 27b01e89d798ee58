// Pixel memory for pictures: mapped pages for large images, freed with the surface and resized in place.
#include "platform/draw/ImageMemory.h"

#include <sys/mman.h>

#include <algorithm>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <utility>
#include <vector>

namespace qm::platform {
namespace {

// The pages of one image. A mapping handed on to a resized surface is released first, so that destroying the
// old surface leaves the pages alone.
struct Mapping {
  void* address;
  size_t bytes;
  bool released = false;
};

const cairo_user_data_key_t MappingKey{};

// The pages of destroyed pictures, kept up to SparePagesBytes for the next pictures: pages already in memory
// spare a new picture the faults and zeroing of fresh ones, which cost more than painting it.
constexpr size_t SparePagesBytes = 8 * 1024 * 1024;

struct SparePages {
  std::mutex lock;
  std::vector<std::pair<void*, size_t>> pages;
  size_t bytes = 0;
};

// Never destroyed: pictures held by other static objects are destroyed at exit, after any static of ours.
SparePages& Spares() {
  static SparePages* spares = new SparePages;
  return *spares;
}

#if QM_IMAGE_HEAP
// The memory-checking builds: ordinary heap blocks, which the checkers guard and watch, and no spares kept,
// so that a use after the picture went is seen.
constexpr bool KeepSpares = false;
void* NewPages(size_t bytes) { return std::malloc(bytes); }
void FreePages(void* address, size_t) { std::free(address); }
// The pages at a new size, their contents kept up to the smaller size, perhaps at another address; null (and
// the old pages untouched) when they cannot be had.
void* ResizePages(void* address, size_t, size_t bytes) { return std::realloc(address, bytes); }
#else
constexpr bool KeepSpares = true;
void* NewPages(size_t bytes) {
  void* address = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  return address == MAP_FAILED ? nullptr : address;
}
void FreePages(void* address, size_t bytes) { munmap(address, bytes); }
void* ResizePages(void* address, size_t oldBytes, size_t bytes) {
  void* moved = mremap(address, oldBytes, bytes, MREMAP_MAYMOVE);
  return moved == MAP_FAILED ? nullptr : moved;
}
#endif

void GiveBack(void* address, size_t bytes) {
  if (!KeepSpares) {
    FreePages(address, bytes);
    return;
  }
  SparePages& spares = Spares();
  {
    std::lock_guard<std::mutex> hold(spares.lock);
    if (spares.bytes + bytes <= SparePagesBytes) {
      spares.pages.emplace_back(address, bytes);
      spares.bytes += bytes;
      return;
    }
  }
  FreePages(address, bytes);
}

// Spare pages nearest in size to `bytes`, or none.
std::pair<void*, size_t> TakeSpare(size_t bytes) {
  SparePages& spares = Spares();
  std::lock_guard<std::mutex> hold(spares.lock);
  if (spares.pages.empty()) return {nullptr, 0};
  auto distance = [bytes](const std::pair<void*, size_t>& p) {
    return p.second > bytes ? p.second - bytes : bytes - p.second;
  };
  auto nearest = std::min_element(spares.pages.begin(), spares.pages.end(),
                                  [&](const auto& a, const auto& b) { return distance(a) < distance(b); });
  const std::pair<void*, size_t> taken = *nearest;
  spares.pages.erase(nearest);
  spares.bytes -= taken.second;
  return taken;
}

// Pages for a picture of `bytes`: spare ones made to fit, or new ones; null when there are none to be had.
void* TakePages(size_t bytes) {
  const auto [spare, spareBytes] = TakeSpare(bytes);
  if (spare) {
    void* fitted = spareBytes == bytes ? spare : ResizePages(spare, spareBytes, bytes);
    if (fitted) return fitted;
    FreePages(spare, spareBytes);
  }
  return NewPages(bytes);
}

void Unmap(void* data) {
  auto* mapping = static_cast<Mapping*>(data);
  if (!mapping->released) GiveBack(mapping->address, mapping->bytes);
  delete mapping;
}

int64_t BytesOf(cairo_format_t format, int32_t width, int32_t height) {
  const int stride = cairo_format_stride_for_width(format, width);
  return stride > 0 && height > 0 ? int64_t{stride} * height : 0;
}

// A surface over `address`, which from then on owns the pages; in cairo's error state (and the pages freed)
// when that fails.
CairoSurfacePtr Wrap(void* address, size_t bytes, cairo_format_t format, int32_t width, int32_t height) {
  const int stride = cairo_format_stride_for_width(format, width);
  CairoSurfacePtr image(
      cairo_image_surface_create_for_data(static_cast<unsigned char*>(address), format, width, height, stride));
  auto* mapping = new Mapping{address, bytes};
  if (cairo_surface_status(image.get()) == CAIRO_STATUS_SUCCESS &&
      cairo_surface_set_user_data(image.get(), &MappingKey, mapping, Unmap) == CAIRO_STATUS_SUCCESS) {
    return image;
  }
  image.reset();
  Unmap(mapping);
  return CairoSurfacePtr(cairo_image_surface_create(format, -1, -1));  // an impossible size: cairo's error surface
}

// Moves the kept rows from the old stride to the new one, in the order that never overwrites a row not yet
// moved, and paints what lies outside the kept part in `fill`. `data` holds max(old, new) bytes.
void Relayout(unsigned char* data, int oldStride, int newStride, int32_t keptRows, size_t keptBytes, int32_t newWidth,
              int32_t newHeight, int32_t keptColumns, uint32_t fill) {
  if (newStride > oldStride) {
    for (int32_t row = keptRows - 1; row > 0; --row)
      std::memmove(data + int64_t{row} * newStride, data + int64_t{row} * oldStride, keptBytes);
  } else if (newStride < oldStride) {
    for (int32_t row = 1; row < keptRows; ++row)
      std::memmove(data + int64_t{row} * newStride, data + int64_t{row} * oldStride, keptBytes);
  }
  for (int32_t row = 0; row < newHeight; ++row) {
    auto* pixels = reinterpret_cast<uint32_t*>(data + int64_t{row} * newStride);
    std::fill(pixels + (row < keptRows ? keptColumns : 0), pixels + newWidth, fill);
  }
}

}  // namespace

CairoSurfacePtr CreateImage(cairo_format_t format, int32_t width, int32_t height) {
  const int64_t bytes = BytesOf(format, width, height);
  if (bytes < LargeImageBytes) return CairoSurfacePtr(cairo_image_surface_create(format, width, height));
  void* address = TakePages(static_cast<size_t>(bytes));
  if (!address) return CairoSurfacePtr(cairo_image_surface_create(format, -1, -1));
  return Wrap(address, static_cast<size_t>(bytes), format, width, height);
}

CairoSurfacePtr ResizeImageInPlace(CairoSurfacePtr& image, int32_t width, int32_t height, uint32_t fill) {
  auto* mapping = static_cast<Mapping*>(cairo_surface_get_user_data(image.get(), &MappingKey));
  const cairo_format_t format = cairo_image_surface_get_format(image.get());
  const int64_t newBytes = BytesOf(format, width, height);
  // Only an image nothing else holds can have its pages moved under it.
  if (!mapping || format != CAIRO_FORMAT_RGB24 || newBytes < LargeImageBytes ||
      cairo_surface_get_reference_count(image.get()) != 1)
    return nullptr;
  const int32_t oldWidth = cairo_image_surface_get_width(image.get());
  const int32_t oldHeight = cairo_image_surface_get_height(image.get());
  const int oldStride = cairo_image_surface_get_stride(image.get());
  const int newStride = cairo_format_stride_for_width(format, width);
  cairo_surface_flush(image.get());
  // The pages grow before rows move apart and shrink after rows move together.
  const size_t larger = std::max(mapping->bytes, static_cast<size_t>(newBytes));
  void* address = mapping->address;
  if (larger > mapping->bytes) {
    address = ResizePages(mapping->address, mapping->bytes, larger);
    if (!address) return nullptr;
  }
  mapping->released = true;  // the pages go on to the new surface
  image.reset();
  const int32_t keptRows = std::min(oldHeight, height), keptColumns = std::min(oldWidth, width);
  const size_t keptBytes = size_t{4} * static_cast<size_t>(keptColumns);
  Relayout(static_cast<unsigned char*>(address), oldStride, newStride, keptRows, keptBytes, width, height, keptColumns,
           fill);
  if (static_cast<size_t>(newBytes) < larger) {
    // Should shrinking fail, the tail stays and is freed with the rest.
    void* shrunk = ResizePages(address, larger, static_cast<size_t>(newBytes));
    if (!shrunk) return Wrap(address, larger, format, width, height);
    address = shrunk;
  }
  return Wrap(address, static_cast<size_t>(newBytes), format, width, height);
}

}  // namespace qm::platform
