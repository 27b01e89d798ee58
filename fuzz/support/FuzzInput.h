// Reads a fuzz input as a stream of small choices; past its end every read gives zero. Each read is its own
// statement where order matters: the order in which a call's arguments are worked out differs between compilers,
// and the replay (GCC) must read an input as the fuzzer (clang) did.
#pragma once
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

namespace qm::fuzz {

class FuzzInput {
 public:
  FuzzInput(const uint8_t* data, size_t size) : data_(data), size_(size) {}

  bool Empty() const { return pos_ >= size_; }
  size_t Remaining() const { return size_ - pos_; }

  uint8_t Byte() { return pos_ < size_ ? data_[pos_++] : 0; }
  uint8_t Peek() const { return pos_ < size_ ? data_[pos_] : 0; }
  bool Bool() { return (Byte() & 1) != 0; }
  uint16_t U16() {
    uint16_t low = Byte();
    uint16_t high = Byte();
    return static_cast<uint16_t>(low | (high << 8));
  }
  uint32_t U32() {
    uint32_t low = U16();
    uint32_t high = U16();
    return low | (high << 16);
  }
  int32_t I32() { return static_cast<int32_t>(U32()); }
  uint64_t U64() {
    uint64_t low = U32();
    uint64_t high = U32();
    return low | (high << 32);
  }
  // A number in [0, count); 0 when count is 0.
  uint32_t Below(uint32_t count) { return count == 0 ? 0 : U32() % count; }
  uint8_t SmallBelow(uint8_t count) { return count == 0 ? 0 : static_cast<uint8_t>(Byte() % count); }
  // Any bit pattern of a double, NaN and infinities included.
  double AnyDouble() {
    uint64_t bits = U64();
    double d;
    std::memcpy(&d, &bits, sizeof d);
    return d;
  }
  // Text of up to maxLength bytes, its length read first.
  std::string Text(size_t maxLength) {
    size_t length = Byte() % (maxLength + 1);
    std::string out;
    while (out.size() < length && !Empty()) out += static_cast<char>(Byte());
    return out;
  }
  // UTF-16 text of up to maxLength units, lone surrogates included.
  std::u16string Text16(size_t maxLength) {
    size_t length = Byte() % (maxLength + 1);
    std::u16string out;
    while (out.size() < length && !Empty()) out += static_cast<char16_t>(U16());
    return out;
  }
  // The rest of the input as bytes.
  std::string Rest() {
    std::string out(reinterpret_cast<const char*>(data_ + pos_), size_ - pos_);
    pos_ = size_;
    return out;
  }

 private:
  const uint8_t* data_;
  size_t size_;
  size_t pos_ = 0;
};

}  // namespace qm::fuzz
