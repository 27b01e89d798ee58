// Private bus connections, and finding the accessibility bus: the environment, then the session bus's service.
#include "platform/access/detail/BusAddress.h"

#include <cstdlib>

#include "platform/access/detail/DbusLibrary.h"
#include "platform/access/detail/NameProbe.h"

namespace qm::platform::detail {

DBusConnection* OpenPrivateBus(const char* address) {
  DBusError error;
  Dbus().error_init(&error);
  DBusConnection* bus = Dbus().connection_open_private(address, &error);
  if (bus) {
    Dbus().connection_set_exit_on_disconnect(bus, FALSE);
    if (!Dbus().bus_register(bus, &error)) {
      ClosePrivateBus(bus);
      bus = nullptr;
    }
  }
  Dbus().error_free(&error);
  return bus;
}

void ClosePrivateBus(DBusConnection* bus) {
  Dbus().connection_close(bus);
  Dbus().connection_unref(bus);
}

namespace {

constexpr int ReplyTimeoutMs = 250;

// Asked without auto-start: a desktop that wants assistive technologies runs the service already.
bool ServiceRuns(DBusConnection* bus) {
  DBusError error;
  Dbus().error_init(&error);
  const bool runs = Dbus().bus_name_has_owner(bus, "org.a11y.Bus", &error);
  Dbus().error_free(&error);
  return runs;
}

// The variable's value when it is set and not empty.
const char* Named(const char* variable) {
  const char* value = std::getenv(variable);
  return value && *value ? value : nullptr;
}

std::string AskAddress(DBusConnection* bus) {
  DBusMessage* call = Dbus().message_new_method_call("org.a11y.Bus", "/org/a11y/bus", "org.a11y.Bus", "GetAddress");
  if (!call) return {};
  Dbus().message_set_auto_start(call, FALSE);
  DBusError error;
  Dbus().error_init(&error);
  DBusMessage* reply = Dbus().connection_send_with_reply_and_block(bus, call, ReplyTimeoutMs, &error);
  Dbus().message_unref(call);
  std::string address;
  const char* text = nullptr;
  if (reply && Dbus().message_get_args(reply, &error, DBUS_TYPE_STRING, &text, DBUS_TYPE_INVALID) && text)
    address = text;
  if (reply) Dbus().message_unref(reply);
  Dbus().error_free(&error);
  return address;
}

}  // namespace

bool AccessibilityMayRun() {
  if (Named("AT_SPI_BUS_ADDRESS")) return true;
  const char* session = Named("DBUS_SESSION_BUS_ADDRESS");
  return session && ProbeNameOwner(session, "org.a11y.Bus", ReplyTimeoutMs) != NameOwner::None;
}

bool EnvironmentNamesBus() { return Named("AT_SPI_BUS_ADDRESS") || Named("DBUS_SESSION_BUS_ADDRESS"); }

std::string FindAccessibilityBus() {
  if (const char* address = Named("AT_SPI_BUS_ADDRESS")) return address;
  const char* session = Named("DBUS_SESSION_BUS_ADDRESS");
  if (!session) return {};
  DBusConnection* bus = OpenPrivateBus(session);
  if (!bus) return {};
  std::string address = ServiceRuns(bus) ? AskAddress(bus) : std::string();
  ClosePrivateBus(bus);
  return address;
}

}  // namespace qm::platform::detail
