// Variants: construction, references read and written through, conversions between the value kinds.
#include "platform/automation/Variant.h"

#include <cfloat>
#include <cmath>

#include "platform/automation/detail/VariantText.h"
#include "platform/core/Error.h"
#include "platform/core/Numbers.h"

namespace qm::platform {

namespace {

// Being noreturn, it can end a switch case without a break or return.
[[noreturn]] void ThrowInvalidUseOfNull() { throw Error(InvalidUseOfNullError, "Invalid use of Null"); }

// The digits and minus sign are ASCII, so widening char by char gives correct UTF-16.
std::u16string DecimalText(int32_t v) {
  std::string text = std::to_string(v);
  return std::u16string(text.begin(), text.end());
}

}  // namespace

// value_ and type_ have to change together: the conversions pick the std::get alternative from
// type_, and a mismatch would throw std::bad_variant_access.
Variant Variant::Null() {
  Variant v;
  v.value_ = nullptr;
  v.type_ = VarType::Null;
  return v;
}

Variant::Variant(int16_t v) : value_(v), type_(VarType::I2) {}
Variant::Variant(int32_t v) : value_(v), type_(VarType::I4) {}
// The cast keeps the bits, so 0x80000005 is stored as -2147483643 and casting back to uint32_t
// restores the colour.
Variant::Variant(uint32_t v) : value_(static_cast<int32_t>(v)), type_(VarType::I4) {}
Variant::Variant(float v) : value_(v), type_(VarType::R4) {}
Variant::Variant(double v) : value_(v), type_(VarType::R8) {}
// A null pointer becomes empty text of type BStr, not an Empty or Null variant.
Variant::Variant(const char16_t* v) : value_(std::u16string(v ? v : u"")), type_(VarType::BStr) {}
Variant::Variant(std::u16string v) : value_(std::move(v)), type_(VarType::BStr) {}
// A null font pointer still gives type Font, so IsEmpty and IsNull are false for it.
Variant::Variant(FontPtr v) : value_(std::move(v)), type_(VarType::Font) {}
Variant::Variant(std::shared_ptr<IDispatch> v) : value_(std::move(v)), type_(VarType::Dispatch) {}

// Bool and I2 share the int16_t alternative and differ only in type_, hence the I2 constructor
// followed by a new tag.
Variant Variant::Boolean(bool v) {
  Variant result(static_cast<int16_t>(v ? -1 : 0));
  result.type_ = VarType::Bool;
  return result;
}

// A reference holds only the address in ref_; value_ stays empty and must not be read directly,
// which is why readers go through Value().
Variant Variant::RefI2(int16_t& v) {
  Variant result;
  result.ref_ = &v;
  result.type_ = VarType::I2;
  return result;
}

Variant Variant::RefI4(int32_t& v) {
  Variant result;
  result.ref_ = &v;
  result.type_ = VarType::I4;
  return result;
}

// An int16_t* alone can't tell a Boolean from an integer. refIsBool_ records it, so that Value()
// restores the tag and Assign() writes -1 or 0.
Variant Variant::RefBool(int16_t& v) {
  Variant result = RefI2(v);
  result.type_ = VarType::Bool;
  result.refIsBool_ = true;
  return result;
}

Variant Variant::RefBStr(std::u16string& v) {
  Variant result;
  result.ref_ = &v;
  result.type_ = VarType::BStr;
  return result;
}

Variant Variant::RefFont(FontPtr& v) {
  Variant result;
  result.ref_ = &v;
  result.type_ = VarType::Font;
  return result;
}

// type_ stays Empty here because Type() asks the target. References may be chained, but a chain
// must not lead back to itself, since reads and writes recurse along it.
Variant Variant::RefVariant(Variant& v) {
  Variant result;
  result.ref_ = &v;
  return result;
}

VarType Variant::Type() const {
  // A referenced variant may change its type at any time, so it is asked each time.
  if (auto target = std::get_if<Variant*>(&ref_)) return (*target)->Type();
  return type_;
}

// A variant that holds an I2 itself gives nullptr, even when reached through RefVariant, because
// only ref_ is searched. Writes through the returned pointer bypass Assign's conversion, so the
// caller must keep a Boolean at -1 or 0.
int16_t* Variant::RefI2Target() const {
  if (auto p = std::get_if<int16_t*>(&ref_)) return *p;
  if (auto p = std::get_if<Variant*>(&ref_)) return (*p)->RefI2Target();
  return nullptr;
}

int32_t* Variant::RefI4Target() const {
  if (auto p = std::get_if<int32_t*>(&ref_)) return *p;
  if (auto p = std::get_if<Variant*>(&ref_)) return (*p)->RefI4Target();
  return nullptr;
}

// The result never has a reference, so the conversions below can read its type_ and value_
// directly. It is a snapshot: later changes to the variable don't reach it.
Variant Variant::Value() const {
  if (auto p = std::get_if<int16_t*>(&ref_)) {
    Variant result(**p);
    if (refIsBool_) result.type_ = VarType::Bool;
    return result;
  }
  if (auto p = std::get_if<int32_t*>(&ref_)) return Variant(**p);
  if (auto p = std::get_if<std::u16string*>(&ref_)) return Variant(**p);
  if (auto p = std::get_if<FontPtr*>(&ref_)) return Variant(**p);
  if (auto p = std::get_if<Variant*>(&ref_)) return (*p)->Value();
  return *this;
}

void Variant::Assign(const Variant& v) {
  // The new value is converted completely before anything is written, so a failing conversion leaves
  // the variable as it was.
  Variant value = v.Value();
  // The variable's type decides the conversion: 5 assigned through RefBool stores -1, and through
  // RefI2 stores 5. A variant target applies the same rules in turn, so a plain one takes over the
  // value's type as well.
  if (auto p = std::get_if<int16_t*>(&ref_)) {
    **p = refIsBool_ ? static_cast<int16_t>(value.ToBool() ? -1 : 0) : value.ToInt16();
  } else if (auto p = std::get_if<int32_t*>(&ref_)) {
    **p = value.ToInt32();
  } else if (auto p = std::get_if<std::u16string*>(&ref_)) {
    **p = value.ToString();
  } else if (auto p = std::get_if<FontPtr*>(&ref_)) {
    **p = value.ToFont();
  } else if (auto p = std::get_if<Variant*>(&ref_)) {
    (*p)->Assign(value);
  } else {
    *this = std::move(value);
  }
}

// The common path for numbers: the integer, float and Boolean conversions fall back on it for
// kinds they don't handle themselves. Boolean true gives -1, Empty gives 0, and fonts and dispatch
// objects are a type mismatch.
double Variant::ToDouble() const {
  Variant v = Value();
  switch (v.type_) {
    case VarType::Empty: return 0;
    case VarType::Null: ThrowInvalidUseOfNull();
    case VarType::I2:
    case VarType::Bool: return std::get<int16_t>(v.value_);
    case VarType::I4: return std::get<int32_t>(v.value_);
    case VarType::R4: return std::get<float>(v.value_);
    case VarType::R8: return std::get<double>(v.value_);
    case VarType::BStr: return detail::ParseNumber(std::get<std::u16string>(v.value_));
    default: ThrowTypeMismatch();
  }
}

int16_t Variant::ToInt16() const {
  Variant v = Value();
  switch (v.type_) {
    case VarType::I2:
    case VarType::Bool: return std::get<int16_t>(v.value_);
    case VarType::I4: return CheckedInt16(std::get<int32_t>(v.value_));
    default: return RoundToInt16(v.ToDouble());
  }
}

int32_t Variant::ToInt32() const {
  Variant v = Value();
  switch (v.type_) {
    case VarType::I2:
    case VarType::Bool: return std::get<int16_t>(v.value_);
    case VarType::I4: return std::get<int32_t>(v.value_);
    default: return RoundToInt32(v.ToDouble());
  }
}

float Variant::ToFloat() const {
  Variant v = Value();
  if (v.type_ == VarType::R4) return std::get<float>(v.value_);
  double d = v.ToDouble();
  // Checked before narrowing, so 1e39 raises Overflow instead of turning into infinity. Infinities
  // and NaN already in the double pass through.
  if (std::isfinite(d) && std::fabs(d) > FLT_MAX) ThrowOverflow();
  return Single(d);
}

bool Variant::ToBool() const {
  Variant v = Value();
  if (v.type_ == VarType::Bool || v.type_ == VarType::I2) return std::get<int16_t>(v.value_) != 0;
  // Going through double loses nothing for I4, as a double holds every 32-bit integer exactly.
  return v.ToDouble() != 0;
}

std::u16string Variant::ToString() const {
  Variant v = Value();
  switch (v.type_) {
    case VarType::Empty: return u"";
    case VarType::Null: ThrowInvalidUseOfNull();
    case VarType::I2: return DecimalText(std::get<int16_t>(v.value_));
    case VarType::I4: return DecimalText(std::get<int32_t>(v.value_));
    // Tests for nonzero, not for -1, because a referenced Boolean variable may hold another value
    // such as 1.
    case VarType::Bool: return std::get<int16_t>(v.value_) != 0 ? u"True" : u"False";
    case VarType::R4: return detail::FormatFloat(std::get<float>(v.value_));
    case VarType::R8: return detail::FormatDouble(std::get<double>(v.value_));
    case VarType::BStr: return std::get<std::u16string>(v.value_);
    default: ThrowTypeMismatch();
  }
}

// No conversion is tried: Empty and Null are mismatches too. A Font variant holding a null pointer
// passes the check and returns null, so callers must test the result.
FontPtr Variant::ToFont() const {
  Variant v = Value();
  if (v.type_ != VarType::Font) ThrowTypeMismatch();
  return std::get<FontPtr>(v.value_);
}

std::shared_ptr<IDispatch> Variant::ToDispatch() const {
  Variant v = Value();
  if (v.type_ != VarType::Dispatch) ThrowTypeMismatch();
  return std::get<std::shared_ptr<IDispatch>>(v.value_);
}

// No conversion takes place, so an I2 of 1 and an I4 of 1 are unequal. Booleans compare by truth,
// which makes 1 and -1 equal.
bool Variant::Equals(const Variant& other) const {
  Variant a = Value();
  Variant b = other.Value();
  if (a.type_ != b.type_) return false;
  if (a.type_ == VarType::Bool) return (std::get<int16_t>(a.value_) != 0) == (std::get<int16_t>(b.value_) != 0);
  if (a.type_ == VarType::Font) {
    const FontPtr& fa = std::get<FontPtr>(a.value_);
    const FontPtr& fb = std::get<FontPtr>(b.value_);
    // Two null fonts are equal and a null never equals a real one; this must come before SameAs,
    // which dereferences both.
    if (!fa || !fb) return fa == fb;
    return fa->SameAs(*fb);
  }
  // Dispatch objects compare by pointer identity, two Nulls or two Empties are equal, and a NaN is
  // unequal even to itself.
  return a.value_ == b.value_;
}

}  // namespace qm::platform
