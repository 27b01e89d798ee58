// Variants: the value types that cross dispatch, events and stored properties, each also by reference.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <variant>

#include "platform/draw/Font.h"

namespace qm::platform {

class IDispatch;

// The error of a Null used where a number, a Boolean or text is needed.
constexpr int32_t InvalidUseOfNullError = 94;

// Value kinds; ByRef variants point at a variable of the kind and read and write through it.
enum class VarType : uint16_t {
  Empty = 0,
  Null = 1,
  I2 = 2,        // int16_t
  I4 = 3,        // int32_t
  R4 = 4,        // float
  R8 = 5,        // double
  BStr = 8,      // std::u16string
  Dispatch = 9,  // std::shared_ptr<IDispatch>
  Bool = 11,     // int16_t holding -1 (true) or 0 (false)
  Font = 0x100,  // FontPtr (the font object)
};

class Variant {
 public:
  Variant() = default;
  static Variant Null();
  Variant(int16_t v);
  Variant(int32_t v);
  Variant(uint32_t v);       // a colour: stored as I4 with the same bits
  Variant(bool v) = delete;  // would silently become the I4 1: use Boolean(), which gives -1 / 0
  Variant(float v);
  Variant(double v);
  Variant(const char16_t* v);
  Variant(std::u16string v);
  Variant(FontPtr v);
  Variant(std::shared_ptr<IDispatch> v);
  static Variant Boolean(bool v);  // -1 or 0 as VarType::Bool

  // By reference: the variant reads and writes the variable, which must outlive it.
  static Variant RefI2(int16_t& v);
  static Variant RefI4(int32_t& v);
  static Variant RefBool(int16_t& v);  // a 16-bit Boolean variable (-1 / 0)
  static Variant RefBStr(std::u16string& v);
  static Variant RefFont(FontPtr& v);
  static Variant RefVariant(Variant& v);

  VarType Type() const;  // the type of the value (through the reference)
  bool IsByRef() const { return ref_.index() != 0; }
  // The 16-bit (I2 or Bool) or 32-bit variable a by-reference variant points at, followed through references
  // to variants; nullptr for any other variant. For bridges that hand the variable itself to foreign code.
  int16_t* RefI2Target() const;
  int32_t* RefI4Target() const;
  bool IsEmpty() const { return Type() == VarType::Empty; }
  bool IsNull() const { return Type() == VarType::Null; }

  // The value itself, dereferenced (a ByRef variant yields a plain copy of what it points at).
  Variant Value() const;
  // Writes through a reference, converting to the referenced variable's type (errors 13 and 6 as conversion
  // gives them); on a plain variant it replaces the value.
  void Assign(const Variant& v);

  // Conversions with the usual rules: numbers round half to even, Overflow (6) when out of range,
  // Type mismatch (13) for text that is no number and for objects; Boolean true is -1, and any
  // number other than 0 converts to true; "True"/"False" text converts to Booleans.
  int16_t ToInt16() const;
  int32_t ToInt32() const;
  double ToDouble() const;
  float ToFloat() const;
  bool ToBool() const;
  std::u16string ToString() const;  // numbers in decimal, Booleans "True"/"False"
  FontPtr ToFont() const;           // Type mismatch unless a font
  std::shared_ptr<IDispatch> ToDispatch() const;

  // Same type and value after dereferencing (fonts compare by SameAs).
  bool Equals(const Variant& other) const;

 private:
  using Value_ = std::variant<std::monostate, std::nullptr_t, int16_t, int32_t, float, double, std::u16string, FontPtr,
                              std::shared_ptr<IDispatch>>;
  using Ref_ = std::variant<std::monostate, int16_t*, int32_t*, std::u16string*, FontPtr*, Variant*>;
  Value_ value_;
  VarType type_ = VarType::Empty;
  Ref_ ref_;
  bool refIsBool_ = false;
};

}  // namespace qm::platform
