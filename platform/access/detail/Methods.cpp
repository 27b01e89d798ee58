// The bridge's answers to method calls: the Accessible, Application, Component, Action and Table interfaces
// and their properties.
#include <algorithm>
#include <climits>
#include <cstdint>
#include <string>

#include "platform/access/detail/BridgeImpl.h"
#include "platform/access/detail/DbusLibrary.h"
#include "platform/access/detail/Signatures.h"
#include "platform/access/detail/TextMethods.h"
#include "platform/core/Window.h"

namespace qm::platform {

using detail::Dbus;
using detail::Ref;

namespace detail {

// Writes a reference as the struct of bus name and object path, signature (so), that the replies
// use for every object. For a string type libdbus wants the address of the char pointer, not the
// pointer itself, hence the two local pointers.
void AppendRef(DBusMessageIter* it, const std::string& bus, const Ref& ref) {
  DBusMessageIter s;
  Dbus().message_iter_open_container(it, DBUS_TYPE_STRUCT, nullptr, &s);
  const char* name = bus.c_str();
  // The path needs a named local: p points into it and has to stay valid until the append below
  // has run.
  const std::string path = PathOf(ref);
  const char* p = path.c_str();
  Dbus().message_iter_append_basic(&s, DBUS_TYPE_STRING, &name);
  Dbus().message_iter_append_basic(&s, DBUS_TYPE_OBJECT_PATH, &p);
  Dbus().message_iter_close_container(it, &s);
}

// D-Bus has no null value, so "no object" still has to be a full (so) struct. An object path may
// not be empty on the wire, so NullPath takes its place, beside an empty bus name.
void AppendNullRef(DBusMessageIter* it) {
  DBusMessageIter s;
  Dbus().message_iter_open_container(it, DBUS_TYPE_STRUCT, nullptr, &s);
  const char* name = "";
  const char* p = NullPath;
  Dbus().message_iter_append_basic(&s, DBUS_TYPE_STRING, &name);
  Dbus().message_iter_append_basic(&s, DBUS_TYPE_OBJECT_PATH, &p);
  Dbus().message_iter_close_container(it, &s);
}

}  // namespace detail

namespace {

constexpr const char* AccessibleIface = "org.a11y.atspi.Accessible";
constexpr const char* ApplicationIface = "org.a11y.atspi.Application";
constexpr const char* ComponentIface = "org.a11y.atspi.Component";
constexpr const char* ActionIface = "org.a11y.atspi.Action";
constexpr const char* TableIface = "org.a11y.atspi.Table";
constexpr const char* ValueIface = "org.a11y.atspi.Value";
constexpr uint32_t RelationLabelFor = 1, RelationLabelledBy = 2;
constexpr const char* PropertiesIface = "org.freedesktop.DBus.Properties";
constexpr const char* RegistryName = "org.a11y.atspi.Registry";
// OriginOf tests for window and parent alone, so any other number a caller sends is treated like
// CoordScreen.
constexpr uint32_t CoordScreen = 0, CoordWindow = 1, CoordParent = 2;
constexpr uint32_t LayerWidget = 3, LayerWindow = 7;

// The text goes out as a C string: it ends at the first zero byte, and libdbus expects it to be
// valid UTF-8.
void PutString(DBusMessageIter* it, const std::string& text) {
  const char* s = text.c_str();
  Dbus().message_iter_append_basic(it, DBUS_TYPE_STRING, &s);
}
void PutInt(DBusMessageIter* it, int32_t v) { Dbus().message_iter_append_basic(it, DBUS_TYPE_INT32, &v); }
void PutUint(DBusMessageIter* it, uint32_t v) { Dbus().message_iter_append_basic(it, DBUS_TYPE_UINT32, &v); }
// dbus_bool_t is 32 bits wide. Handing libdbus the address of a C++ bool would make it read past
// the variable, so the value is widened first.
void PutBool(DBusMessageIter* it, bool b) {
  dbus_bool_t v = b ? TRUE : FALSE;
  Dbus().message_iter_append_basic(it, DBUS_TYPE_BOOLEAN, &v);
}

// One call being answered: its object, its arguments and the reply being written.
struct Call {
  AtspiBridge::Impl& bridge;
  // Borrowed from the caller of Answer; nothing here releases it.
  DBusMessage* message;
  Ref ref;
  // Stays null until a handler writes something. Answer takes a null reply after dispatch to mean
  // that no handler knew the method, so a handler with nothing to return must still call Reply().
  DBusMessage* reply = nullptr;
  DBusMessageIter out{};

