/// \file
/// Dispatch: members by name and id over plain variants, with the strings and the error report that cross with them.
#pragma once
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "Unknown.h"

namespace qm::api {

class IDispatch;
class ITypeInfo;

/// UTF-16 text: `length` code units at `chars`, followed by a 0. Strings that cross the interface are blocks of
/// StringAlloc; whoever receives one owns it and frees it with StringFree. The blocks come from the C library's
/// heap, which the library and its host share. An empty string may have chars == nullptr.
struct String {
  char16_t* chars;  ///< the code units and a 0, or nullptr when empty
  uint32_t length;  ///< code units before the 0
};

/// A new block holding `length` code units of `chars` and a 0; chars == nullptr with length 0 when memory runs out.
inline String StringAlloc(const char16_t* chars, uint32_t length) {
  String s{static_cast<char16_t*>(std::malloc((static_cast<size_t>(length) + 1) * sizeof(char16_t))), 0};
  if (!s.chars) return s;
  if (length > 0) std::memcpy(s.chars, chars, length * sizeof(char16_t));
  s.chars[length] = 0;
  s.length = length;
  return s;
}
/// A new block holding the 0-terminated `text` (nullptr gives an empty string).
inline String StringAlloc(const char16_t* text) {
  uint32_t n = 0;
  while (text && text[n]) ++n;
  return StringAlloc(text, n);
}
/// Frees the block and empties `s`; freeing an empty string does nothing.
inline void StringFree(String& s) {
  std::free(s.chars);
  s.chars = nullptr;
  s.length = 0;
}

/// Variant kinds. A by-reference variant has ByRef added to the kind of the variable it points at.
namespace VarType {
constexpr uint16_t Empty = 0;       ///< no value
constexpr uint16_t Null = 1;        ///< no valid data
constexpr uint16_t I2 = 2;          ///< int16_t
constexpr uint16_t I4 = 3;          ///< int32_t (colours too, with the colour's bits)
constexpr uint16_t R8 = 5;          ///< double
constexpr uint16_t String = 8;      ///< String
constexpr uint16_t Object = 9;      ///< IDispatch*, may be nullptr ("Nothing")
constexpr uint16_t Bool = 11;       ///< int16_t, -1 true, 0 false
constexpr uint16_t Variant = 12;    ///< only with ByRef: a pointer to another variant
constexpr uint16_t ByRef = 0x4000;  ///< added to a kind: a pointer to a variable of it
}  // namespace VarType

/// A value of one of the kinds above. A variant owns its string and its object reference unless it is by
/// reference; VariantClear frees them.
struct Variant {
  uint16_t type;         ///< a VarType kind, with ByRef for a variant by reference
  uint16_t reserved[3];  ///< 0
  union {
    int16_t i2;
    int32_t i4;
    double r8;
    int16_t boolean;
    String string;
    IDispatch* object;
    int16_t* refI2;
    int32_t* refI4;
    double* refR8;
    int16_t* refBool;
    String* refString;
    IDispatch** refObject;
    Variant* refVariant;
  };
};

/// An empty variant (VarType::Empty): an argument left out, or no value.
inline Variant VariantEmpty() {
  Variant v;
  std::memset(&v, 0, sizeof v);
  return v;
}
/// A 16-bit integer.
inline Variant VariantI2(int16_t x) {
  Variant v = VariantEmpty();
  v.type = VarType::I2;
  v.i2 = x;
  return v;
}
/// A 32-bit integer.
inline Variant VariantI4(int32_t x) {
  Variant v = VariantEmpty();
  v.type = VarType::I4;
  v.i4 = x;
  return v;
}
/// A double.
inline Variant VariantR8(double x) {
  Variant v = VariantEmpty();
  v.type = VarType::R8;
  v.r8 = x;
  return v;
}
/// A truth value (-1 true, 0 false).
inline Variant VariantBool(bool x) {
  Variant v = VariantEmpty();
  v.type = VarType::Bool;
  v.boolean = x ? -1 : 0;
  return v;
}
/// A copy of the text, owned by the variant.
inline Variant VariantString(const char16_t* text) {
  Variant v = VariantEmpty();
  v.type = VarType::String;
  v.string = StringAlloc(text);
  return v;
}
/// By reference: the callee reads and writes the caller's variable, which must outlive the call.
inline Variant VariantRefI2(int16_t* p) {
  Variant v = VariantEmpty();
  v.type = VarType::ByRef | VarType::I2;
  v.refI2 = p;
  return v;
}
/// By reference to a 32-bit integer, as VariantRefI2.
inline Variant VariantRefI4(int32_t* p) {
  Variant v = VariantEmpty();
  v.type = VarType::ByRef | VarType::I4;
  v.refI4 = p;
  return v;
}

/// The kinds a dispatch call can be.
namespace InvokeKind {
constexpr uint16_t Method = 1;          ///< a method call
constexpr uint16_t PropertyGet = 2;     ///< reading a property
constexpr uint16_t PropertyPut = 4;     ///< setting a property to a value
constexpr uint16_t PropertyPutRef = 8;  ///< setting a property to an object reference
}  // namespace InvokeKind

/// A member's dispatch id (DispId::* in Calendar.h).
using DISPID = int32_t;

/// What a failing member reported with DISP_E_EXCEPTION: its error number and text (the caller frees it).
struct ExceptionInfo {
  int32_t number;      ///< the error number (ErrorNumberOf of the status)
  String description;  ///< its text, owned by the caller
};

/// Members by id, as a host calls them without knowing the object's function table.
class IDispatch : public IUnknown {
 public:
  /// The identity of this interface.
  static constexpr Guid Iid = {0x5390C120, 0x1B4A, 0x4F91, {0xB5, 0x9C, 0x51, 0x0D, 0x39, 0xA3, 0xB8, 0x9C}};

