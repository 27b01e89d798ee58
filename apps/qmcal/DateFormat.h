// Formatting a picked date with a strftime pattern, checked before use, in a locale of the caller's choice.
#pragma once
#include <locale.h>

#include <cstdint>
#include <stdexcept>
#include <string>

#include "apps/qmcal/Values.h"

namespace qm::qmcal {

// The conversions a pattern may use, for messages and the help text.
extern const char* const DateFormatConversions;

// A pattern that cannot be used; the message names the conversion.
class DateFormatError : public std::invalid_argument {
 public:
  using std::invalid_argument::invalid_argument;
};

class DateFormat {
 public:
  // Reads a pattern: literal text and every conversion of the C library's strftime, each optionally with
  // flags (_ - 0 ^ #), a width and the E or O modifier where the library defines one. A % followed by anything
  // else (%Q, %+, the pattern's end) is text printed as written. A width past 999 or a NUL character throws
  // DateFormatError naming it.
  static DateFormat Parse(const std::string& pattern);

  // The date (a valid Gregorian date of years 100..9999) at midnight, local time, in the pattern. Names,
  // %x, %c and the modifiers follow `locale` (the C locale when it is null).
  std::string Format(Date date, locale_t locale = nullptr) const;

 private:
  std::string pattern_;
};

}  // namespace qm::qmcal
