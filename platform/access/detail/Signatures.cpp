// The argument signatures of the methods the bridge answers, checked before a call is read.
#include "platform/access/detail/Signatures.h"

#include <map>
#include <string>
#include <utility>

namespace qm::platform::detail {

namespace {

using Method = std::pair<std::string, std::string>;  // interface, member

// The map is built by the lambda on the first call and kept for the life of the process; C++ runs
// a local static's initializer once even if several threads arrive together, and later calls only
// read it. The key needs the interface as well as the member, because names repeat with different
// arguments: GetAttributes takes nothing on Accessible but "i" on Text.
const std::map<Method, std::string>& Table() {
  static const std::map<Method, std::string> table = [] {
    std::map<Method, std::string> t;
    auto add = [&t](const char* iface, std::initializer_list<std::pair<const char*, const char*>> methods) {
      // Assignment through the index operator means a member listed twice for one interface keeps
      // the later signature, with no warning.
      for (const auto& [member, signature] : methods) t[{iface, member}] = signature;
    };
    // One letter stands for each argument, in order: s string, v variant, i signed and u unsigned
    // 32-bit integer, b boolean. An empty string means the method takes no arguments, which is
    // also checked.
    add("org.freedesktop.DBus.Properties", {{"Get", "ss"}, {"GetAll", "s"}, {"Set", "ssv"}});
    add("org.a11y.atspi.Accessible", {{"GetChildAtIndex", "i"},
                                      {"GetChildren", ""},
                                      {"GetIndexInParent", ""},
                                      {"GetRelationSet", ""},
                                      {"GetRole", ""},
                                      {"GetRoleName", ""},
                                      {"GetLocalizedRoleName", ""},
                                      {"GetState", ""},
                                      {"GetAttributes", ""},
                                      {"GetApplication", ""},
                                      {"GetInterfaces", ""}});
    add("org.a11y.atspi.Application", {{"GetLocale", "u"}});
    add("org.a11y.atspi.Component", {{"Contains", "iiu"},
                                     {"GetAccessibleAtPoint", "iiu"},
                                     {"GetExtents", "u"},
                                     {"GetPosition", "u"},
                                     {"GetSize", ""},
                                     {"GetLayer", ""},
                                     {"GetMDIZOrder", ""},
                                     {"GrabFocus", ""},
                                     {"GetAlpha", ""}});
    add("org.a11y.atspi.Action", {{"GetName", "i"},
                                  {"GetLocalizedName", "i"},
                                  {"GetDescription", "i"},
                                  {"GetKeyBinding", "i"},
                                  {"GetActions", ""},
                                  {"DoAction", "i"}});
    // AnswerText reads an argument that is absent or not an integer as 0, so it cannot tell a
    // malformed call from a real zero. GetText with the single argument 5 would be taken as the
    // range 5 to 0 and answer an empty string; requiring "ii" here catches that.
    add("org.a11y.atspi.Text", {{"GetText", "ii"},
                                {"GetCharacterAtOffset", "i"},
                                {"GetTextAtOffset", "iu"},
                                {"GetStringAtOffset", "iu"},
                                {"GetNSelections", ""},
                                {"GetSelection", "i"},
                                {"GetDefaultAttributes", ""},
                                {"GetAttributes", "i"},
                                {"GetAttributeRun", "ib"},
                                {"GetCharacterExtents", "iu"},
                                {"GetRangeExtents", "iiu"}});
    add("org.a11y.atspi.Table", {{"GetAccessibleAt", "ii"},
                                 {"GetIndexAt", "ii"},
                                 {"GetRowAtIndex", "i"},
                                 {"GetColumnAtIndex", "i"},
                                 {"GetRowDescription", "i"},
                                 {"GetColumnDescription", "i"},
                                 {"GetRowExtentAt", "ii"},
                                 {"GetColumnExtentAt", "ii"},
                                 {"GetRowHeader", "i"},
                                 {"GetColumnHeader", "i"},
                                 {"GetSelectedRows", ""},
                                 {"GetSelectedColumns", ""},
                                 {"IsRowSelected", "i"},
                                 {"IsColumnSelected", "i"},
                                 {"IsSelected", "ii"},
                                 {"GetRowColumnExtentsAtIndex", "i"}});
    return t;
  }();
  return table;
}

}  // namespace

bool ArgumentsFit(const char* iface, const char* member, const char* signature) {
  // A D-Bus call may leave out its interface. A null pointer must not reach the lookup, which
  // would build a std::string from it, so such a call goes unchecked.
  if (!iface || !member) return true;
  const auto it = Table().find({iface, member});
  // The comparison is exact, with a null signature counting as no arguments. For Action's GetName,
  // "i" fits while "", "ii" and "u" do not.
  return it == Table().end() || it->second == (signature ? signature : "");
}

}  // namespace qm::platform::detail
