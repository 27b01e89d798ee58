// The checked values of the C++ API: dates the calendar holds and the colours the controls keep.
#include "include/qm/Values.h"

#include <cstdio>
#include <stdexcept>
#include <string>

#include "calendar/MonthMath.h"

namespace qm {

namespace {
// The top bit tells an index from a plain 0x00BBGGRR value.
constexpr uint32_t SystemFlag = 0x80000000u;
constexpr uint32_t HighestSystemColor = 30;

// Eight digits, the prefix and the terminator take 11 of the 16 bytes.
std::string Hex(uint32_t value) {
  char text[16];
  std::snprintf(text, sizeof text, "0x%08X", value);
  return text;
}
}  // namespace

bool Date::IsValid(int day, int month, int year) {
  // Bounds are tested on the ints, before they are narrowed: year 67537 would otherwise wrap to
  // 2001 and pass.
  if (year < calendar::MinYear || year > calendar::MaxYear || month < 1 || month > 12 || day < 1 || day > 31)
    return false;
  return calendar::IsValidDate({static_cast<int16_t>(day), static_cast<int16_t>(month), static_cast<int16_t>(year)});
}

Date::Date(int day, int month, int year) {
  if (!IsValid(day, month, year))
    throw std::invalid_argument("no such date: " + std::to_string(day) + "." + std::to_string(month) + "." +
                                std::to_string(year) + " (day.month.year, years 100..9999)");
  // IsValid has bounded all three, so these casts lose nothing.
  day_ = static_cast<int16_t>(day);
  month_ = static_cast<int16_t>(month);
  year_ = static_cast<int16_t>(year);
}

Color Color::System(uint32_t index) {
  if (index > HighestSystemColor)
    throw std::invalid_argument("no such system colour: " + std::to_string(index) + " (0..30)");
  // The index is at most 30 and cannot reach the flag: 5 gives 0x80000005.
  return Color(SystemFlag | index);
}

Color Color::FromValue(uint32_t value) {
  if ((value & SystemFlag) != 0) {
    // Every bit below the flag counts as index, so 0x80000100 is index 256 and throws.
    if ((value & ~SystemFlag) > HighestSystemColor)
      throw std::invalid_argument("no such colour: " + Hex(value) + " (a system colour's index is 0..30)");
    return Color(value);
  }
  // The flag is clear here; any other bit in the top byte throws, as in 0x01000000.
  if ((value & 0xFF000000u) != 0)
    throw std::invalid_argument("no such colour: " + Hex(value) + " (0x00BBGGRR or 0x80000000 plus an index)");
  return Color(value);
}

}  // namespace qm