  /// 1 when the object describes itself through GetTypeInfo, else 0.
  virtual HRESULT GetTypeInfoCount(uint32_t* count) = 0;
  /// The description of the object's interface (index 0); E_INVALIDARG for any other index.
  virtual HRESULT GetTypeInfo(uint32_t index, ITypeInfo** info) = 0;
  /// names[0] is a member's name, compared without regard to case; names[1..count-1] name its parameters, whose
  /// ids are their positions. DISP_E_UNKNOWNNAME when any name is unknown (its id is then -1).
  virtual HRESULT GetIDsOfNames(const char16_t* const* names, uint32_t count, DISPID* ids) = 0;
  /// Calls a member: `args` in declaration order (a put passes its value last), `result` for a method's or
  /// getter's value (may be nullptr; overwritten on success, so pass it empty), `error` for the member's own
  /// failure (may be nullptr). The arguments stay the caller's: by-reference ones are written through; the result
  /// becomes the caller's to clear.
  /// Statuses: DISP_E_MEMBERNOTFOUND for an id or kind the object lacks, DISP_E_BADPARAMCOUNT for a wrong
  /// number of arguments, DISP_E_TYPEMISMATCH and DISP_E_OVERFLOW for an argument that does not convert, and
  /// DISP_E_EXCEPTION with `error` for any other failure of the member.
  virtual HRESULT Invoke(DISPID id, uint16_t kind, Variant* args, uint32_t argCount, Variant* result,
                         ExceptionInfo* error) = 0;

 protected:
  ~IDispatch() = default;
};

/// Frees what a variant owns (a string, an object reference) and leaves it Empty; by-reference variants own
/// nothing.
inline void VariantClear(Variant& v) {
  if (v.type == VarType::String) StringFree(v.string);
  if (v.type == VarType::Object && v.object) v.object->Release();
  v = VariantEmpty();
}

/// A variant holding another reference to `object` (nullptr gives Nothing).
inline Variant VariantObject(IDispatch* object) {
  Variant v = VariantEmpty();
  v.type = VarType::Object;
  v.object = object;
  if (object) object->AddRef();
  return v;
}

}  // namespace qm::api
