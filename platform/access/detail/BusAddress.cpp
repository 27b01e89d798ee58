// Private bus connections, and finding the accessibility bus: the environment, then the session bus's service.
#include "platform/access/detail/BusAddress.h"

#include <dbus/dbus.h>

#include <cstdlib>

namespace qm::platform::detail {

DBusConnection* OpenPrivateBus(const char* address) {
  DBusError error;
  dbus_error_init(&error);
  DBusConnection* bus = dbus_connection_open_private(address, &error);
  if (bus) {
    dbus_connection_set_exit_on_disconnect(bus, FALSE);
    if (!dbus_bus_register(bus, &error)) {
      ClosePrivateBus(bus);
      bus = nullptr;
    }
  }
  dbus_error_free(&error);
  return bus;
}

void ClosePrivateBus(DBusConnection* bus) {
  dbus_connection_close(bus);
  dbus_connection_unref(bus);
}

namespace {

constexpr int ReplyTimeoutMs = 250;

// Asked without auto-start: a desktop that wants assistive technologies runs the service already.
bool ServiceRuns(DBusConnection* bus) {
  DBusError error;
  dbus_error_init(&error);
  const bool runs = dbus_bus_name_has_owner(bus, "org.a11y.Bus", &error);
  dbus_error_free(&error);
  return runs;
}

std::string AskAddress(DBusConnection* bus) {
  DBusMessage* call = dbus_message_new_method_call("org.a11y.Bus", "/org/a11y/bus", "org.a11y.Bus", "GetAddress");
  if (!call) return {};
  dbus_message_set_auto_start(call, FALSE);
  DBusError error;
  dbus_error_init(&error);
  DBusMessage* reply = dbus_connection_send_with_reply_and_block(bus, call, ReplyTimeoutMs, &error);
  dbus_message_unref(call);
  std::string address;
  const char* text = nullptr;
  if (reply && dbus_message_get_args(reply, &error, DBUS_TYPE_STRING, &text, DBUS_TYPE_INVALID) && text)
    address = text;
  if (reply) dbus_message_unref(reply);
  dbus_error_free(&error);
  return address;
}

}  // namespace

std::string FindAccessibilityBus() {
  if (const char* address = std::getenv("AT_SPI_BUS_ADDRESS"); address && *address) return address;
  const char* session = std::getenv("DBUS_SESSION_BUS_ADDRESS");
  if (!session || !*session) return {};
  DBusConnection* bus = OpenPrivateBus(session);
  if (!bus) return {};
  std::string address = ServiceRuns(bus) ? AskAddress(bus) : std::string();
  ClosePrivateBus(bus);
  return address;
}

}  // namespace qm::platform::detail