  // Creates the method return on first use and hands back the same iterator each time. Successive
  // Put calls therefore append to one message, and a container can be opened and closed through
  // separate calls to Reply().
  DBusMessageIter* Reply() {
    if (!reply) {
      reply = Dbus().message_new_method_return(message);
      Dbus().message_iter_init_append(reply, &out);
    }
    return &out;
  }
  // Walks the arguments from the start on each call, so they can be read in any order. An argument
  // that is absent or of another type reads as 0, which callers can't tell from a real 0.
  int32_t IntArg(int index) const {
    DBusMessageIter it;
    if (!Dbus().message_iter_init(message, &it)) return 0;
    for (int i = 0; i < index; ++i)
      if (!Dbus().message_iter_next(&it)) return 0;
    const int type = Dbus().message_iter_get_arg_type(&it);
    if (type == DBUS_TYPE_INT32) {
      dbus_int32_t v = 0;
      Dbus().message_iter_get_basic(&it, &v);
      return v;
    }
    if (type == DBUS_TYPE_UINT32) {
      dbus_uint32_t v = 0;
      Dbus().message_iter_get_basic(&it, &v);
      // Clamped rather than wrapped: 4294967295 becomes 2147483647, not -1, so a huge unsigned
      // index stays out of range instead of turning negative.
      return static_cast<int32_t>(std::min<dbus_uint32_t>(v, 0x7FFFFFFF));
    }
    return 0;
  }
  // Returns a copy, because the pointer libdbus gives belongs to the message. An absent argument
  // or one of another type reads as an empty string.
  std::string StringArg(int index) const {
    DBusMessageIter it;
    if (!Dbus().message_iter_init(message, &it)) return {};
    for (int i = 0; i < index; ++i)
      if (!Dbus().message_iter_next(&it)) return {};
    if (Dbus().message_iter_get_arg_type(&it) != DBUS_TYPE_STRING) return {};
    const char* s = nullptr;
    Dbus().message_iter_get_basic(&it, &s);
    return s ? s : "";
  }
  // Three cases: no object gives the null reference, the root asked about from the root gives the
  // registry, and the rest gives an object on this bridge's own bus name. A top-level window whose
  // parent is the root thus still points at this application.
  void PutRef(DBusMessageIter* it, const std::optional<Ref>& r) {
    if (!r) {
      detail::AppendNullRef(it);
    } else if (r->IsRoot() && ref.IsRoot()) {
      // The application's parent is the registry's desktop.
      DBusMessageIter s;
      Dbus().message_iter_open_container(it, DBUS_TYPE_STRUCT, nullptr, &s);
      PutString(&s, RegistryName);
      const char* p = detail::RootPath;
      Dbus().message_iter_append_basic(&s, DBUS_TYPE_OBJECT_PATH, &p);
      Dbus().message_iter_close_container(it, &s);
    } else {
      detail::AppendRef(it, bridge.unique, *r);
    }
  }
};

AccessibleNode NodeOf(const Call& c) { return detail::Describe(c.ref, c.bridge.appName); }

// Has to agree with the dispatch in Answer, which serves the root no Component, Action, Table,
// Value or Text calls. That is why the root leaves early with two names.
std::vector<std::string> Interfaces(const Ref& ref, const AccessibleNode& node) {
  std::vector<std::string> names{AccessibleIface};
  if (ref.IsRoot()) {
    names.push_back(ApplicationIface);
    return names;
  }
  names.push_back(ComponentIface);
  if (!node.actions.empty()) names.push_back(ActionIface);
  // TableOf can give a table whose part differs from the one asked about. Comparing the parts
  // keeps the Table interface on the table object itself.
  if (std::optional<AccessibleTable> table = detail::TableOf(ref); table && table->part == ref.part)
    names.push_back(TableIface);
  if (detail::ValueOf(ref)) names.push_back(ValueIface);
  if (detail::HasText(node)) names.push_back(detail::TextIface);
  return names;
}

// Writes one property's value as a variant; false for a property the interface does not have.
bool PutProperty(Call& c, const std::string& iface, const std::string& name, DBusMessageIter* it) {
  // Opens the variant, lets write fill it and closes it; what write appends has to match the
  // signature exactly. It returns true so that each property is a single return. False is returned
  // only before anything was written, which lets callers put something else in its place.
  auto variant = [&](const char* signature, auto&& write) {
    DBusMessageIter v;
    Dbus().message_iter_open_container(it, DBUS_TYPE_VARIANT, signature, &v);
    write(&v);
    Dbus().message_iter_close_container(it, &v);
    return true;
  };
  if (iface == AccessibleIface) {
    const AccessibleNode node = NodeOf(c);
    if (name == "Name") return variant("s", [&](DBusMessageIter* v) { PutString(v, node.name); });
    if (name == "Description") return variant("s", [&](DBusMessageIter* v) { PutString(v, node.description); });
    if (name == "Parent")
      return variant("(so)", [&](DBusMessageIter* v) {
        // For the root this passes a root reference on purpose: PutRef turns root-of-root into the
        // registry's desktop.
        c.PutRef(v, c.ref.IsRoot() ? std::optional<Ref>(Ref{}) : detail::ParentOf(c.ref));
      });
    if (name == "ChildCount")
      return variant("i",
                     [&](DBusMessageIter* v) { PutInt(v, static_cast<int32_t>(detail::ChildrenOf(c.ref).size())); });
    if (name == "Locale") return variant("s", [&](DBusMessageIter* v) { PutString(v, "en_GB.UTF-8"); });
    if (name == "AccessibleId") return variant("s", [&](DBusMessageIter* v) { PutString(v, detail::PathOf(c.ref)); });
    if (name == "HelpText") return variant("s", [&](DBusMessageIter* v) { PutString(v, ""); });
    return false;
  }
  if (iface == ApplicationIface && c.ref.IsRoot()) {
    if (name == "ToolkitName") return variant("s", [&](DBusMessageIter* v) { PutString(v, "qmcontrols"); });
    if (name == "Version") return variant("s", [&](DBusMessageIter* v) { PutString(v, "1.0"); });
    if (name == "AtspiVersion") return variant("s", [&](DBusMessageIter* v) { PutString(v, "2.1"); });
    // The number last stored through Properties.Set on this interface, see AnswerProperties.
    if (name == "Id") return variant("i", [&](DBusMessageIter* v) { PutInt(v, c.bridge.appId); });
    return false;
  }
  if (iface == ActionIface && name == "NActions")
    return variant("i", [&](DBusMessageIter* v) { PutInt(v, static_cast<int32_t>(NodeOf(c).actions.size())); });
  if (iface == ValueIface) {
    // Read once, before the names are compared, so an object without a value has none of these
    // properties and the four numbers come from one reading.
    const std::optional<AccessibleValue> value = detail::ValueOf(c.ref);
    if (!value) return false;
    // Capturing v by reference is sound because variant calls the writer before it returns.
    auto number = [&](double v) {
      return variant("d", [&](DBusMessageIter* out) { Dbus().message_iter_append_basic(out, DBUS_TYPE_DOUBLE, &v); });
    };
    if (name == "CurrentValue") return number(value->current);
    if (name == "MinimumValue") return number(value->minimum);
    if (name == "MaximumValue") return number(value->maximum);
    if (name == "MinimumIncrement") return number(value->step);
    if (name == "Text") return variant("s", [&](DBusMessageIter* v) { PutString(v, ""); });
    return false;
  }
  if (iface == detail::TextIface) {
    const AccessibleNode node = NodeOf(c);
    if (!detail::HasText(node)) return false;
    if (name == "CharacterCount")
      return variant("i", [&](DBusMessageIter* v) { PutInt(v, detail::CharacterCount(node.name)); });
    if (name == "CaretOffset") return variant("i", [&](DBusMessageIter* v) { PutInt(v, -1); });
    return false;
  }
  if (iface == TableIface) {
    std::optional<AccessibleTable> table = detail::TableOf(c.ref);
    if (!table) return false;
    if (name == "NRows") return variant("i", [&](DBusMessageIter* v) { PutInt(v, table->rows); });
    if (name == "NColumns") return variant("i", [&](DBusMessageIter* v) { PutInt(v, table->columns); });
    // Rows and columns are not selected as a whole: these zeros match the empty arrays and the
    // false answers in AnswerTable. Selection is told cell by cell through IsSelected.
    if (name == "NSelectedRows" || name == "NSelectedColumns")
      return variant("i", [&](DBusMessageIter* v) { PutInt(v, 0); });
    if (name == "Caption" || name == "Summary")
      return variant("(so)", [&](DBusMessageIter* v) { c.PutRef(v, std::nullopt); });
    return false;
  }
  return false;
}

// Serves Get, GetAll and two kinds of Set. Another Set leaves the reply null, and Answer turns
// that into an error.
void AnswerProperties(Call& c, const std::string& member) {
  const std::string iface = c.StringArg(0);
  if (member == "Get") {
    DBusMessageIter* out = c.Reply();
    if (!PutProperty(c, iface, c.StringArg(1), out)) {
      // The reply was already created for PutProperty to write into, so it is released before the
      // error replaces it. From here c.out belongs to a released message and must not be written
      // to.
      Dbus().message_unref(c.reply);
      c.reply = Dbus().message_new_error(c.message, DBUS_ERROR_UNKNOWN_PROPERTY, "no such property");
    }
    return;
  }
  if (member == "GetAll") {
    // Keep these names in step with PutProperty: a name listed here that it refuses goes out as an
    // empty string, and a property not listed is reachable through Get alone. An interface that is
    // not in the map gives an empty dictionary, not an error.
    static const std::map<std::string, std::vector<const char*>> all{
        {AccessibleIface, {"Name", "Description", "Parent", "ChildCount", "Locale", "AccessibleId"}},
        {ApplicationIface, {"ToolkitName", "Version", "AtspiVersion", "Id"}},
        {ActionIface, {"NActions"}},
        {TableIface, {"NRows", "NColumns", "NSelectedRows", "NSelectedColumns", "Caption", "Summary"}},
        {ValueIface, {"CurrentValue", "MinimumValue", "MaximumValue", "MinimumIncrement", "Text"}},
        {detail::TextIface, {"CharacterCount", "CaretOffset"}}};
    DBusMessageIter dict;
    Dbus().message_iter_open_container(c.Reply(), DBUS_TYPE_ARRAY, "{sv}", &dict);
    if (auto it = all.find(iface); it != all.end())
      for (const char* name : it->second) {
        DBusMessageIter entry;
        Dbus().message_iter_open_container(&dict, DBUS_TYPE_DICT_ENTRY, nullptr, &entry);
        PutString(&entry, name);
        // The key is already in the entry, and a dictionary entry must hold a key and a value. A
        // refused property therefore gets an empty string variant; asking for the Table properties
        // of an object without a table gives six of them.
        if (!PutProperty(c, iface, name, &entry)) {
          DBusMessageIter v;
          Dbus().message_iter_open_container(&entry, DBUS_TYPE_VARIANT, "s", &v);
          PutString(&v, "");
          Dbus().message_iter_close_container(&entry, &v);
        }
        Dbus().message_iter_close_container(&dict, &entry);
      }
    Dbus().message_iter_close_container(c.Reply(), &dict);
    return;
  }
  if (member == "Set" && iface == ValueIface && c.StringArg(1) == "CurrentValue" && !c.ref.IsRoot()) {
    DBusMessageIter it, v;
    double value = 0;
    // The two steps pass the interface and property names and reach the variant, whose content
    // needs an iterator of its own.
    if (Dbus().message_iter_init(c.message, &it) && Dbus().message_iter_next(&it) && Dbus().message_iter_next(&it) &&
        Dbus().message_iter_get_arg_type(&it) == DBUS_TYPE_VARIANT) {
      Dbus().message_iter_recurse(&it, &v);
      if (Dbus().message_iter_get_arg_type(&v) == DBUS_TYPE_DOUBLE) Dbus().message_iter_get_basic(&v, &value);
    }
    // Setting the value runs the control's handlers: it happens once the caller has its answer.
    const Ref ref = c.ref;
    // Captures by value because the Call lives on the stack of Answer and is gone when this runs.
    // The object may have gone in the meantime too, hence the second look at IsAlive and the
    // provider.
    c.bridge.deferred.push_back([ref, value] {
      if (!detail::IsAlive(ref)) return;
      if (AccessibleProvider* provider = GetAccessibleProvider(ref.hwnd)) provider->SetCurrentValue(value);
    });
    // An empty return still has to be created, or Answer would report an unknown method.
    c.Reply();
    return;
  }
  if (member == "Set" && iface == ApplicationIface && c.StringArg(1) == "Id" && c.ref.IsRoot()) {
    DBusMessageIter it, v;
    if (Dbus().message_iter_init(c.message, &it) && Dbus().message_iter_next(&it) && Dbus().message_iter_next(&it) &&
        Dbus().message_iter_get_arg_type(&it) == DBUS_TYPE_VARIANT) {
      Dbus().message_iter_recurse(&it, &v);
      // Reads straight into the bridge's field; with a variant of another type the earlier id
      // stays.
      if (Dbus().message_iter_get_arg_type(&v) == DBUS_TYPE_INT32) Dbus().message_iter_get_basic(&v, &c.bridge.appId);
    }
    c.Reply();
  }
}

void AnswerAccessible(Call& c, const std::string& member) {
  // Runs before the member is known, and also for an object that is gone, since Answer lets
  // GetState through for those. Describe must cope with such a reference.
  const AccessibleNode node = NodeOf(c);
  if (member == "GetChildAtIndex") {
    const std::vector<Ref> children = detail::ChildrenOf(c.ref);
    const int32_t i = c.IntArg(0);
    // The sign is tested before the cast, as -1 would become a huge size_t. An index out of range
    // gives the null reference, not an error.
    c.PutRef(c.Reply(), i >= 0 && static_cast<size_t>(i) < children.size()
                            ? std::optional<Ref>(children[static_cast<size_t>(i)])
                            : std::nullopt);
  } else if (member == "GetChildren") {
    DBusMessageIter array;
    Dbus().message_iter_open_container(c.Reply(), DBUS_TYPE_ARRAY, "(so)", &array);
    for (const Ref& child : detail::ChildrenOf(c.ref)) detail::AppendRef(&array, c.bridge.unique, child);
    Dbus().message_iter_close_container(c.Reply(), &array);
  } else if (member == "GetIndexInParent") {
    PutInt(c.Reply(), c.ref.IsRoot() ? -1 : detail::IndexInParent(c.ref));
  } else if (member == "GetRelationSet") {
    DBusMessageIter array;
    Dbus().message_iter_open_container(c.Reply(), DBUS_TYPE_ARRAY, "(ua(so))", &array);
    // Appends one relation: its type and an array of targets that here holds a single window. Part
    // -1 names the window itself rather than one of its parts.
    auto relation = [&](uint32_t type, HWND other) {
      DBusMessageIter entry, targets;
      Dbus().message_iter_open_container(&array, DBUS_TYPE_STRUCT, nullptr, &entry);
      PutUint(&entry, type);
      Dbus().message_iter_open_container(&entry, DBUS_TYPE_ARRAY, "(so)", &targets);
      detail::AppendRef(&targets, c.bridge.unique, Ref{other, -1});
      Dbus().message_iter_close_container(&entry, &targets);
      Dbus().message_iter_close_container(&array, &entry);
    };
    // Labels tie whole windows together, so the root and the parts of a window answer with an
    // empty array. The two lookups are the two directions of one link: a control names its label,
    // and the label names its control.
    if (!c.ref.IsRoot() && c.ref.part < 0) {
      if (const HWND label = GetAccessibleLabel(c.ref.hwnd)) relation(RelationLabelledBy, label);
      if (const HWND labelled = GetLabelledWindow(c.ref.hwnd)) relation(RelationLabelFor, labelled);
    }
    Dbus().message_iter_close_container(c.Reply(), &array);
  } else if (member == "GetRole") {
    // The root's role is fixed here and in the role name below instead of coming from its node;
    // the two must be changed together.
    PutUint(c.Reply(), c.ref.IsRoot() ? 75u : detail::RoleNumber(node.role));
  } else if (member == "GetRoleName" || member == "GetLocalizedRoleName") {
    PutString(c.Reply(), c.ref.IsRoot() ? "application" : detail::RoleName(node.role));
  } else if (member == "GetState") {
    // The 64 state bits travel as two 32-bit words, low word first. Bit 33, for example, arrives
    // as bit 1 of the second word.
    const uint64_t bits = detail::StateBits(c.ref, node);
    DBusMessageIter array;
    Dbus().message_iter_open_container(c.Reply(), DBUS_TYPE_ARRAY, "u", &array);
    PutUint(&array, static_cast<uint32_t>(bits & 0xFFFFFFFFu));
    PutUint(&array, static_cast<uint32_t>(bits >> 32));
    Dbus().message_iter_close_container(c.Reply(), &array);
  } else if (member == "GetAttributes") {
    DBusMessageIter dict;
    Dbus().message_iter_open_container(c.Reply(), DBUS_TYPE_ARRAY, "{ss}", &dict);
    // A status line is a live region: readers speak what changes in it without the focus going there.
    if (!c.ref.IsRoot() && node.role == AccessRole::StatusBar)
      for (const char* key : {"live", "container-live"}) {
        DBusMessageIter entry;
        Dbus().message_iter_open_container(&dict, DBUS_TYPE_DICT_ENTRY, nullptr, &entry);
        PutString(&entry, key);
        PutString(&entry, "polite");
        Dbus().message_iter_close_container(&dict, &entry);
      }
    Dbus().message_iter_close_container(c.Reply(), &dict);
  } else if (member == "GetApplication") {
    detail::AppendRef(c.Reply(), c.bridge.unique, Ref{});
  } else if (member == "GetInterfaces") {
    DBusMessageIter array;
    Dbus().message_iter_open_container(c.Reply(), DBUS_TYPE_ARRAY, "s", &array);
    for (const std::string& name : Interfaces(c.ref, node)) PutString(&array, name);
    Dbus().message_iter_close_container(c.Reply(), &array);
  }
}

// A number worked out in 64 bits, into the 32 bits of a reply: past the range it stays at the range's end.
int32_t Saturated(int64_t v) { return static_cast<int32_t>(std::clamp<int64_t>(v, INT32_MIN, INT32_MAX)); }

// The origin of the coordinates asked for on the screen: the screen's, the top-level window's or the parent's.
POINT OriginOf(const Ref& ref, uint32_t coords) {
  // Asking for the top-level window makes a reference to a part or a nested child measure from the
  // same corner as the window around it.
  if (coords == CoordWindow) {
    RECT top{};
    GetWindowRect(GetTopLevel(ref.hwnd), &top);
    return {top.left, top.top};
  }
  if (coords == CoordParent) {
    // An object without a parent is measured from 0,0, which is the same as screen coordinates.
    std::optional<Ref> parent = detail::ParentOf(ref);
    RECT p = parent ? detail::ScreenRect(*parent) : RECT{};
    return {p.left, p.top};
  }
  return {0, 0};
}

// A rectangle of the screen in the coordinates asked for.
RECT InCoords(const Ref& ref, RECT r, uint32_t coords) {
  // With the origin at x 100, a screen rectangle from 130 to 180 becomes 30 to 80. The subtraction
  // runs in 64 bits because the difference of two 32-bit values may not fit in 32; each edge is
  // then clamped on its own.
  const POINT origin = OriginOf(ref, coords);
  return RECT{Saturated(int64_t{r.left} - origin.x), Saturated(int64_t{r.top} - origin.y),
              Saturated(int64_t{r.right} - origin.x), Saturated(int64_t{r.bottom} - origin.y)};
}

// A point given in the coordinates asked for, on the screen; nothing when it lies past the screen's 32 bits.
std::optional<POINT> OnScreen(const Ref& ref, int32_t x, int32_t y, uint32_t coords) {
  // The reverse of InCoords: x 30 with the origin at 100 is 130 on the screen.
  const POINT origin = OriginOf(ref, coords);
  const int64_t sx = int64_t{x} + origin.x, sy = int64_t{y} + origin.y;
  // A sum that clamping would change lies outside 32 bits. It is refused rather than clamped,
  // since a point moved to the edge could hit an object that isn't there.
  if (sx != Saturated(sx) || sy != Saturated(sy)) return std::nullopt;
  return POINT{static_cast<int32_t>(sx), static_cast<int32_t>(sy)};
}

// The deepest object under a point: child windows through the window layer, then the window's parts.
std::optional<Ref> ObjectAt(const Ref& ref, POINT screen) {
  RECT own = detail::ScreenRect(ref);
  // A point outside the object ends the search of its whole subtree, so a child reaching beyond
  // its parent is not found there. PtInRect counts the left and top edges as inside, the right and
  // bottom ones as outside. The root is not tested.
  if (!ref.IsRoot() && !PtInRect(&own, screen)) return std::nullopt;
  // The first child that reports a hit wins, so where siblings overlap the order of ChildrenOf
  // decides.
  for (const Ref& child : detail::ChildrenOf(ref)) {
    // Parts have no window of their own to ask, so visibility is tested for whole windows alone.
    if (!child.IsRoot() && child.part < 0 && !IsWindowVisible(child.hwnd)) continue;
    if (std::optional<Ref> hit = ObjectAt(child, screen)) return hit;
  }
  // With no child hit the object itself is the answer, except for the root, which is never
  // returned as a hit.
  return ref.IsRoot() ? std::nullopt : std::optional<Ref>(ref);
}

void AnswerComponent(Call& c, const std::string& member) {
  const RECT screen = detail::ScreenRect(c.ref);
  auto coords = [&c](int index) { return static_cast<uint32_t>(c.IntArg(index)); };
  if (member == "GetExtents") {
    const RECT r = InCoords(c.ref, screen, coords(0));
    // Extents go out as one struct of four numbers, whereas position and size below are two
    // separate values in the reply. Clients check the signature, so the shapes are not
    // interchangeable.
    DBusMessageIter s;
    Dbus().message_iter_open_container(c.Reply(), DBUS_TYPE_STRUCT, nullptr, &s);
    PutInt(&s, r.left);
    PutInt(&s, r.top);
    PutInt(&s, Saturated(int64_t{r.right} - r.left));
    PutInt(&s, Saturated(int64_t{r.bottom} - r.top));
    Dbus().message_iter_close_container(c.Reply(), &s);
  } else if (member == "GetPosition") {
    const RECT r = InCoords(c.ref, screen, coords(0));
    PutInt(c.Reply(), r.left);
    PutInt(c.Reply(), r.top);
  } else if (member == "GetSize") {
    PutInt(c.Reply(), Saturated(int64_t{screen.right} - screen.left));
    PutInt(c.Reply(), Saturated(int64_t{screen.bottom} - screen.top));
  } else if (member == "Contains" || member == "GetAccessibleAtPoint") {
    const std::optional<POINT> p = OnScreen(c.ref, c.IntArg(0), c.IntArg(1), coords(2));
    // Contains looks at this object's rectangle alone, while the other member descends through the
    // children. A point that does not fit the screen's range gives false or the null reference.
    if (member == "Contains") PutBool(c.Reply(), p && PtInRect(&screen, *p));
    else c.PutRef(c.Reply(), p ? ObjectAt(c.ref, *p) : std::nullopt);
  } else if (member == "GetLayer") {
    // A part counts as a widget even inside a window without a parent.
    PutUint(c.Reply(), c.ref.part < 0 && !GetParent(c.ref.hwnd) ? LayerWindow : LayerWidget);
  } else if (member == "GetMDIZOrder") {
    // The variable must really be 16 bits wide, as libdbus reads as many bytes as the type code
    // says.
    const dbus_int16_t z = 0;
    Dbus().message_iter_append_basic(c.Reply(), DBUS_TYPE_INT16, &z);
  } else if (member == "GetAlpha") {
    const double alpha = 1.0;
    Dbus().message_iter_append_basic(c.Reply(), DBUS_TYPE_DOUBLE, &alpha);
  } else if (member == "GrabFocus") {
    const HWND hwnd = c.ref.hwnd;
    // The focus change can run handlers, so it waits in the queue like the other changes. True
    // below means the request was queued, not that the focus has moved. For a part, the window
    // that holds it gets the focus.
    c.bridge.deferred.push_back([hwnd] {
      if (IsWindow(hwnd)) SetFocus(hwnd);
    });
    PutBool(c.Reply(), true);
  }
}

void AnswerAction(Call& c, const std::string& member) {
  const AccessibleNode node = NodeOf(c);
  const int32_t i = c.IntArg(0);
  // An index outside the list leaves the name empty, so GetName answers with an empty string and
  // DoAction with false. GetActions takes no index and ignores both.
  const bool valid = i >= 0 && i < static_cast<int32_t>(node.actions.size());
  const std::string name = valid ? node.actions[static_cast<size_t>(i)] : std::string();
  if (member == "GetName" || member == "GetLocalizedName") {
    PutString(c.Reply(), name);
  } else if (member == "GetDescription" || member == "GetKeyBinding") {
    PutString(c.Reply(), "");
  } else if (member == "GetActions") {
    DBusMessageIter array;
    Dbus().message_iter_open_container(c.Reply(), DBUS_TYPE_ARRAY, "(sss)", &array);
    for (const std::string& action : node.actions) {
      DBusMessageIter s;
      Dbus().message_iter_open_container(&array, DBUS_TYPE_STRUCT, nullptr, &s);
      // Each entry is name, description and key binding; the two empty strings agree with what
      // GetDescription and GetKeyBinding answer.
      PutString(&s, action);
      PutString(&s, "");
      PutString(&s, "");
      Dbus().message_iter_close_container(&array, &s);
    }
    Dbus().message_iter_close_container(c.Reply(), &array);
  } else if (member == "DoAction") {
    // The action may end the dialog or destroy this very object: it runs once the caller has its answer.
    if (valid) {
      const Ref ref = c.ref;
      // The action is kept by its index, not its name, so it is the provider's action at that
      // index when the queue runs.
      c.bridge.deferred.push_back([ref, i] {
        if (!detail::IsAlive(ref)) return;
        if (AccessibleProvider* provider = GetAccessibleProvider(ref.hwnd)) provider->DoAction(ref.part, i);
      });
    }
    PutBool(c.Reply(), valid);
  }
}

void AnswerTable(Call& c, const std::string& member) {
  std::optional<AccessibleTable> t = detail::TableOf(c.ref);
  // Leaving without a reply makes Answer report an unknown method for an object that has no table.
  if (!t) return;
  // What a and b mean depends on the member: row and column, a cell index, or in a alone a column.
  // Arguments a member does not have read as 0.
  const int32_t a = c.IntArg(0), b = c.IntArg(1);
  const bool inside = a >= 0 && a < t->rows && b >= 0 && b < t->columns;
  const int32_t cells = t->rows * t->columns;
  if (member == "GetAccessibleAt") {
    // Cells are numbered row by row from firstCell. With 4 columns and firstCell 10, row 2 and
    // column 3 give part 10 + 2 * 4 + 3 = 21.
    c.PutRef(c.Reply(), inside ? std::optional<Ref>(Ref{c.ref.hwnd, t->firstCell + a * t->columns + b}) : std::nullopt);
  } else if (member == "GetIndexAt") {
    // The index leaves firstCell out: the same cell is 2 * 4 + 3 = 11.
    PutInt(c.Reply(), inside ? a * t->columns + b : -1);
  } else if (member == "GetRowAtIndex") {
    // Undoes GetIndexAt: with 4 columns, index 11 is row 2, column 3. The test against cells also
    // guards the division, as a table without columns has no cells and no index passes.
    PutInt(c.Reply(), a >= 0 && a < cells ? a / t->columns : -1);
  } else if (member == "GetColumnAtIndex") {
    PutInt(c.Reply(), a >= 0 && a < cells ? a % t->columns : -1);
  } else if (member == "GetColumnDescription") {
    PutString(c.Reply(),
              a >= 0 && a < static_cast<int32_t>(t->columnNames.size()) ? t->columnNames[static_cast<size_t>(a)] : "");
  } else if (member == "GetRowDescription") {
    PutString(c.Reply(), "");
  } else if (member == "GetRowExtentAt" || member == "GetColumnExtentAt") {
    PutInt(c.Reply(), inside ? 1 : 0);
  } else if (member == "GetColumnHeader" && t->firstColumnHeader >= 0 && a >= 0 && a < t->columns) {
    // Without column headers, or with a column out of range, the condition fails and the next
    // branch answers with the null reference. That branch has to stay after this one.
    c.PutRef(c.Reply(), Ref{c.ref.hwnd, t->firstColumnHeader + a});
  } else if (member == "GetRowHeader" || member == "GetColumnHeader") {
    c.PutRef(c.Reply(), std::nullopt);
  } else if (member == "GetSelectedRows" || member == "GetSelectedColumns") {
    DBusMessageIter array;
    Dbus().message_iter_open_container(c.Reply(), DBUS_TYPE_ARRAY, "i", &array);
    Dbus().message_iter_close_container(c.Reply(), &array);
  } else if (member == "IsRowSelected" || member == "IsColumnSelected") {
    PutBool(c.Reply(), false);
  } else if (member == "IsSelected") {
    // The cell is described only when it lies inside the table, so no part number is made from a
    // bad row or column.
    const AccessibleNode cell = inside ? detail::Describe(Ref{c.ref.hwnd, t->firstCell + a * t->columns + b}, "")
                                       : AccessibleNode{};
    PutBool(c.Reply(), inside && (cell.states & AccessSelected));
  } else if (member == "GetRowColumnExtentsAtIndex") {
    // The reply has a fixed shape, so all six values are written even for a bad index, with false
    // first and -1 for row and column.
    DBusMessageIter* out = c.Reply();
    PutBool(out, a >= 0 && a < cells);
    PutInt(out, a >= 0 && a < cells ? a / t->columns : -1);
    PutInt(out, a >= 0 && a < cells ? a % t->columns : -1);
    PutInt(out, 1);
    PutInt(out, 1);
    PutBool(out, false);
  }
}

}  // namespace

// Checks the path, that the object is alive and the arguments, in that order, then hands the call
// to one interface's handler. Null means the message has no member or its path names no object
// here; otherwise the caller owns the returned reply or error and must release it.
DBusMessage* AtspiBridge::Impl::Answer(DBusMessage* message) {
  const char* path = Dbus().message_get_path(message);
  const char* iface = Dbus().message_get_interface(message);
  const char* member = Dbus().message_get_member(message);
  if (!path || !member) return nullptr;
  std::optional<Ref> ref = detail::RefOfPath(path);
  if (!ref) return nullptr;
  // A D-Bus call may leave its interface out. The name is then empty here and none of the branches
  // below takes the call.
  const std::string i = iface ? iface : "";
  // GetState is let through for an object that is gone, so that its state can still be asked for;
  // other calls get the error.
  if (!detail::IsAlive(*ref) && !(i == AccessibleIface && std::string(member) == "GetState"))
    return Dbus().message_new_error(message, DBUS_ERROR_UNKNOWN_OBJECT, "the object is gone");
  // Runs before any handler, which matters because the argument readers turn a wrong type into 0
  // or an empty string without reporting it.
  if (!detail::ArgumentsFit(iface, member, Dbus().message_get_signature(message)))
    return Dbus().message_new_error(message, DBUS_ERROR_INVALID_ARGS, "the arguments do not fit the method");
  Call call{*this, message, *ref};
  if (i == ValueIface && !ref->IsRoot()) {
    if (std::string(member) == "SetCurrentValue") {
      DBusMessageIter it;
      double value = 0;
      if (Dbus().message_iter_init(message, &it) && Dbus().message_iter_get_arg_type(&it) == DBUS_TYPE_DOUBLE)
        Dbus().message_iter_get_basic(&it, &value);
      const Ref target = *ref;
      // The same deferred change as Properties.Set on CurrentValue, reached through a direct
      // method; changes to one belong in the other.
      deferred.push_back([target, value] {
        if (!detail::IsAlive(target)) return;
        if (AccessibleProvider* provider = GetAccessibleProvider(target.hwnd)) provider->SetCurrentValue(value);
      });
      call.Reply();
    }
  } else if (i == PropertiesIface) AnswerProperties(call, member);
  else if (i == AccessibleIface) AnswerAccessible(call, member);
  else if (i == ComponentIface && !ref->IsRoot()) AnswerComponent(call, member);
  else if (i == ActionIface && !ref->IsRoot()) AnswerAction(call, member);
  else if (i == TableIface && !ref->IsRoot()) AnswerTable(call, member);
  else if (i == detail::TextIface && !ref->IsRoot()) {
    const AccessibleNode node = detail::Describe(*ref, appName);
    // AnswerText returns a complete message of its own, so Reply() must not have been called
    // before: the message it creates would be overwritten and leak. An object without text keeps
    // the null reply and ends in the error below.
    if (detail::HasText(node)) call.reply = detail::AnswerText(message, node.name, detail::ScreenRect(*ref));
  } else if (i == ApplicationIface && ref->IsRoot() && std::string(member) == "GetLocale")
    PutString(call.Reply(), "en_GB.UTF-8");
  if (!call.reply) return Dbus().message_new_error(message, DBUS_ERROR_UNKNOWN_METHOD, "no such method");
  return call.reply;
}

}  // namespace qm::platform
