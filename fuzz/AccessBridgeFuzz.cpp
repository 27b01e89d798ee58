// Fuzz target of the accessibility bridge: method calls of any interface, member, signature and arguments on the
// objects of a form (the application, windows, a calendar's table and its cells, buttons), as a screen reader or
// a hostile client on the bus would send them, answered and their requested actions run.
#include <dbus/dbus.h>

#include <memory>
#include <string>
#include <vector>

#include "calendar/Calendar.h"
#include "fuzz/support/FuzzCheck.h"
#include "fuzz/support/FuzzInput.h"
#include "platform/access/AtspiCalls.h"
#include "platform/backend/headless/HeadlessBackend.h"
#include "platform/container/FormHost.h"
#include "platform/controls/CheckBox.h"
#include "platform/controls/Form.h"
#include "platform/controls/PushButton.h"
#include "platform/core/Error.h"
#include "platform/core/Window.h"

namespace qm::fuzz {
namespace {

using namespace qm::platform;

// Call draws from this list when it swaps a method's interface for another, so a member can arrive
// under an interface that does not define it. Text and Value have no row in Methods and are
// reached only by that swap.
const char* const Interfaces[] = {"org.a11y.atspi.Accessible",  "org.a11y.atspi.Component",
                                  "org.a11y.atspi.Action",      "org.a11y.atspi.Table",
                                  "org.a11y.atspi.Application", "org.freedesktop.DBus.Properties",
                                  "org.a11y.atspi.Text",        "org.a11y.atspi.Value"};
// The methods the bridge answers, with the arguments each takes.
struct Method {
  const char* iface;
  const char* member;
  // A D-Bus signature: "iiu" is two int32 and one uint32, and an empty one means the method takes
  // no arguments.
  const char* signature;
};
// Call picks a row by an index read from the input, within the number of rows. Adding, removing or
// moving a row therefore changes what a saved input does.
const Method Methods[] = {
    {"org.a11y.atspi.Accessible", "GetChildAtIndex", "i"},
    {"org.a11y.atspi.Accessible", "GetChildren", ""},
    {"org.a11y.atspi.Accessible", "GetIndexInParent", ""},
    {"org.a11y.atspi.Accessible", "GetRelationSet", ""},
    {"org.a11y.atspi.Accessible", "GetRole", ""},
    {"org.a11y.atspi.Accessible", "GetRoleName", ""},
    {"org.a11y.atspi.Accessible", "GetLocalizedRoleName", ""},
    {"org.a11y.atspi.Accessible", "GetState", ""},
    {"org.a11y.atspi.Accessible", "GetAttributes", ""},
    {"org.a11y.atspi.Accessible", "GetApplication", ""},
    {"org.a11y.atspi.Accessible", "GetInterfaces", ""},
    {"org.a11y.atspi.Application", "GetLocale", "u"},
    {"org.a11y.atspi.Component", "Contains", "iiu"},
    {"org.a11y.atspi.Component", "GetAccessibleAtPoint", "iiu"},
    {"org.a11y.atspi.Component", "GetExtents", "u"},
    {"org.a11y.atspi.Component", "GetPosition", "u"},
    {"org.a11y.atspi.Component", "GetSize", ""},
    {"org.a11y.atspi.Component", "GetLayer", ""},
    {"org.a11y.atspi.Component", "GetMDIZOrder", ""},
    {"org.a11y.atspi.Component", "GrabFocus", ""},
    {"org.a11y.atspi.Component", "GetAlpha", ""},
    {"org.a11y.atspi.Action", "GetName", "i"},
    {"org.a11y.atspi.Action", "GetLocalizedName", "i"},
    {"org.a11y.atspi.Action", "GetDescription", "i"},
    {"org.a11y.atspi.Action", "GetKeyBinding", "i"},
    {"org.a11y.atspi.Action", "GetActions", ""},
    {"org.a11y.atspi.Action", "DoAction", "i"},
    {"org.a11y.atspi.Table", "GetAccessibleAt", "ii"},
    {"org.a11y.atspi.Table", "GetIndexAt", "ii"},
    {"org.a11y.atspi.Table", "GetRowAtIndex", "i"},
    {"org.a11y.atspi.Table", "GetColumnAtIndex", "i"},
    {"org.a11y.atspi.Table", "GetRowDescription", "i"},
    {"org.a11y.atspi.Table", "GetColumnDescription", "i"},
    {"org.a11y.atspi.Table", "GetRowExtentAt", "ii"},
    {"org.a11y.atspi.Table", "GetColumnExtentAt", "ii"},
    {"org.a11y.atspi.Table", "GetRowHeader", "i"},
    {"org.a11y.atspi.Table", "GetColumnHeader", "i"},
    {"org.a11y.atspi.Table", "GetSelectedRows", ""},
    {"org.a11y.atspi.Table", "GetSelectedColumns", ""},
    {"org.a11y.atspi.Table", "IsRowSelected", "i"},
    {"org.a11y.atspi.Table", "IsColumnSelected", "i"},
    {"org.a11y.atspi.Table", "IsSelected", "ii"},
    {"org.a11y.atspi.Table", "GetRowColumnExtentsAtIndex", "i"},
    {"org.freedesktop.DBus.Properties", "Get", "ss"},
    {"org.freedesktop.DBus.Properties", "GetAll", "s"},
    {"org.freedesktop.DBus.Properties", "Set", "ssv"},
    {"org.example.Nobody", "Nothing", ""},
};
// Words a call's text arguments are made of: interface and property names, and a little else.
const char* const Words[] = {"org.a11y.atspi.Accessible",
                             "org.a11y.atspi.Application",
                             "org.a11y.atspi.Action",
                             "org.a11y.atspi.Table",
                             "org.a11y.atspi.Component",
                             "Name",
                             "Description",
                             "Parent",
                             "ChildCount",
                             "Locale",
                             "AccessibleId",
                             "HelpText",
                             "ToolkitName",
                             "Version",
                             "AtspiVersion",
                             "Id",
                             "NActions",
                             "NRows",
                             "NColumns",
                             "NSelectedRows",
                             "Caption",
                             "Summary",
                             "",
                             "x"};
// Signatures the bridge's methods take, and others near them.
const char* const Signatures[] = {"",  "i",  "ii",  "iiu", "u",  "s",    "ss", "ssv",
                                  "x", "iu", "uii", "v",   "ai", "(ii)", "n"};

// The objects a call may name: the application, every window and every part of a table, then paths of no object.
std::vector<std::string> ObjectPaths() {
  std::vector<std::string> paths = AtspiCalls::ObjectPaths(64);
  // No outcome is assumed here for these two: Call asks AtspiCalls::IsOurs whether a path must be
  // answered at all, and AtspiCalls::IsAlive whether the argument check applies to it.
  paths.push_back("/org/a11y/atspi/accessible/999999");
  paths.push_back("/org/a11y/atspi/null");
  return paths;
}

// Text that the bus accepts as a string: a word of the list or a few printable characters.
std::string AnyText(FuzzInput& in) {
  if (in.Bool()) return Words[in.SmallBelow(sizeof Words / sizeof Words[0])];
  std::string text = in.Text(12);
  // Maps any byte into the 95 characters from space to '~': byte 200 gives 200 % 95 = 10, and ' '
  // + 10 is '*'. The cast to unsigned comes first because a negative char would leave a negative
  // remainder. Zero bytes become spaces, so the text is not cut short when it is passed on as a C
  // string.
  for (char& c : text) c = static_cast<char>(' ' + static_cast<unsigned char>(c) % 95);
  return text;
}

// Either an edge value or any 64-bit pattern. WriteBasic narrows the result to the argument's
// type, so one edge serves several cases: as an int32, UINT32_MAX and INT64_MAX both arrive as -1
// and INT64_MIN as 0, while INT32_MIN as a uint32 is 2147483648.
int64_t AnyNumber(FuzzInput& in) {
  static const int64_t edges[] = {0,  1,  -1,        2,         6,          7,         41,
                                  42, 43, INT32_MAX, INT32_MIN, UINT32_MAX, INT64_MAX, INT64_MIN};
  if (in.Bool()) return edges[in.SmallBelow(sizeof edges / sizeof edges[0])];
  return static_cast<int64_t>(in.U64());
}

// One complete type at random, nested at most `depth` deep.
std::string AnyType(FuzzInput& in, int depth) {
  static const char basic[] = "ybnqiuxtdsog";
  // Kinds 0 to 11 index the twelve basic types, 12 is a variant, 13 an array, 14 a dictionary and
  // 15 a struct. At depth 0 only the basic ones can be drawn, which ends the recursion.
  const uint8_t kind = in.SmallBelow(depth > 0 ? 16 : 12);
  if (kind < 12) return std::string(1, basic[kind]);
  if (kind == 12) return "v";
  std::string type = kind == 15 ? "(" : "a";
  // D-Bus allows a dictionary entry only as the element of an array and only with a basic type as
  // its key, so the brace follows the 'a' and the key is drawn from the basic letters. Key 's' and
  // value 'i' give "a{si}".
  if (kind == 14) {
    type += '{';
    type += basic[in.SmallBelow(12)];
  }
  type += AnyType(in, depth - 1);
  // A struct gets one or two members, never none, since D-Bus has no empty struct. A dictionary
  // entry must keep exactly one value after its key, so it takes no second type.
  if (kind == 15 && in.Bool()) type += AnyType(in, depth - 1);
  if (kind == 14) type += '}';
  if (kind == 15) type += ')';
  return type;
}

// Mostly a signature of the list, else zero to three complete types joined together. Both ways
// give a well-formed signature, which TypeEnd and WriteValue rely on.
std::string AnySignature(FuzzInput& in) {
  if (in.SmallBelow(4) != 0) return Signatures[in.SmallBelow(sizeof Signatures / sizeof Signatures[0])];
  std::string signature;
  for (uint8_t n = in.SmallBelow(4); n > 0; --n) signature += AnyType(in, 2);
  return signature;
}

// The end of the complete type that starts at `at`.
size_t TypeEnd(const std::string& s, size_t at) {
  // An array ends where its element type ends, so "aai" is one type of three characters.
  if (s[at] == 'a') return TypeEnd(s, at + 1);
  if (s[at] != '(' && s[at] != '{') return at + 1;
  // Steps over whole member types, so the brackets of nested types are consumed by the recursion
  // and the loop stops at its own closing one. In "(a{si}u)" i goes 1, 6, 7, and the result is 8.
  // There is no check for the end of the string: the signature must be well formed and `at` must
  // lie inside it.
  size_t i = at + 1;
  while (s[i] != ')' && s[i] != '}') i = TypeEnd(s, i);
  return i + 1;
}

void WriteValue(DBusMessageIter* it, const std::string& type, FuzzInput& in);

// Appends one basic value. libdbus takes the address of a variable of exactly the type named,
// hence a separate variable in each case; for strings, paths and signatures that is the address of
// a char pointer.
void WriteBasic(DBusMessageIter* it, char type, FuzzInput& in) {
  const int64_t n = AnyNumber(in);
  switch (type) {
    case 'y': {
      const uint8_t v = static_cast<uint8_t>(n);
      dbus_message_iter_append_basic(it, DBUS_TYPE_BYTE, &v);
      break;
    }
    case 'b': {
      // libdbus takes only 0 or 1 as a boolean, so the number is reduced to its lowest bit.
      const dbus_bool_t v = (n & 1) != 0;
      dbus_message_iter_append_basic(it, DBUS_TYPE_BOOLEAN, &v);
      break;
    }
    case 'n': {
      const int16_t v = static_cast<int16_t>(n);
      dbus_message_iter_append_basic(it, DBUS_TYPE_INT16, &v);
      break;
    }
    case 'q': {
      const uint16_t v = static_cast<uint16_t>(n);
      dbus_message_iter_append_basic(it, DBUS_TYPE_UINT16, &v);
      break;
    }
    case 'i': {
      const int32_t v = static_cast<int32_t>(n);
      dbus_message_iter_append_basic(it, DBUS_TYPE_INT32, &v);
      break;
    }
    case 'u': {
      const uint32_t v = static_cast<uint32_t>(n);
      dbus_message_iter_append_basic(it, DBUS_TYPE_UINT32, &v);
      break;
    }
    case 'x': {
      const dbus_int64_t v = n;
      dbus_message_iter_append_basic(it, DBUS_TYPE_INT64, &v);
      break;
    }
    case 't': {
      const dbus_uint64_t v = static_cast<uint64_t>(n);
      dbus_message_iter_append_basic(it, DBUS_TYPE_UINT64, &v);
      break;
    }
    case 'd': {
      const double v = static_cast<double>(n) / 7.0;
      dbus_message_iter_append_basic(it, DBUS_TYPE_DOUBLE, &v);
      break;
    }
    case 'o': {
      // libdbus refuses a malformed object path, so the choice is between two well-formed ones and
      // not random text.
      const char* v = (n & 1) ? "/" : "/org/a11y/atspi/accessible/root";
      dbus_message_iter_append_basic(it, DBUS_TYPE_OBJECT_PATH, &v);
      break;
    }
    case 'g': {
      const char* v = (n & 1) ? "" : "i";
      dbus_message_iter_append_basic(it, DBUS_TYPE_SIGNATURE, &v);
      break;
    }
    // Reached for 's', the one basic letter without a case of its own. The text need only live
    // until the append returns, as libdbus copies it into the message.
    default: {
      const std::string text = AnyText(in);
      const char* v = text.c_str();
      dbus_message_iter_append_basic(it, DBUS_TYPE_STRING, &v);
    }
  }
}

// Writes one complete type, recursing for containers. Each container is closed before its parent
// is written to again, as libdbus requires. Arrays and variants are opened with the signature of
// their contents; structs and dictionary entries must be opened with a null one.
void WriteValue(DBusMessageIter* it, const std::string& type, FuzzInput& in) {
  DBusMessageIter inner;
  if (type[0] == 'a') {
    const std::string element = type.substr(1);
    dbus_message_iter_open_container(it, DBUS_TYPE_ARRAY, element.c_str(), &inner);
    // Zero to three elements; an empty array still carries its element type from the open call.
    for (uint8_t n = in.SmallBelow(4); n > 0; --n) WriteValue(&inner, element, in);
    dbus_message_iter_close_container(it, &inner);
  } else if (type[0] == '(' || type[0] == '{') {
    dbus_message_iter_open_container(it, type[0] == '(' ? DBUS_TYPE_STRUCT : DBUS_TYPE_DICT_ENTRY, nullptr, &inner);
    // Starts after the opening bracket and stops before the closing one: for "(ii)", of size 4,
    // members are written at 1 and 2, and at 3 the loop ends.
    for (size_t at = 1; at + 1 < type.size(); at = TypeEnd(type, at))
      WriteValue(&inner, type.substr(at, TypeEnd(type, at) - at), in);
    dbus_message_iter_close_container(it, &inner);
  } else if (type[0] == 'v') {
    // The call's signature says only "v" for a variant, so the held type is drawn here, when the
    // value is written.
    const std::string held = in.Bool() ? std::string("i") : AnyType(in, 1);
    dbus_message_iter_open_container(it, DBUS_TYPE_VARIANT, held.c_str(), &inner);
    WriteValue(&inner, held, in);
    dbus_message_iter_close_container(it, &inner);
  } else {
    WriteBasic(it, type[0], in);
  }
}

// Build fills the members in this order, and they are released in the reverse: the controls are
// created on the form's window, which the host owns, and the host is made after the backend.
struct Run {
  std::unique_ptr<HeadlessBackend> backend;
  std::unique_ptr<FormHost> host;
  std::unique_ptr<PushButton> button;
  std::unique_ptr<CheckBox> box;
  std::unique_ptr<AtspiCalls> bridge;
};

void Build(Run& r) {
  r.backend = std::make_unique<HeadlessBackend>();
  // A fixed date keeps a run the same on whatever day an input is replayed.
  r.backend->SetToday({15, 3, 2001});
  r.host = std::make_unique<FormHost>();
  Form& form = r.host->GetForm();
  form.SetCaption(u"Fuzz");
  form.Move(1500, 1500, 6000, 5000);
  // The calendar takes the left 4200 units and the buttons start at 4300, so no control covers
  // another when a call asks what lies at a point.
  r.host->Add(qm::calendar::qmCalendar::Create(), "qmCalendar1", 0, 0, 4200, 3600);
  r.button = std::make_unique<PushButton>(form.hWnd(), u"OK");
  r.button->Move(4300, 150, 1200, 375);
  r.box = std::make_unique<CheckBox>(form.hWnd(), u"Bold");
  r.box->Move(4300, 600, 1200, 300);
  r.button->SetVisible(true);
  r.box->SetVisible(true);
  form.Show();
  // The bridge calls the bus library through its table; this program links the library, which the table finds.
  r.bridge = std::make_unique<AtspiCalls>("fuzz");
  if (!r.bridge->Loaded()) FuzzFail("the bus library did not load");
}

// One call of the input: its object, interface, member and arguments, each read in turn.
void Call(Run& r, FuzzInput& in, uint32_t serial) {
  // Listed afresh for each call, because actions run after the previous call may have changed
  // which objects exist. The list always holds at least the two added paths, so the modulo below
  // never divides by zero.
  const std::vector<std::string> paths = ObjectPaths();
  const std::string path = paths[in.Byte() % paths.size()];
  const Method& method = Methods[in.SmallBelow(std::size(Methods))];
  // Mostly the method's own interface and arguments, else any of them: wrong ones must be refused.
  const std::string iface = in.SmallBelow(8) != 0 ? method.iface : Interfaces[in.SmallBelow(std::size(Interfaces))];
  // The member always stays that of the chosen row; only the interface and the arguments are
  // exchanged.
  const std::string member = method.member;
  const std::string signature = in.SmallBelow(4) != 0 ? std::string(method.signature) : AnySignature(in);
  // Traced before the message is built and answered, so the call is on record if one of those
  // steps fails.
  FuzzTrace(path + " " + iface + "." + member + "(" + signature + ")");

  DBusMessage* call = dbus_message_new_method_call(":1.1", path.c_str(), iface.c_str(), member.c_str());
  DBusMessageIter it;
  dbus_message_iter_init_append(call, &it);
  // Appends one complete type at a time: "ssv" is written from 0, 1 and 2, while "(ii)" is written
  // in one go.
  for (size_t at = 0; at < signature.size(); at = TypeEnd(signature, at))
    WriteValue(&it, signature.substr(at, TypeEnd(signature, at) - at), in);
  // A connection would assign the serial on sending. Nothing is sent here, so it is set by hand,
  // and the reply is checked against it below.
  dbus_message_set_serial(call, serial);

  DBusMessage* reply = r.bridge->Answer(call);
  const bool ours = AtspiCalls::IsOurs(path);
  // Checked both ways: an object of ours must get a reply, if only an error, and any other path
  // must get none.
  FuzzCheck((reply == nullptr) == !ours,
            "a call on " + path + " was answered as if the object were " + (ours ? "not ours" : "ours"));
  if (reply) {
    const int type = dbus_message_get_type(reply);
    FuzzCheck(type == DBUS_MESSAGE_TYPE_METHOD_RETURN || type == DBUS_MESSAGE_TYPE_ERROR,
              "the answer to " + member + " is neither a return nor an error");
    FuzzCheck(dbus_message_get_reply_serial(reply) == serial, "the answer to " + member + " answers another call");
    // The signature is read back from the message, so the check judges what was really written.
    const bool fits = AtspiCalls::ArgumentsFit(iface.c_str(), member.c_str(), dbus_message_get_signature(call));
    // The check runs one way only. Arguments that fit may still earn an error, for instance for an
    // index out of range, and an object that is not alive may be refused for another reason.
    if (AtspiCalls::IsAlive(path) && !fits)
      FuzzCheck(dbus_message_is_error(reply, DBUS_ERROR_INVALID_ARGS),
                member + "(" + signature + ") was answered without the invalid-arguments error");
    // What the bridge wrote must be a message the bus takes: marshalled and read back.
    dbus_message_set_serial(reply, serial + 1);
    char* bytes = nullptr;
    int length = 0;
    FuzzCheck(dbus_message_marshal(reply, &bytes, &length), "the answer to " + member + " cannot be marshalled");
    DBusError error;
    dbus_error_init(&error);
    DBusMessage* again = dbus_message_demarshal(bytes, length, &error);
    FuzzCheck(again != nullptr,
              "the answer to " + member + " does not read back: " + (error.message ? error.message : ""));
    if (again) dbus_message_unref(again);
    dbus_error_free(&error);
    // The marshalled buffer belongs to the caller and goes back through dbus_free, not free.
    dbus_free(bytes);
    dbus_message_unref(reply);
  }
  dbus_message_unref(call);
}

}  // namespace
}  // namespace qm::fuzz

// Runs one input from a fresh form to a full teardown. The fuzzer calls this many times in one
// process, so nothing may carry over from one input to the next.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace qm::fuzz;
  FuzzInput in(data, size);
  Run r;
  Build(r);
  // At most 48 calls, with even serials from 2 to 96. Each reply takes the odd number after its
  // call when it is marshalled; zero is avoided because D-Bus does not allow it as a serial.
  for (uint32_t serial = 2; !in.Empty() && serial < 2 + 2 * 48; serial += 2) {
    Call(r, in, serial);
    // Requested actions run only after the answer has been checked and released, so their effects
    // show from the next call on.
    r.bridge->RunRequested();
  }
  // Released by hand, since the destructor of Run would act only after ResetWindowLayer, when the
  // windows must already be gone.
  r.bridge.reset();
  r.box.reset();
  r.button.reset();
  r.host.reset();
  r.backend.reset();
  qm::platform::ResetWindowLayer();
  return 0;
}
