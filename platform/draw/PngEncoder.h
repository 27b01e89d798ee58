// A PNG encoded row by row from RGB24 pixels, so that a picture can be written band by band, never held twice.
#pragma once
#include <cairo.h>
#include <zlib.h>

#include <cstdint>
#include <string>
#include <vector>

namespace qm::platform {

class PngEncoder {
 public:
  // An opaque 8-bit RGB picture of width x height pixels (each at least 1). Throws qm::Error 7 without memory.
  PngEncoder(int32_t width, int32_t height);
  ~PngEncoder();
  PngEncoder(const PngEncoder&) = delete;
  PngEncoder& operator=(const PngEncoder&) = delete;

  // The next `rows` rows of the picture, from the top of `image` (RGB24 or ARGB32 taken as opaque, at least the
  // picture's width and `rows` high), top to bottom over the calls.
  void AddRows(cairo_surface_t* image, int32_t rows);
  // The PNG's bytes once every row is in; throws qm::Error (57) for rows missing.
  std::string Finish();

 private:
  void Deflate(const uint8_t* data, size_t size, int flush);
  void Chunk(const char type[4], const uint8_t* data, size_t size);

  int32_t width_, height_;
  int32_t rowsDone_ = 0;
  z_stream zlib_{};
  bool zlibOpen_ = false;
  std::vector<uint8_t> previous_, row_, filtered_;  // RGB bytes of the row above and this one, filter byte first
  std::vector<uint8_t> compressed_;                 // deflate output not yet in an IDAT chunk
  std::string png_;
};

}  // namespace qm::platform
