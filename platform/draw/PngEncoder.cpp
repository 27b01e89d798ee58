// The PNG encoder: signature, header, the rows filtered and deflated into data chunks, the end chunk.
#include "platform/draw/PngEncoder.h"

#include <cstring>

#include "platform/core/Error.h"

namespace qm::platform {

namespace {

// Deflate output gathered into data chunks of this size (the chunk length limit is 2^31 - 1).
constexpr size_t ChunkBytes = size_t{1} << 16;
constexpr uint8_t FilterUp = 2;

void PutBigEndian(std::string& out, uint32_t value) {
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<char>((value >> shift) & 0xFF));
}

[[noreturn]] void EncodingFailed(const char* what) {
  throw Error(ErrorNumber::DeviceIoError, std::string("cannot encode the picture: ") + what);
}

}  // namespace

PngEncoder::PngEncoder(int32_t width, int32_t height) : width_(width), height_(height) {
  if (width < 1 || height < 1) EncodingFailed("the picture has no pixels");
  const size_t rowBytes = static_cast<size_t>(width) * 3;
  previous_.assign(rowBytes, 0);
  row_.resize(rowBytes);
  filtered_.resize(rowBytes + 1);
  compressed_.reserve(ChunkBytes);
  // The default level and a filter that needs no search keep the encoding at the speed of the deflate alone; on
  // a picture of flat colours the row above predicts most rows exactly.
  const int status = deflateInit(&zlib_, Z_DEFAULT_COMPRESSION);
  if (status == Z_MEM_ERROR) throw Error(ErrorNumber::OutOfMemory, "Out of memory");
  if (status != Z_OK) EncodingFailed("the compressor did not start");
  zlibOpen_ = true;
  static constexpr uint8_t Signature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  png_.append(reinterpret_cast<const char*>(Signature), sizeof Signature);
  std::string header;
  PutBigEndian(header, static_cast<uint32_t>(width));
  PutBigEndian(header, static_cast<uint32_t>(height));
  header.append({8, 2, 0, 0, 0});  // 8 bits per sample, RGB, deflate, adaptive filtering, not interlaced
  Chunk("IHDR", reinterpret_cast<const uint8_t*>(header.data()), header.size());
}

PngEncoder::~PngEncoder() {
  if (zlibOpen_) deflateEnd(&zlib_);
}

void PngEncoder::AddRows(cairo_surface_t* image, int32_t rows) {
  cairo_surface_flush(image);
  const unsigned char* data = cairo_image_surface_get_data(image);
  const int stride = cairo_image_surface_get_stride(image);
  if (!data || cairo_image_surface_get_width(image) < width_ || cairo_image_surface_get_height(image) < rows ||
      rows > height_ - rowsDone_)
    EncodingFailed("the rows do not fit the picture");
  for (int32_t y = 0; y < rows; ++y) {
    const auto* pixels = reinterpret_cast<const uint32_t*>(data + static_cast<ptrdiff_t>(y) * stride);
    uint8_t* out = row_.data();
    for (int32_t x = 0; x < width_; ++x) {
      const uint32_t p = pixels[x];
      *out++ = static_cast<uint8_t>(p >> 16);
      *out++ = static_cast<uint8_t>(p >> 8);
      *out++ = static_cast<uint8_t>(p);
    }
    filtered_[0] = FilterUp;
    for (size_t i = 0; i < row_.size(); ++i) filtered_[i + 1] = static_cast<uint8_t>(row_[i] - previous_[i]);
    row_.swap(previous_);
    ++rowsDone_;
    Deflate(filtered_.data(), filtered_.size(), rowsDone_ == height_ ? Z_FINISH : Z_NO_FLUSH);
  }
}

void PngEncoder::Deflate(const uint8_t* data, size_t size, int flush) {
  zlib_.next_in = const_cast<Bytef*>(data);
  zlib_.avail_in = static_cast<uInt>(size);
  for (;;) {
    uint8_t out[ChunkBytes / 4];
    zlib_.next_out = out;
    zlib_.avail_out = sizeof out;
    const int status = deflate(&zlib_, flush);
    if (status == Z_STREAM_ERROR) EncodingFailed("the compressor failed");
    compressed_.insert(compressed_.end(), out, out + (sizeof out - zlib_.avail_out));
    if (compressed_.size() >= ChunkBytes) {
      Chunk("IDAT", compressed_.data(), compressed_.size());
      compressed_.clear();
    }
    if (flush == Z_FINISH ? status == Z_STREAM_END : zlib_.avail_out != 0) break;
  }
}

void PngEncoder::Chunk(const char type[4], const uint8_t* data, size_t size) {
  PutBigEndian(png_, static_cast<uint32_t>(size));
  png_.append(type, 4);
  png_.append(reinterpret_cast<const char*>(data), size);
  uLong crc = crc32(0, reinterpret_cast<const Bytef*>(type), 4);
  // A null buffer would ask for the initial value instead.
  if (size > 0) crc = crc32(crc, data, static_cast<uInt>(size));
  PutBigEndian(png_, static_cast<uint32_t>(crc));
}

std::string PngEncoder::Finish() {
  if (rowsDone_ != height_) EncodingFailed("rows are missing");
  if (!compressed_.empty()) Chunk("IDAT", compressed_.data(), compressed_.size());
  compressed_.clear();
  Chunk("IEND", nullptr, 0);
  return std::move(png_);
}

}  // namespace qm::platform
