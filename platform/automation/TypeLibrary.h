// The type-library model: a library of interfaces, event interfaces, enumerations and classes with their members.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/automation/Dispatch.h"

namespace qm::platform {

// The types a member or parameter can have, as a host sees them.
enum class TypeKind {
  Void,
  Boolean,  // 16-bit, -1 / 0
  Int16,
  Int32,
  OleColor,   // 32-bit colour, 0x00BBGGRR or a system colour
  String,     // UTF-16
  Font,       // the font object (IFontDisp)
  DayOfWeek,  // a 32-bit enumeration, 1 = Sunday .. 7 = Saturday
  Enum,       // a 32-bit enumeration of this library, named by `enumName`
};

struct TypeRef {
  TypeKind kind = TypeKind::Void;
  std::string enumName;  // for TypeKind::Enum
};

struct ParamInfo {
  std::string name;
  TypeRef type;
  bool byRef = false;  // in and out
};

enum class MemberKind { Method, PropertyGet, PropertyPut, PropertyPutRef };

struct MemberInfo {
  std::string name;
  DISPID id = 0;
  MemberKind kind = MemberKind::Method;
  TypeRef type;  // the result of a method or getter, or a setter's value
  std::vector<ParamInfo> params;
  std::u16string helpString;  // empty: none
};

struct EnumValue {
  std::string name;
  int32_t value = 0;
  std::u16string helpString;
};

enum class TypeInfoKind { DispatchInterface, Dual, EventInterface, Enumeration, CoClass };

// Type flags, as hosts read them.
namespace TypeFlag {
constexpr uint32_t AppObject = 0x1, CanCreate = 0x2, Licensed = 0x4, PreDeclId = 0x8, Hidden = 0x10, Control = 0x20,
                   Dual = 0x40, NonExtensible = 0x80, OleAutomation = 0x100;
}

struct TypeInfo {
  std::string name;
  std::string guid;  // {XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}
  TypeInfoKind kind = TypeInfoKind::DispatchInterface;
  uint32_t flags = 0;
  uint16_t majorVersion = 1, minorVersion = 0;
  std::u16string helpString;
  std::vector<MemberInfo> members;  // interfaces: in function-table order
  std::vector<EnumValue> values;    // enumerations
  std::string defaultInterface;     // classes
  std::string defaultSource;        // classes: the event interface
};

// Library flags.
namespace LibFlag {
constexpr uint32_t Restricted = 0x1, Control = 0x2, Hidden = 0x4;
}

struct TypeLibrary {
  std::string name;
  std::string guid;
  uint16_t majorVersion = 1, minorVersion = 0;
  uint32_t lcid = 0x409;
  uint32_t flags = 0;
  std::u16string helpString;
  std::vector<TypeInfo> types;

  const TypeInfo* Find(const std::string& typeName) const;
};

// The library as readable IDL-like text.
std::string FormatTypeLibrary(const TypeLibrary& library);

}  // namespace qm::platform
