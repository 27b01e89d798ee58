/// \file
/// The type-library reader: the library's attributes, its types, their members, parameters and enumeration values.
#pragma once
#include <cstdint>

#include "Unknown.h"

namespace qm::api {

/// The type of a member's value or of a parameter.
namespace TypeKind {
constexpr uint16_t Void = 0;       ///< no value
constexpr uint16_t Boolean = 1;    ///< 16-bit, -1 / 0
constexpr uint16_t Int16 = 2;      ///< 16-bit integer
constexpr uint16_t Int32 = 3;      ///< 32-bit integer
constexpr uint16_t OleColor = 4;   ///< 32-bit colour, 0x00BBGGRR or 0x80000000 plus a system colour index
constexpr uint16_t String = 5;     ///< UTF-16
constexpr uint16_t Font = 6;       ///< the font object, a dispatch object
constexpr uint16_t DayOfWeek = 7;  ///< 32-bit enumeration, 1 = Sunday .. 7 = Saturday
constexpr uint16_t Enum = 8;       ///< 32-bit enumeration of the library, named by typeName
}  // namespace TypeKind

/// What a type is.
namespace TypeInfoKind {
constexpr uint16_t DispatchInterface = 0;  ///< by dispatch id only
constexpr uint16_t Dual = 1;               ///< by dispatch id and by its function table
constexpr uint16_t EventInterface = 2;     ///< the events a class raises
constexpr uint16_t Enumeration = 3;        ///< named values
constexpr uint16_t CoClass = 4;            ///< a class, with its interfaces
}  // namespace TypeInfoKind

/// A member's kind; the values are those of InvokeKind.
namespace MemberKind {
constexpr uint16_t Method = 1;          ///< a method
constexpr uint16_t PropertyGet = 2;     ///< a property's getter
constexpr uint16_t PropertyPut = 4;     ///< a property's setter
constexpr uint16_t PropertyPutRef = 8;  ///< a property's setter by reference
}  // namespace MemberKind

/// What a type allows or is, as bits of TypeAttributes::flags.
namespace TypeFlag {
constexpr uint32_t AppObject = 0x1;        ///< an application object
constexpr uint32_t CanCreate = 0x2;        ///< a class a host can create
constexpr uint32_t Licensed = 0x4;         ///< creating it needs a licence
constexpr uint32_t PreDeclId = 0x8;        ///< a predeclared object of the type's name
constexpr uint32_t Hidden = 0x10;          ///< not shown to users of the library
constexpr uint32_t Control = 0x20;         ///< a control
constexpr uint32_t Dual = 0x40;            ///< by dispatch id and by function table
constexpr uint32_t NonExtensible = 0x80;   ///< no members beyond those described
constexpr uint32_t OleAutomation = 0x100;  ///< only types a dispatch call can carry
}  // namespace TypeFlag
/// What a library is, as bits of LibraryAttributes::flags.
namespace LibFlag {
constexpr uint32_t Restricted = 0x1;  ///< not for use from scripts
constexpr uint32_t Control = 0x2;     ///< holds controls
constexpr uint32_t Hidden = 0x4;      ///< not shown to users
}  // namespace LibFlag

/// Text in these descriptions is 0-terminated UTF-16 that stays valid while the object describing it lives;
/// an empty string means none.
struct LibraryAttributes {
  Guid guid;                   ///< the library's identity
  uint32_t lcid;               ///< its locale id (0: neutral)
  uint16_t majorVersion;       ///< its major version
  uint16_t minorVersion;       ///< its minor version
  uint32_t flags;              ///< LibFlag
  const char16_t* name;        ///< its name
  const char16_t* helpString;  ///< its help text
};

/// A type: its identity, kind, flags, version, counts of members and values, name and help text.
struct TypeAttributes {
  Guid guid;                   ///< the type's identity
  uint16_t kind;               ///< TypeInfoKind
  uint32_t flags;              ///< TypeFlag
  uint16_t majorVersion;       ///< its major version
  uint16_t minorVersion;       ///< its minor version
  uint32_t memberCount;        ///< interfaces: entries in function-table order (a property is a getter and a setter)
  uint32_t valueCount;         ///< enumerations
  const char16_t* name;        ///< its name
  const char16_t* helpString;  ///< its help text
};

/// A member of an interface: name, dispatch id, kind, type, parameters and help text.
struct MemberDescription {
  const char16_t* name;        ///< its name
  int32_t id;                  ///< the dispatch id; a property's getter and setter share it
  uint16_t kind;               ///< MemberKind
  uint16_t type;               ///< TypeKind of a method's or getter's result, or of a setter's value
  const char16_t* typeName;    ///< for TypeKind::Enum
  uint32_t paramCount;         ///< the number of its parameters
  const char16_t* helpString;  ///< its help text
};

/// A parameter of a member.
struct ParamDescription {
  const char16_t* name;      ///< its name
  uint16_t type;             ///< TypeKind
  const char16_t* typeName;  ///< for TypeKind::Enum: the enumeration's name
  int16_t byRef;             ///< -1: by reference, in and out
};

/// A value of an enumeration.
struct EnumValueDescription {
  const char16_t* name;        ///< its name
  int32_t value;               ///< its value
  const char16_t* helpString;  ///< its help text
};

class ITypeLib;

/// One type of the library.
class ITypeInfo : public IUnknown {
 public:
  /// The identity of this interface.
  static constexpr Guid Iid = {0xF41BF382, 0x88A9, 0x4610, {0x9D, 0x75, 0x77, 0x40, 0xB8, 0x02, 0xFC, 0xFE}};

  /// The type's attributes.
  virtual HRESULT GetAttributes(TypeAttributes* attributes) = 0;
  /// Member 0..memberCount-1; E_INVALIDARG beyond.
  virtual HRESULT GetMember(uint32_t index, MemberDescription* member) = 0;
  /// Parameter 0..paramCount-1 of member 0..memberCount-1; E_INVALIDARG beyond.
  virtual HRESULT GetParam(uint32_t memberIndex, uint32_t paramIndex, ParamDescription* param) = 0;
  /// Enumeration value 0..valueCount-1; E_INVALIDARG beyond.
  virtual HRESULT GetValue(uint32_t index, EnumValueDescription* value) = 0;
  /// A class's default interface (which 0) or its default source of events (which 1); E_INVALIDARG when
  /// there is none.
  virtual HRESULT GetImplementedType(uint32_t which, ITypeInfo** type) = 0;
  /// The library that holds the type, with a reference of its own.
  virtual HRESULT GetContainingLibrary(ITypeLib** library) = 0;

 protected:
  ~ITypeInfo() = default;
};

/// The library's types and attributes.
class ITypeLib : public IUnknown {
 public:
  /// The identity of this interface.
  static constexpr Guid Iid = {0x7A84FE22, 0x45CA, 0x4792, {0x91, 0x81, 0xD0, 0x59, 0xF2, 0x0B, 0x66, 0x92}};

  /// The library's attributes.
  virtual HRESULT GetAttributes(LibraryAttributes* attributes) = 0;
  /// The number of types.
  virtual uint32_t GetTypeInfoCount() = 0;
  /// Type 0..count-1 in the library's order; E_INVALIDARG beyond.
  virtual HRESULT GetTypeInfo(uint32_t index, ITypeInfo** type) = 0;
  /// The type of that GUID; E_INVALIDARG when the library has none.
  virtual HRESULT GetTypeInfoOfGuid(const Guid& guid, ITypeInfo** type) = 0;

 protected:
  ~ITypeLib() = default;
};

}  // namespace qm::api
