// The bridge's answers to calls whose numbers or types come from outside: arguments that do not fit a method get
// the bus's invalid-arguments error, and coordinates at the ends of their range are worked out without overflow.
#include <dbus/dbus.h>
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <functional>
#include <string>

#include "platform/access/detail/BridgeImpl.h"
#include "platform/access/detail/DbusLibrary.h"
#include "platform/access/detail/Tree.h"
#include "platform/backend/headless/HeadlessBackend.h"
#include "platform/controls/Form.h"
#include "platform/controls/PushButton.h"
#include "platform/core/Window.h"

namespace qm::test {
namespace {

using platform::detail::Dbus;
using Arguments = std::function<void(DBusMessageIter*)>;

// The tests hand D-Bus method calls straight to the bridge's Answer and look at the message it
// returns. Ask builds each call for the object path of a window, lets a callback append the
// arguments, and gives back the reply's error name; with expectBool_ set it also leaves the
// reply's first boolean in last_. One test varies the argument signatures, the other the
// coordinates sent to the button. SetUp has to load libdbus before any of this, because the
// appending helpers and Ask go through its function table.
constexpr const char* Accessible = "org.a11y.atspi.Accessible";
constexpr const char* Component = "org.a11y.atspi.Component";

void Int32(DBusMessageIter* it, int32_t v) { Dbus().message_iter_append_basic(it, DBUS_TYPE_INT32, &v); }
void Uint32(DBusMessageIter* it, uint32_t v) { Dbus().message_iter_append_basic(it, DBUS_TYPE_UINT32, &v); }
void Int64(DBusMessageIter* it, int64_t v) {
  // libdbus reads the value through a pointer to its own 64-bit type, so the argument is copied
  // into a variable of that type first.
  const dbus_int64_t w = v;
  Dbus().message_iter_append_basic(it, DBUS_TYPE_INT64, &w);
}
// For a string libdbus wants the address of the char pointer, not the characters themselves, hence
// &s on the parameter.
void Text(DBusMessageIter* it, const char* s) { Dbus().message_iter_append_basic(it, DBUS_TYPE_STRING, &s); }

// A form with a button, on the headless backend, and the bridge's state answering calls on them (no bus needed:
// the answers are messages of their own).
class MethodCalls : public ::testing::Test {
 protected:
  void SetUp() override {
    // A fatal failure here makes gtest skip the test body, so no test runs with an unloaded
    // function table.
    ASSERT_TRUE(platform::detail::LoadDbusLibrary("libdbus-1.so.3")) << "needs libdbus-1-3";
    // RTLD_NOLOAD loads nothing: it gives a handle to the copy that is already in the process, so
    // these two functions work on the same library as the ones behind Dbus(). The dlclose below
    // drops only this extra reference, and the two pointers stay usable as long as the library
    // stays loaded.
    void* handle = dlopen("libdbus-1.so.3", RTLD_NOW | RTLD_NOLOAD);
    errorName_ = reinterpret_cast<const char* (*)(DBusMessage*)>(dlsym(handle, "dbus_message_get_error_name"));
    setSerial_ = reinterpret_cast<void (*)(DBusMessage*, dbus_uint32_t)>(dlsym(handle, "dbus_message_set_serial"));
    dlclose(handle);
    bridge_.unique = ":1.1";
    bridge_.appName = "qm-test";
    form_.Move(1500, 1500, 4500, 3000);
    button_.Move(150, 150, 1200, 375);
    button_.SetVisible(true);
    form_.Show();
  }

  // The answer's error name, or "" for a method return.
  std::string Ask(platform::HWND hwnd, const char* iface, const char* member, const Arguments& args) {
    const std::string path = platform::detail::PathOf(platform::detail::Ref{hwnd, -1});
    DBusMessage* call = Dbus().message_new_method_call(":1.1", path.c_str(), iface, member);
    DBusMessageIter it;
    Dbus().message_iter_init_append(call, &it);
    // A case written with {} holds an empty std::function, which tests false here; calling it
    // would throw. The message then goes out with no arguments at all.
    if (args) args(&it);
    // libdbus assigns a serial when it sends a message, and this call is never sent. The value
    // itself is not checked, but it must not be 0.
    setSerial_(call, 7);  // as sent: a reply needs the serial of its call
    DBusMessage* reply = bridge_.Answer(call);
    Dbus().message_unref(call);
    // This text is neither empty nor an error name, so a missing reply fails the expectations for
    // success and for refusal alike.
    if (!reply) return "no answer";
    std::string error;
    // The name points into the reply, so it is copied into the string before the reply is released
    // below.
    if (Dbus().message_get_type(reply) == DBUS_MESSAGE_TYPE_ERROR) error = errorName_(reply);
    else if (expectBool_) last_ = First(reply);
    Dbus().message_unref(reply);
    return error;
  }

  // The answer's first argument as a boolean, or -1 when it is none.
  static int First(DBusMessage* reply) {
    DBusMessageIter it;
    // The type is checked before the value is read, because get_basic writes as many bytes as the
    // argument's own type has, whatever variable it is given.
    if (!Dbus().message_iter_init(reply, &it) || Dbus().message_iter_get_arg_type(&it) != DBUS_TYPE_BOOLEAN) return -1;
    // A D-Bus boolean is written as 32 bits, so a C++ bool would be too small to receive it.
    dbus_bool_t b = FALSE;
    Dbus().message_iter_get_basic(&it, &b);
    return b ? 1 : 0;
  }

