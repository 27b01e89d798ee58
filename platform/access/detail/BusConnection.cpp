// Private bus connections whose every wait has a deadline: connecting, authenticating, registering, each reply.
#include "platform/access/detail/BusConnection.h"

#include <errno.h>

#include <atomic>
#include <climits>
#include <cstdio>

#include "platform/access/detail/DbusLibrary.h"

namespace qm::platform::detail {

namespace {

// What one connection may hold of messages not yet dispatched: far more than any burst a registry sends, far
// less than a flood would pile up.
constexpr long MaxReceivedBytes = 1L << 20;

std::atomic<int> openBuses{0};

// Whether one entry of an address list ("unix:path=/run/bus,guid=...") names a local socket.
bool IsLocalSocket(const std::string& entry) {
  if (entry.compare(0, 5, "unix:") != 0) return false;
  for (size_t at = 5; at < entry.size();) {
    const size_t end = std::min(entry.find(',', at), entry.size());
    const std::string key = entry.substr(at, entry.find('=', at) - at);
    if (key == "path" || key == "abstract") return true;
    at = end + 1;
  }
  return false;
}

}  // namespace

int RemainingMs(Deadline deadline) {
  const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
  if (left.count() <= 0) return 0;
  return left.count() > INT_MAX ? INT_MAX : static_cast<int>(left.count());
}

std::string LocalBusAddresses(const std::string& address) {
  std::string kept;
  for (size_t at = 0; at <= address.size();) {
    const size_t end = std::min(address.find(';', at), address.size());
    const std::string entry = address.substr(at, end - at);
    if (IsLocalSocket(entry)) kept += (kept.empty() ? "" : ";") + entry;
    at = end + 1;
  }
  return kept;
}

DBusMessage* CallBefore(DBusConnection* bus, DBusMessage* call, Deadline deadline) {
  DBusPendingCall* pending = nullptr;
  // The library's own timeout would need a main loop to fire; the deadline is kept here instead.
  if (!Dbus().connection_send_with_reply(bus, call, &pending, DBUS_TIMEOUT_INFINITE) || !pending) return nullptr;
  // Each turn reads at most a few kilobytes and the queue is capped, so a flood ends the wait at the deadline.
  while (!Dbus().pending_call_get_completed(pending)) {
    const int left = RemainingMs(deadline);
    if (left == 0 || !Dbus().connection_read_write(bus, left)) break;
    while (!Dbus().pending_call_get_completed(pending) &&
           Dbus().connection_dispatch(bus) == DBUS_DISPATCH_DATA_REMAINS && RemainingMs(deadline) > 0) {
    }
  }
  DBusMessage* reply = nullptr;
  if (Dbus().pending_call_get_completed(pending)) reply = Dbus().pending_call_steal_reply(pending);
  else Dbus().pending_call_cancel(pending);
  Dbus().pending_call_unref(pending);
  return reply;
}

namespace {

// The bus's Hello, which authenticates the connection first: the unique name it gives, or empty.
std::string Register(DBusConnection* bus, Deadline deadline) {
  DBusMessage* hello = Dbus().message_new_method_call(DBUS_SERVICE_DBUS, DBUS_PATH_DBUS, DBUS_INTERFACE_DBUS, "Hello");
  if (!hello) return {};
  DBusMessage* reply = CallBefore(bus, hello, deadline);
  Dbus().message_unref(hello);
  if (!reply) return {};
  std::string name;
  DBusError error;
  Dbus().error_init(&error);
  const char* text = nullptr;
  if (Dbus().message_get_type(reply) == DBUS_MESSAGE_TYPE_METHOD_RETURN &&
      Dbus().message_get_args(reply, &error, DBUS_TYPE_STRING, &text, DBUS_TYPE_INVALID) && text && *text)
    name = text;
  Dbus().error_free(&error);
  Dbus().message_unref(reply);
  return name;
}

}  // namespace

DBusConnection* OpenPrivateBus(const std::string& address, Deadline deadline, BusOutcome& outcome) {
  outcome = BusOutcome::Unreachable;
  const std::string local = LocalBusAddresses(address);
  if (local.empty()) return nullptr;
  DBusError error;
  Dbus().error_init(&error);
  // Connecting to a local socket takes nothing of the peer's (the system accepts or refuses it), unless its queue
  // of connections not yet taken is full.
  DBusConnection* bus = Dbus().connection_open_private(local.c_str(), &error);
  Dbus().error_free(&error);
  if (!bus) return nullptr;
  ++openBuses;
  Dbus().connection_set_exit_on_disconnect(bus, FALSE);
  Dbus().connection_set_max_received_size(bus, MaxReceivedBytes);
  const std::string name = Register(bus, deadline);
  if (name.empty() || !Dbus().bus_set_unique_name(bus, name.c_str())) {
    outcome = Dbus().connection_get_is_connected(bus) && RemainingMs(deadline) == 0 ? BusOutcome::TimedOut
                                                                                    : BusOutcome::Broken;
    ClosePrivateBus(bus);
    return nullptr;
  }
  outcome = BusOutcome::Connected;
  return bus;
}

void ClosePrivateBus(DBusConnection* bus) {
  Dbus().connection_close(bus);
  Dbus().connection_unref(bus);
  --openBuses;
}

int OpenBuses() { return openBuses; }

std::string OutcomeText(BusOutcome outcome, int deadlineMs) {
  switch (outcome) {
    case BusOutcome::TimedOut: return "the desktop's bus did not answer within " + std::to_string(deadlineMs) + " ms";
    case BusOutcome::Broken: return "the desktop's bus hung up or answered what no bus says";
    default: return {};
  }
}

void SayAccessibilityOff(const std::string& why) {
  static std::atomic<bool> said{false};
  if (said.exchange(true)) return;
  std::fprintf(stderr, "%s: going on without accessibility: %s\n", program_invocation_short_name, why.c_str());
}

}  // namespace qm::platform::detail
