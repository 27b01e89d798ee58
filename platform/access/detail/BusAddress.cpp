// Finding the accessibility bus: the environment, the X root window's published address, the session bus.
#include "platform/access/detail/BusAddress.h"

#include <cstdlib>
#include <optional>

#include "platform/access/detail/DbusLibrary.h"
#include "platform/core/Backend.h"

namespace qm::platform::detail {

namespace {

// The variable's value when it is set and not empty.
const char* Named(const char* variable) {
  const char* value = std::getenv(variable);
  return value && *value ? value : nullptr;
}

}  // namespace

BusLead FindBusLead() {
  if (const char* address = Named("AT_SPI_BUS_ADDRESS")) return {address, {}};
  // The bus launcher publishes the address on the display it serves: one read on the connection already open.
  if (Backend* backend = GetBackend())
    if (std::optional<std::string> published = backend->PublishedAccessibilityBus()) return {*published, {}};
  const char* session = Named("DBUS_SESSION_BUS_ADDRESS");
  return {{}, session ? session : ""};
}

std::string AskSessionBus(const std::string& session, Deadline deadline, BusOutcome& outcome) {
  DBusConnection* bus = OpenPrivateBus(session, deadline, outcome);
  if (!bus) return {};
  DBusMessage* call = Dbus().message_new_method_call("org.a11y.Bus", "/org/a11y/bus", "org.a11y.Bus", "GetAddress");
  DBusMessage* reply = nullptr;
  if (call) {
    // Asked without auto-start: a desktop that wants assistive technologies runs the service already, and the
    // bus says at once that nobody owns the name otherwise.
    Dbus().message_set_auto_start(call, FALSE);
    reply = CallBefore(bus, call, deadline);
    Dbus().message_unref(call);
  }
  std::string address;
  if (!reply) outcome = Dbus().connection_get_is_connected(bus) ? BusOutcome::TimedOut : BusOutcome::Broken;
  if (reply && Dbus().message_get_type(reply) == DBUS_MESSAGE_TYPE_METHOD_RETURN) {
    DBusError error;
    Dbus().error_init(&error);
    const char* text = nullptr;
    if (Dbus().message_get_args(reply, &error, DBUS_TYPE_STRING, &text, DBUS_TYPE_INVALID) && text) address = text;
    Dbus().error_free(&error);
  }
  if (reply) Dbus().message_unref(reply);
  ClosePrivateBus(bus);
  return address;
}

}  // namespace qm::platform::detail
