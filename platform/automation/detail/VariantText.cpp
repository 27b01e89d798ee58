// Reading numbers and Booleans from variant text and writing numbers as the shortest text that reads back.
#include "platform/automation/detail/VariantText.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "platform/core/Error.h"

namespace qm::platform::detail {

namespace {

bool IsBlank(char16_t c) { return c == u' ' || c == u'\t'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The text between leading and trailing blanks as ASCII; Type mismatch when any of it is not ASCII,
// since no number or Boolean word has such a character.
std::string TrimmedAscii(const std::u16string& text) {
  size_t begin = 0;
  size_t end = text.size();
  while (begin < end && IsBlank(text[begin])) ++begin;
  while (end > begin && IsBlank(text[end - 1])) --end;
  std::string out;
  out.reserve(end - begin);
  for (size_t i = begin; i < end; ++i) {
    if (text[i] > 0x7F) ThrowTypeMismatch();
    out += static_cast<char>(text[i]);
  }
  return out;
}

bool EqualsNoCase(const std::string& a, const std::string& b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
    return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
  });
}

int DigitValue(char c) {
  if (IsDigit(c)) return c - '0';
  char lower = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  if (lower >= 'a' && lower <= 'f') return lower - 'a' + 10;
  return -1;
}

// "&Hxx" or "&Oxx", with an optional trailing "&" (the long-integer suffix), into 32 bits.
double ParseRadix(const std::string& s) {
  int base = 0;
  if (s.size() >= 2) base = (s[1] == 'H' || s[1] == 'h') ? 16 : (s[1] == 'O' || s[1] == 'o') ? 8 : 0;
  size_t end = (s.size() > 2 && s.back() == '&') ? s.size() - 1 : s.size();
  if (base == 0 || end <= 2) ThrowTypeMismatch();
  uint64_t value = 0;
  bool overflow = false;
  for (size_t i = 2; i < end; ++i) {
    int digit = DigitValue(s[i]);
    if (digit < 0 || digit >= base) ThrowTypeMismatch();
    value = value * static_cast<uint64_t>(base) + static_cast<uint64_t>(digit);
    if (value > 0xFFFFFFFFu) {
      overflow = true;
      value = 0;
    }
  }
  if (overflow) ThrowOverflow();
  // The bits of a 32-bit integer, so that "&H80000008" gives the same value as the colour 0x80000008.
  return static_cast<int32_t>(static_cast<uint32_t>(value));
}

size_t SkipDigits(const std::string& s, size_t i) {
  while (i < s.size() && IsDigit(s[i])) ++i;
  return i;
}

// Checks the decimal form [sign] digits [. digits] [E|D [sign] digits] and returns it as the standard
// form from_chars reads (no leading plus, "e" for the exponent); empty when the text is no number.
std::string NormalisedDecimal(const std::string& s) {
  size_t i = (!s.empty() && (s[0] == '+' || s[0] == '-')) ? 1 : 0;
  size_t intEnd = SkipDigits(s, i);
  size_t mantissaEnd = intEnd;
  if (mantissaEnd < s.size() && s[mantissaEnd] == '.') mantissaEnd = SkipDigits(s, mantissaEnd + 1);
  bool hasDigits = intEnd > i || mantissaEnd > intEnd + 1;
  if (!hasDigits) return {};
  size_t end = mantissaEnd;
  if (end < s.size() && std::string("eEdD").find(s[end]) != std::string::npos) {
    size_t expStart = end + 1;
    if (expStart < s.size() && (s[expStart] == '+' || s[expStart] == '-')) ++expStart;
    end = SkipDigits(s, expStart);
    if (end == expStart) return {};
  }
  if (end != s.size()) return {};
  std::string out = s.substr(s[0] == '+' ? 1 : 0);
  std::replace_if(
      out.begin(), out.end(), [](char c) { return c == 'E' || c == 'd' || c == 'D'; }, 'e');
  return out;
}

// The power of ten of the first significant digit of a normalised decimal, to tell a value too large
// for a double from one too small (which is zero).
long DecimalMagnitude(const std::string& s) {
  size_t ePos = s.find('e');
  std::string mantissa = s.substr(0, ePos);
  long exponent = ePos == std::string::npos ? 0 : std::strtol(s.c_str() + ePos + 1, nullptr, 10);
  size_t point = mantissa.find('.');
  if (point == std::string::npos) point = mantissa.size();
  size_t first = mantissa.find_first_of("123456789");
  if (first == std::string::npos) return 0;
  long position = first < point ? static_cast<long>(point - first - 1) : -static_cast<long>(first - point);
  return position + exponent;
}

double ParseDecimal(const std::string& s) {
  std::string normal = NormalisedDecimal(s);
  if (normal.empty()) ThrowTypeMismatch();
  double value = 0;
  auto [ptr, ec] = std::from_chars(normal.data(), normal.data() + normal.size(), value);
  if (ec == std::errc::result_out_of_range) {
    if (DecimalMagnitude(normal) >= 0) ThrowOverflow();
    return normal[0] == '-' ? -0.0 : 0.0;
  }
  if (ec != std::errc() || ptr != normal.data() + normal.size()) ThrowTypeMismatch();
  return value;
}

std::u16string Widen(const std::string& s) { return std::u16string(s.begin(), s.end()); }

// Digits d1 d2 ... with the first at the power of ten `exponent`, laid out plainly or with an exponent.
// Built by appending (GCC 12 warns falsely on a literal added to a temporary string).
std::string Layout(const std::string& digits, int exponent) {
  std::string out;
  if (exponent >= 15 || exponent < -5) {
    out += digits[0];
    if (digits.size() > 1) out.append(".").append(digits, 1);
    std::string power = std::to_string(std::abs(exponent));
    out.append("E").append(exponent < 0 ? "-" : "+").append(power.size() < 2 ? "0" : "").append(power);
  } else if (exponent < 0) {
    out.append("0.").append(static_cast<size_t>(-exponent - 1), '0').append(digits);
  } else {
    size_t whole = static_cast<size_t>(exponent) + 1;
    out.append(digits, 0, whole);
    if (digits.size() < whole) out.append(whole - digits.size(), '0');
    if (digits.size() > whole) out.append(".").append(digits, whole);
  }
  return out;
}

template <typename T>
std::u16string FormatShortest(T v) {
  if (std::isnan(v)) return u"NaN";
  if (std::isinf(v)) return v < 0 ? u"-Infinity" : u"Infinity";
  if (v == 0) return u"0";  // also for -0, which reads as plain zero
  char buffer[64];
  auto result = std::to_chars(buffer, buffer + sizeof buffer, v, std::chars_format::scientific);
  std::string text(buffer, result.ptr);
  bool negative = text[0] == '-';
  if (negative) text.erase(0, 1);
  size_t ePos = text.find('e');
  int exponent = static_cast<int>(std::strtol(text.c_str() + ePos + 1, nullptr, 10));
  std::string digits = text.substr(0, ePos);
  digits.erase(std::remove(digits.begin(), digits.end(), '.'), digits.end());
  std::string out = negative ? "-" : "";
  out += Layout(digits, exponent);
  return Widen(out);
}

}  // namespace

double ParseNumber(const std::u16string& text) {
  std::string s = TrimmedAscii(text);
  if (EqualsNoCase(s, "True")) return -1;
  if (EqualsNoCase(s, "False")) return 0;
  if (!s.empty() && s[0] == '&') return ParseRadix(s);
  return ParseDecimal(s);
}

std::u16string FormatDouble(double v) { return FormatShortest(v); }
std::u16string FormatFloat(float v) { return FormatShortest(v); }

}  // namespace qm::platform::detail
