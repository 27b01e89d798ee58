// Text for variants: reading numbers and Booleans from text, and writing numbers as text.
#pragma once
#include <string>

namespace qm::platform::detail {

// The number that text stands for: decimal with optional sign, fraction and exponent, "&H" hex or "&O"
// octal (up to 32 bits; values with the top bit set are the bits of a negative 32-bit integer), or
// "True" (-1) / "False" (0) in any case, each with blanks around it allowed. Type mismatch (13) for
// anything else, Overflow (6) for a decimal beyond the range of a double or a hex number over 32 bits.
double ParseNumber(const std::u16string& text);

// A double in the shortest form that reads back as the same value: plain decimal from 1E-05 up to
// below 1E+15, otherwise with an exponent ("1E+15", "1.5E-07").
std::u16string FormatDouble(double v);
// The same for a single-precision value, shortest for single precision.
std::u16string FormatFloat(float v);

}  // namespace qm::platform::detail
