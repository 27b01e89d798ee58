// GUIDs parsed from and written as text in braces.
#include "control/Guids.h"

#include <cstdint>
#include <cstdio>
#include <initializer_list>

namespace qm::control {

namespace {

// The value 0 to 15 of a digit in either case, so 'b' and 'B' both give 11. The -1 for anything
// else lets HexAt tell a bad character from the digit 0.
int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

// `digits` hex digits at text[at]; nothing when any is not one.
std::optional<uint32_t> HexAt(const std::string& text, size_t at, int digits) {
  // Up to eight digits fit in 32 bits. "1F" goes 0, 1, then 1 * 16 + 15 = 31.
  uint32_t value = 0;
  for (int i = 0; i < digits; ++i) {
    int d = HexDigit(text[at + static_cast<size_t>(i)]);
    if (d < 0) return std::nullopt;
    value = value * 16 + static_cast<uint32_t>(d);
  }
  return value;
}

}  // namespace

std::optional<api::Guid> ParseGuid(const std::string& text) {
  // {8-4-4-4-12}: 38 characters with the dashes at fixed places.
  if (text.size() != 38 || text.front() != '{' || text.back() != '}') return std::nullopt;
  // The length test above keeps these positions, and all the offsets read below, inside the text.
  for (size_t dash : {9u, 14u, 19u, 24u})
    if (text[dash] != '-') return std::nullopt;
  auto d1 = HexAt(text, 1, 8), d2 = HexAt(text, 10, 4), d3 = HexAt(text, 15, 4);
  if (!d1 || !d2 || !d3) return std::nullopt;
  // The narrowing loses nothing, since four hex digits reach at most 0xFFFF.
  api::Guid g{*d1, static_cast<uint16_t>(*d2), static_cast<uint16_t>(*d3), {}};
  // Starts of the eight digit pairs; the step from 22 to 25 passes over the dash at 24, and the
  // last pair ends just before the closing brace.
  const size_t byteAt[8] = {20, 22, 25, 27, 29, 31, 33, 35};
  for (int i = 0; i < 8; ++i) {
    auto b = HexAt(text, byteAt[i], 2);
    if (!b) return std::nullopt;
    g.data4[i] = static_cast<uint8_t>(*b);
  }
  return g;
}

std::string FormatGuid(const api::Guid& g) {
  // 38 characters and the terminating null.
  char text[39];
  // The zero padding keeps the length fixed, which ParseGuid depends on to read the text back: a
  // byte of 5 is written as "05".
  std::snprintf(text, sizeof text, "{%08X-%04X-%04X-%02X%02X-%02X%02X%02X%02X%02X%02X}", g.data1, g.data2, g.data3,
                g.data4[0], g.data4[1], g.data4[2], g.data4[3], g.data4[4], g.data4[5], g.data4[6], g.data4[7]);
  return text;
}

}  // namespace qm::control
