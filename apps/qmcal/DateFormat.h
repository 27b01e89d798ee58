// Formatting a picked date with a strftime pattern of date conversions only, checked before use.
#pragma once
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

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
  // Reads a pattern: literal text and the conversions %a %A %b %B %h %C %d %e %D %F %g %G %j %m %u %U %V %w
  // %W %y %Y %n %t %%, numeric ones optionally with a flag - (no padding), _ (spaces) or 0 (zeros). Names
  // are English, as a C locale gives them. Anything else after % throws DateFormatError naming it.
  static DateFormat Parse(const std::string& pattern);

  // The date (a valid Gregorian date of years 1..9999) in the pattern.
  std::string Format(int16_t day, int16_t month, int16_t year) const;

 private:
  struct Piece {
    char conversion = 0;  // 0 for literal text
    char flag = 0;        // '-', '_', '0' or 0
    std::string text;
  };
  std::vector<Piece> pieces_;
};

}  // namespace qm::qmcal
