// The documented arithmetic: rounding half to even, 16-bit checked arithmetic, single precision, floor and truncation.
#pragma once
#include <cmath>
#include <cstdint>
#include <limits>

#include "platform/core/Error.h"

namespace qm {

// Nearest integer as a double, a value exactly halfway going to the even neighbour (2.5 -> 2, 3.5 -> 4).
inline double RoundHalfEvenValue(double v) {
  // The default floating-point rounding mode rounds to nearest with ties to even.
  return std::nearbyint(v);
}

// Half to even, then into 32 bits; Overflow when the result does not fit.
inline int32_t RoundToInt32(double v) {
  if (std::isnan(v)) ThrowOverflow();
  double r = RoundHalfEvenValue(v);
  if (r < -2147483648.0 || r > 2147483647.0) ThrowOverflow();
  return static_cast<int32_t>(r);
}

// Half to even, then into 16 bits; Overflow when the result does not fit.
inline int16_t RoundToInt16(double v) {
  if (std::isnan(v)) ThrowOverflow();
  double r = RoundHalfEvenValue(v);
  if (r < -32768.0 || r > 32767.0) ThrowOverflow();
  return static_cast<int16_t>(r);
}

// A whole number into 16 bits; Overflow when it does not fit.
inline int16_t CheckedInt16(int64_t v) {
  if (v < -32768 || v > 32767) ThrowOverflow();
  return static_cast<int16_t>(v);
}

// A whole number into 32 bits; Overflow when it does not fit.
inline int32_t CheckedInt32(int64_t v) {
  if (v < std::numeric_limits<int32_t>::min() || v > std::numeric_limits<int32_t>::max()) ThrowOverflow();
  return static_cast<int32_t>(v);
}

// 16-bit add, subtract and multiply that fail with Overflow instead of wrapping.
inline int16_t Add16(int16_t a, int16_t b) { return CheckedInt16(int64_t{a} + b); }
inline int16_t Sub16(int16_t a, int16_t b) { return CheckedInt16(int64_t{a} - b); }
inline int16_t Mul16(int16_t a, int16_t b) { return CheckedInt16(int64_t{a} * b); }

// Integer division truncating toward zero (the sign follows the dividend); Overflow on division by zero.
inline int32_t DivTrunc32(int32_t a, int32_t b) {
  if (b == 0) throw Error(11, "Division by zero");
  return CheckedInt32(int64_t{a} / b);
}
inline int16_t DivTrunc16(int16_t a, int16_t b) {
  if (b == 0) throw Error(11, "Division by zero");
  return CheckedInt16(int32_t{a} / b);
}

// A value passed in single precision.
constexpr float Single(double v) { return static_cast<float>(v); }

// Floor to a whole number, toward minus infinity.
inline double Floor(double v) { return std::floor(v); }

}  // namespace qm
