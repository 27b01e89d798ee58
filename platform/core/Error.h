// The one exception type of the library: an error number with its text.
#pragma once
#include <cstdint>
#include <stdexcept>
#include <string>

namespace qm {

// Error numbers shared by the run time, the controls and their hosts.
namespace ErrorNumber {
constexpr int32_t Overflow = 6;
constexpr int32_t OutOfMemory = 7;
constexpr int32_t SubscriptOutOfRange = 9;
constexpr int32_t TypeMismatch = 13;
constexpr int32_t FileNotFound = 53;
constexpr int32_t InvalidProcedureCall = 5;
constexpr int32_t ObjectRequired = 424;
constexpr int32_t InvalidPropertyValue = 380;
constexpr int32_t PropertyNotFound = 422;
constexpr int32_t MethodNotSupported = 438;
constexpr int32_t BadFileFormat = 321;
constexpr int32_t DeviceIoError = 57;
}  // namespace ErrorNumber

class Error : public std::runtime_error {
 public:
  Error(int32_t number, const std::string& text) : std::runtime_error(text), number_(number) {}
  int32_t Number() const { return number_; }

 private:
  int32_t number_;
};

[[noreturn]] inline void ThrowOverflow() { throw Error(ErrorNumber::Overflow, "Overflow"); }
[[noreturn]] inline void ThrowTypeMismatch() { throw Error(ErrorNumber::TypeMismatch, "Type mismatch"); }

}  // namespace qm
