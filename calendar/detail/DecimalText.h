// Whole numbers as the calendar prints them: plain decimal digits, a minus sign when negative, UTF-16.
#pragma once
#include <cstdint>
#include <string>

namespace qm::calendar::detail {

inline std::u16string DecimalText(int32_t value) {
  const std::string digits = std::to_string(value);
  return std::u16string(digits.begin(), digits.end());
}

}  // namespace qm::calendar::detail
