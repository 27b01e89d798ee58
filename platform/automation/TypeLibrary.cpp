// Finding types in a library and printing it as IDL-like text.
#include "platform/automation/TypeLibrary.h"

#include <cstdio>
#include <sstream>

#include "platform/draw/TextRenderer.h"

namespace qm::platform {

namespace {

// A library enumeration prints under its own name, so enumName must be filled for TypeKind::Enum.
// The switch has no default, and a kind without a case prints as "?".
std::string TypeName(const TypeRef& t) {
  switch (t.kind) {
    case TypeKind::Void: return "void";
    case TypeKind::Boolean: return "VARIANT_BOOL";
    case TypeKind::Int16: return "short";
    case TypeKind::Int32: return "long";
    case TypeKind::OleColor: return "OLE_COLOR";
    case TypeKind::String: return "BSTR";
    case TypeKind::Font: return "Font*";
    case TypeKind::DayOfWeek: return "DayOfWeek";
    case TypeKind::Enum: return t.enumName;
  }
  return "?";
}

// Zero-padded to eight digits, so 0x409 gives 0x00000409. That is ten characters and a terminator,
// which fits the buffer.
std::string Hex(uint32_t v) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "0x%08x", v);
  return buf;
}

std::string Quoted(const std::u16string& s) {
  std::ostringstream q;
  q << '"' << ToUtf8(s) << '"';
  return q.str();
}

// Gives the list without its square brackets, which the caller writes. uuid and version come first
// unconditionally, so each later entry can start with a comma.
std::string Attributes(const TypeInfo& t) {
  std::ostringstream a;
  a << "uuid(" << t.guid << "), version(" << t.majorVersion << "." << t.minorVersion << ")";
  if (!t.helpString.empty()) a << ", helpstring(" << Quoted(t.helpString) << ")";
  if (t.flags & TypeFlag::Hidden) a << ", hidden";
  if (t.flags & TypeFlag::Dual) a << ", dual";
  if (t.flags & TypeFlag::NonExtensible) a << ", nonextensible";
  if (t.flags & TypeFlag::OleAutomation) a << ", oleautomation";
  if (t.flags & TypeFlag::Control) a << ", control";
  // Here the absence of a flag is printed, and only for classes; a missing CanCreate on another
  // kind adds nothing.
  if (t.kind == TypeInfoKind::CoClass && !(t.flags & TypeFlag::CanCreate)) a << ", noncreatable";
  return a.str();
}

// The event argument changes only the return type; ids, attributes and parameters are written
// alike for both.
void FormatMember(std::ostringstream& out, const MemberInfo& m, bool event) {
  // Negative ids stay in decimal, as a cast to unsigned would hide the sign: -4 prints as -4,
  // while 3 prints as 0x00000003.
  std::string id = m.id < 0 ? std::to_string(m.id) : Hex(static_cast<uint32_t>(m.id));
  out << "    [id(" << id << ")";
  if (m.kind == MemberKind::PropertyGet) out << ", propget";
  if (m.kind == MemberKind::PropertyPut) out << ", propput";
  if (m.kind == MemberKind::PropertyPutRef) out << ", propputref";
  if (!m.helpString.empty()) out << ", helpstring(" << Quoted(m.helpString) << ")";
  out << "]\n    ";
  // Every entry of an interface's function table returns a status; events return nothing.
  out << (event ? "void" : "HRESULT") << " " << m.name << "(";
  bool first = true;
  // The lambda shares `first` across the declared parameters and the property value below, so
  // commas come out right even when params is empty. `pointer` also carries the space before the
  // name.
  auto param = [&](const char* direction, const std::string& type, const char* pointer, const std::string& name) {
    out << (first ? "" : ", ") << direction << ' ' << type << pointer << name;
    first = false;
  };
  for (const ParamInfo& p : m.params)
    param(p.byRef ? "[in, out]" : "[in]", TypeName(p.type), p.byRef ? "* " : " ", p.name);
  // A getter's result becomes a last out parameter, because the printed return type is taken by
  // the status. An Int32 getter with no parameters ends as ([out, retval] long* value).
  if (m.kind == MemberKind::PropertyGet) param("[out, retval]", TypeName(m.type), "* ", "value");
  // The new value follows the declared parameters, the same order in which Invoke receives a put's
  // arguments.
  if (m.kind == MemberKind::PropertyPut || m.kind == MemberKind::PropertyPutRef)
    param("[in]", TypeName(m.type), " ", "value");
  out << ");\n";
}

}  // namespace

// The match is case-sensitive and the first one wins. The pointer refers into `types`, so adding
// or removing types can invalidate it.
const TypeInfo* TypeLibrary::Find(const std::string& typeName) const {
  for (const TypeInfo& t : types)
    if (t.name == typeName) return &t;
  return nullptr;
}

std::string FormatTypeLibrary(const TypeLibrary& lib) {
  std::ostringstream out;
  out << "[uuid(" << lib.guid << "), version(" << lib.majorVersion << "." << lib.minorVersion << "), lcid("
      << Hex(lib.lcid) << ")";
  if (!lib.helpString.empty()) out << ", helpstring(" << Quoted(lib.helpString) << ")";
  if (lib.flags & LibFlag::Control) out << ", control";
  out << "]\nlibrary " << lib.name << " {\n";
  for (const TypeInfo& t : lib.types) {
    out << "\n  [" << Attributes(t) << "]\n";
    switch (t.kind) {
      case TypeInfoKind::Enumeration:
        out << "  enum " << t.name << " {\n";
        for (const EnumValue& v : t.values) {
          out << "    [helpstring(" << Quoted(v.helpString) << ")] " << v.name << " = " << v.value << ",\n";
        }
        out << "  };\n";
        break;
      case TypeInfoKind::CoClass:
        out << "  coclass " << t.name << " {\n";
        if (!t.defaultInterface.empty()) out << "    [default] interface " << t.defaultInterface << ";\n";
        if (!t.defaultSource.empty()) out << "    [default, source] dispinterface " << t.defaultSource << ";\n";
        out << "  };\n";
        break;
      case TypeInfoKind::EventInterface:
        out << "  dispinterface " << t.name << " {\n    methods:\n";
        for (const MemberInfo& m : t.members) FormatMember(out, m, true);
        out << "  };\n";
        break;
      default:
        out << "  interface " << t.name << " : IDispatch {\n";
        for (const MemberInfo& m : t.members) FormatMember(out, m, false);
        out << "  };\n";
        break;
    }
  }
  out << "};\n";
  return out.str();
}

}  // namespace qm::platform