  platform::HeadlessBackend backend_;
  platform::AtspiBridge::Impl bridge_;
  platform::Form form_;
  // Members are built in the order of their declaration and destroyed in reverse: the button needs
  // the form's handle, so it has to stay below form_.
  platform::PushButton button_{form_.hWnd(), u"OK"};
  const char* (*errorName_)(DBusMessage*) = nullptr;
  void (*setSerial_)(DBusMessage*, dbus_uint32_t) = nullptr;
  bool expectBool_ = false;
  int last_ = -1;
};

TEST_F(MethodCalls, ArgumentsThatDoNotFitTheMethodAreRefused) {
  const platform::HWND b = button_.hWnd();
  const struct {
    const char* name;
    const char* iface;
    const char* member;
    Arguments args;
    // True only where the arguments match the method's signature exactly, in number, order and
    // type. Contains, for instance, takes two signed 32-bit numbers and an unsigned one; leaving
    // out the last is refused, and so is a signed number where GetExtents wants its unsigned kind.
    bool fits;
  } cases[] = {
      {"an index", Accessible, "GetChildAtIndex", [](DBusMessageIter* it) { Int32(it, 0); }, true},
      {"a 64-bit index", Accessible, "GetChildAtIndex", [](DBusMessageIter* it) { Int64(it, 0); }, false},
      {"no index", Accessible, "GetChildAtIndex", {}, false},
      {"an index as text", Accessible, "GetChildAtIndex", [](DBusMessageIter* it) { Text(it, "0"); }, false},
      {"two indexes", Accessible, "GetChildAtIndex",
       [](DBusMessageIter* it) {
         Int32(it, 0);
         Int32(it, 1);
       },
       false},
      {"no arguments", Accessible, "GetChildren", {}, true},
      {"arguments to none", Accessible, "GetChildren", [](DBusMessageIter* it) { Int32(it, 0); }, false},
      {"a point", Component, "Contains",
       [](DBusMessageIter* it) {
         Int32(it, 1);
         Int32(it, 1);
         Uint32(it, 0);
       },
       true},
      {"a point without its kind", Component, "Contains",
       [](DBusMessageIter* it) {
         Int32(it, 1);
         Int32(it, 1);
       },
       false},
      {"a point's kind signed", Component, "GetExtents", [](DBusMessageIter* it) { Int32(it, 0); }, false},
      {"a property's name", "org.freedesktop.DBus.Properties", "Get", [](DBusMessageIter* it) { Text(it, Accessible); },
       false},
      {"an action's number", "org.a11y.atspi.Action", "DoAction", [](DBusMessageIter* it) { Int64(it, 0); }, false},
  };
  for (const auto& c : cases) {
    const std::string error = Ask(b, c.iface, c.member, c.args);
    if (c.fits) EXPECT_EQ(error, "") << c.name;
    else EXPECT_EQ(error, DBUS_ERROR_INVALID_ARGS) << c.name;
  }
}

// Points past either end of the coordinates' range, in each kind of coordinates, lie outside every object; a point
// on the button, given in each kind, lies inside it.
TEST_F(MethodCalls, PointsAtTheEndsOfTheRangeAreOutsideWithoutOverflow) {
  const platform::HWND b = button_.hWnd();
  expectBool_ = true;
  // The kind decides which origin a point is measured from: 0 the screen, 1 the top-level window,
  // 2 the parent, as the table further down spells out. With an origin at 100, INT32_MAX + 100 no
  // longer fits 32 bits and could land on the wrong side.
  for (const uint32_t kind : {0u, 1u, 2u}) {
    for (const int32_t x : {INT32_MAX, INT32_MIN}) {
      for (const int32_t y : {0, INT32_MAX, INT32_MIN}) {
        // Cleared before each call, so that a 0 left by the previous round cannot pass for this
        // round's answer.
        last_ = -1;
        EXPECT_EQ(Ask(b, Component, "Contains",
                      [&](DBusMessageIter* it) {
                        Int32(it, x);
                        Int32(it, y);
                        Uint32(it, kind);
                      }),
                  "");
        EXPECT_EQ(last_, 0) << x << "," << y << " in coordinates " << kind;
        // Only the absence of an error is checked here, not which object the reply names.
        EXPECT_EQ(Ask(b, Component, "GetAccessibleAtPoint",
                      [&](DBusMessageIter* it) {
                        Int32(it, x);
                        Int32(it, y);
                        Uint32(it, kind);
                      }),
                  "");
      }
    }
  }
  platform::RECT screen{}, top{}, parent{};
  platform::GetWindowRect(b, &screen);
  platform::GetWindowRect(form_.hWnd(), &top);
  platform::GetWindowRect(platform::GetParent(b), &parent);
  // One pixel in from the button's top left corner, in screen coordinates.
  const platform::POINT inside{screen.left + 1, screen.top + 1};
  const struct {
    uint32_t kind;
    platform::POINT origin;
  } kinds[] = {{0, {0, 0}}, {1, {top.left, top.top}}, {2, {parent.left, parent.top}}};
  for (const auto& k : kinds) {
    last_ = -1;
    Ask(b, Component, "Contains", [&](DBusMessageIter* it) {
      // Subtracting the origin gives the same spot as seen from that origin. If the top-level
      // window starts at 100 and the point is at 111, kind 1 sends 11.
      Int32(it, inside.x - k.origin.x);
      Int32(it, inside.y - k.origin.y);
      Uint32(it, k.kind);
    });
    // The error name from Ask is not looked at: an error reply leaves last_ at -1, which fails
    // here too.
    EXPECT_EQ(last_, 1) << "coordinates " << k.kind;
  }
}

}  // namespace
}  // namespace qm::test
