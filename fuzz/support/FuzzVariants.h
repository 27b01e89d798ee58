// Variants made from fuzz input: every kind, odd numbers and number-like text, and references to variables
// that live as long as the run.
#pragma once
#include <cstdint>
#include <deque>
#include <memory>
#include <string>

#include "fuzz/support/FuzzInput.h"
#include "platform/automation/Dispatch.h"
#include "platform/automation/Variant.h"

namespace qm::fuzz {

// The variables that by-reference variants point at; stable addresses for the whole run.
class VariableArena {
 public:
  int16_t& NewI2(int16_t v) { return i2_.emplace_back(v); }
  int32_t& NewI4(int32_t v) { return i4_.emplace_back(v); }
  std::u16string& NewText(std::u16string v) { return text_.emplace_back(std::move(v)); }
  platform::FontPtr& NewFont(platform::FontPtr v) { return fonts_.emplace_back(std::move(v)); }
  platform::Variant& NewVariant(platform::Variant v) { return variants_.emplace_back(std::move(v)); }

 private:
  std::deque<int16_t> i2_;
  std::deque<int32_t> i4_;
  std::deque<std::u16string> text_;
  std::deque<platform::FontPtr> fonts_;
  std::deque<platform::Variant> variants_;
};

// Text that the conversions read as numbers, Booleans or almost so.
std::u16string NumberLikeText(FuzzInput& in);
platform::FontPtr AnyFont(FuzzInput& in);
// A plain variant of any kind; `object` is what a Dispatch variant holds (may be null).
platform::Variant AnyPlainVariant(FuzzInput& in, const std::shared_ptr<platform::IDispatch>& object);
// A plain variant or a reference to a new variable of the arena; `typedVariable` tells whether it references
// a typed variable (16-bit, 32-bit, Boolean, text or font) rather than a plain value or a variant.
platform::Variant AnyVariant(FuzzInput& in, VariableArena& arena, const std::shared_ptr<platform::IDispatch>& object,
                             bool* typedVariable = nullptr);

// Checks the conversion rules on one variant: each conversion gives a value or a documented error, the
// integer conversions agree with rounding the double, and numbers read back from their text.
void CheckConversions(const platform::Variant& v);
// Checks writing `value` into `target`: it converts completely or leaves the variable alone; a target that
// references a typed variable (not a variant) then holds the value converted to that type.
void CheckAssign(platform::Variant& target, const platform::Variant& value, bool typedVariable);

}  // namespace qm::fuzz
