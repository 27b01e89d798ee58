// Keys through the accessibility registry: each key is offered to its key listeners (a screen reader's commands)
// before any window sees it, with a bounded wait, and one they consume goes no further.
#include <chrono>
#include <cstdint>
#include <string>

#include "platform/access/detail/BridgeImpl.h"
#include "platform/access/detail/BusConnection.h"
#include "platform/access/detail/DbusLibrary.h"
#include "platform/core/Messages.h"

namespace qm::platform {

using detail::Dbus;

namespace {

// How long a key waits for the listeners' verdict, and how long keys pass the registry by after it let one wait
// that long (a registry that hangs costs the keyboard one wait now and then, never the keyboard).
constexpr int KeyWaitMs = 400;
constexpr std::chrono::seconds PassByAfterTimeout{3};

struct KeyName {
  int16_t code;
  uint32_t symbol;
  const char* name;
};

// The window system's symbols and names of the keys the windows have codes for, for keys a backend gives
// without its own (the headless one).
constexpr KeyName KeyNames[] = {
    {VK_BACK, 0xff08, "BackSpace"},    {VK_TAB, 0xff09, "Tab"},    {VK_RETURN, 0xff0d, "Return"},
    {VK_ESCAPE, 0xff1b, "Escape"},     {VK_SPACE, 0x20, "space"},  {VK_PRIOR, 0xff55, "Prior"},
    {VK_NEXT, 0xff56, "Next"},         {VK_END, 0xff57, "End"},    {VK_HOME, 0xff50, "Home"},
    {VK_LEFT, 0xff51, "Left"},         {VK_UP, 0xff52, "Up"},      {VK_RIGHT, 0xff53, "Right"},
    {VK_DOWN, 0xff54, "Down"},         {VK_F4, 0xffc1, "F4"},      {VK_SHIFT, 0xffe1, "Shift_L"},
    {VK_CONTROL, 0xffe3, "Control_L"}, {VK_MENU, 0xffe9, "Alt_L"},
};

const KeyName* NameOfCode(int16_t code) {
  for (const KeyName& k : KeyNames)
    if (k.code == code) return &k;
  return nullptr;
}

const KeyName* NameOfSymbol(uint32_t symbol) {
  for (const KeyName& k : KeyNames)
    if (k.symbol == symbol) return &k;
  return nullptr;
}

// The key as the registry's listeners know it: a native key as the window system gave it, else one made from
// the windows' key code (letters and digits as their lower-case symbols, the modifiers as the server's bits).
NativeKey RegistryKey(int16_t keyCode, int16_t shift, const NativeKey* native) {
  if (native) return *native;
  NativeKey key;
  if (const KeyName* k = NameOfCode(keyCode)) key.symbol = k->symbol;
  else if (keyCode >= 'A' && keyCode <= 'Z') key.symbol = static_cast<uint32_t>(keyCode - 'A' + 'a');
  else if (keyCode >= '0' && keyCode <= '9') key.symbol = static_cast<uint32_t>(keyCode);
  if (key.symbol >= 0x21 && key.symbol < 0x7f) key.text = std::string(1, static_cast<char>(key.symbol));
  key.state = static_cast<uint16_t>(((shift & ShiftMask) ? 1 : 0) | ((shift & CtrlMask) ? 4 : 0) |
                                    ((shift & AltMask) ? 8 : 0));
  key.time = static_cast<uint32_t>(
      std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
          .count());
  return key;
}

// NotifyListenersSync's one argument, the key event (uinnisb): kind (0 pressed, 1 released), symbol, hardware
// code, modifiers, time, its text or name, whether it types text.
DBusMessage* KeyEventCall(bool pressed, const NativeKey& key) {
  DBusMessage* call = Dbus().message_new_method_call("org.a11y.atspi.Registry",
                                                     "/org/a11y/atspi/registry/deviceeventcontroller",
                                                     "org.a11y.atspi.DeviceEventController", "NotifyListenersSync");
  if (!call) return nullptr;
  const bool isText = !key.text.empty() && static_cast<unsigned char>(key.text[0]) >= 0x20 && key.text != "\x7f";
  const KeyName* named = NameOfSymbol(key.symbol);
  const std::string string = isText ? key.text : named ? named->name : key.text;
  const uint32_t kind = pressed ? 0 : 1;
  const int32_t id = static_cast<int32_t>(key.symbol);
  const int16_t hardware = static_cast<int16_t>(key.hardwareCode);
  const int16_t modifiers = static_cast<int16_t>(key.state);
  const int32_t time = static_cast<int32_t>(key.time);
  const char* text = string.c_str();
  const dbus_bool_t typed = isText;
  DBusMessageIter it, event;
  Dbus().message_iter_init_append(call, &it);
  Dbus().message_iter_open_container(&it, DBUS_TYPE_STRUCT, nullptr, &event);
  Dbus().message_iter_append_basic(&event, DBUS_TYPE_UINT32, &kind);
  Dbus().message_iter_append_basic(&event, DBUS_TYPE_INT32, &id);
  Dbus().message_iter_append_basic(&event, DBUS_TYPE_INT16, &hardware);
  Dbus().message_iter_append_basic(&event, DBUS_TYPE_INT16, &modifiers);
  Dbus().message_iter_append_basic(&event, DBUS_TYPE_INT32, &time);
  Dbus().message_iter_append_basic(&event, DBUS_TYPE_STRING, &text);
  Dbus().message_iter_append_basic(&event, DBUS_TYPE_BOOLEAN, &typed);
  Dbus().message_iter_close_container(&it, &event);
  return call;
}

// Whether the registry's answer says a listener consumed the key.
bool SaysConsumed(DBusMessage* reply) {
  if (Dbus().message_get_type(reply) != DBUS_MESSAGE_TYPE_METHOD_RETURN) return false;
  dbus_bool_t consumed = FALSE;
  DBusError error;
  Dbus().error_init(&error);
  const bool read = Dbus().message_get_args(reply, &error, DBUS_TYPE_BOOLEAN, &consumed, DBUS_TYPE_INVALID);
  Dbus().error_free(&error);
  return read && consumed;
}

}  // namespace

// While the verdict is awaited the bus is served: a listener may ask about our objects before it answers.
bool AtspiBridge::Impl::KeyConsumed(bool pressed, int16_t keyCode, int16_t shift, const NativeKey* native) {
  const auto now = std::chrono::steady_clock::now();
  if (!bus || (keysPassBy && now < *keysPassBy)) return false;
  keysPassBy.reset();
  DBusMessage* call = KeyEventCall(pressed, RegistryKey(keyCode, shift, native));
  if (!call) return false;
  DBusMessage* reply = detail::CallBefore(bus, call, now + std::chrono::milliseconds(KeyWaitMs));
  Dbus().message_unref(call);
  if (!reply) {
    keysPassBy = std::chrono::steady_clock::now() + PassByAfterTimeout;
    return false;
  }
  const bool consumed = SaysConsumed(reply);
  Dbus().message_unref(reply);
  return consumed;
}

}  // namespace qm::platform
