// The bridge's life: connecting to the accessibility bus, registering with its registry, one turn of the loop.
#include "platform/access/AtspiBridge.h"

#include <chrono>
#include <exception>
#include <string>

#include "platform/access/detail/BridgeImpl.h"
#include "platform/access/detail/BusAddress.h"
#include "platform/access/detail/BusConnection.h"
#include "platform/access/detail/DbusLibrary.h"
#include "platform/core/UnhandledError.h"
#include "platform/core/Window.h"

namespace qm::platform {

using detail::Dbus;

namespace {

DBusHandlerResult HandleMessage(DBusConnection* bus, DBusMessage* message, void* data) {
  if (Dbus().message_get_type(message) != DBUS_MESSAGE_TYPE_METHOD_CALL) return DBUS_HANDLER_RESULT_NOT_YET_HANDLED;
  auto* impl = static_cast<AtspiBridge::Impl*>(data);
  DBusMessage* reply = impl->Answer(message);
  if (!reply) return DBUS_HANDLER_RESULT_NOT_YET_HANDLED;
  if (!Dbus().message_get_no_reply(message)) Dbus().connection_send(bus, reply, nullptr);
  Dbus().message_unref(reply);
  return DBUS_HANDLER_RESULT_HANDLED;
}

// The cache of the bus's older clients: they ask for every object at once and, told of none, ask each in turn.
DBusHandlerResult HandleCache(DBusConnection* bus, DBusMessage* message, void*) {
  if (!Dbus().message_is_method_call(message, "org.a11y.atspi.Cache", "GetItems"))
    return DBUS_HANDLER_RESULT_NOT_YET_HANDLED;
  DBusMessage* reply = Dbus().message_new_method_return(message);
  DBusMessageIter it, array;
  Dbus().message_iter_init_append(reply, &it);
  Dbus().message_iter_open_container(&it, DBUS_TYPE_ARRAY, "((so)(so)(so)iiassusau)", &array);
  Dbus().message_iter_close_container(&it, &array);
  Dbus().connection_send(bus, reply, nullptr);
  Dbus().message_unref(reply);
  return DBUS_HANDLER_RESULT_HANDLED;
}

// The registry takes the application as a child of its desktop. Its answer is not waited for: a registry that is
// slow to answer must not hold up the program's start.
void Embed(DBusConnection* bus, const std::string& unique) {
  DBusMessage* call = Dbus().message_new_method_call("org.a11y.atspi.Registry", detail::RootPath,
                                                     "org.a11y.atspi.Socket", "Embed");
  if (!call) return;
  DBusMessageIter it;
  Dbus().message_iter_init_append(call, &it);
  detail::AppendRef(&it, unique, detail::Ref{});
  Dbus().message_set_no_reply(call, TRUE);
  Dbus().connection_send(bus, call, nullptr);
  Dbus().message_unref(call);
}

// The accessibility bus's connection by the deadline, or nullptr (with a word where a bus failed to take us).
DBusConnection* ConnectAccessibilityBus(const detail::BusLead& lead, int deadlineMs) {
  const detail::Deadline deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(deadlineMs);
  detail::BusOutcome outcome = detail::BusOutcome::Unreachable;
  const std::string address = lead.address.empty() ? detail::AskSessionBus(lead.session, deadline, outcome)
                                                   : lead.address;
  DBusConnection* bus = address.empty() ? nullptr : detail::OpenPrivateBus(address, deadline, outcome);
  if (!bus && !detail::OutcomeText(outcome, deadlineMs).empty())
    detail::SayAccessibilityOff(detail::OutcomeText(outcome, deadlineMs));
  return bus;
}

}  // namespace

std::unique_ptr<AtspiBridge> AtspiBridge::Start(const AtspiOptions& options) {
  const detail::BusLead lead = options.busAddress.empty() ? detail::FindBusLead()
                                                          : detail::BusLead{options.busAddress, {}};
  if (lead.Empty()) return nullptr;
  if (!detail::LoadDbusLibrary(options.library)) return nullptr;
  DBusConnection* bus = ConnectAccessibilityBus(lead, options.deadlineMs);
  if (!bus) {
    if (detail::OpenBuses() == 0) detail::UnloadDbusLibrary();
    return nullptr;
  }
  auto impl = std::make_unique<Impl>();
  impl->bus = bus;
  impl->unique = Dbus().bus_get_unique_name(bus);
  impl->appName = options.appName;
  impl->deadlineMs = options.deadlineMs;
  static const DBusObjectPathVTable table{nullptr, HandleMessage, nullptr, nullptr, nullptr, nullptr};
  Dbus().connection_register_fallback(bus, "/org/a11y/atspi/accessible", &table, impl.get());
  static const DBusObjectPathVTable cache{nullptr, HandleCache, nullptr, nullptr, nullptr, nullptr};
  Dbus().connection_register_object_path(bus, "/org/a11y/atspi/cache", &cache, nullptr);
  // Every window there is already, parents first, as if it had been created now: its objects are known before
  // their first change, which is then told.
  std::vector<HWND> existing = GetTopLevelWindows();
  for (size_t i = 0; i < existing.size(); ++i)
    for (HWND child : GetChildren(existing[i])) existing.push_back(child);
  impl->created = std::move(existing);
  Embed(bus, impl->unique);
  impl->SendQueued();
  SetAccessibilityObserver(impl.get());
  AddLoopSource(impl.get());
  return std::unique_ptr<AtspiBridge>(new AtspiBridge(std::move(impl)));
}

AtspiBridge::AtspiBridge(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
AtspiBridge::~AtspiBridge() = default;

int AtspiBridge::Fd() const { return impl_->Fd(); }
void AtspiBridge::Dispatch() { impl_->Dispatch(); }
std::string AtspiBridge::UniqueName() const { return impl_->unique; }

AtspiBridge::Impl::~Impl() {
  RemoveLoopSource(this);
  if (GetAccessibilityObserver() == this) SetAccessibilityObserver(nullptr);
  Disconnect();
}

void AtspiBridge::Impl::Disconnect() {
  if (!bus) return;
  detail::ClosePrivateBus(bus);
  bus = nullptr;
}

int AtspiBridge::Impl::Fd() const {
  int fd = -1;
  if (bus && !Dbus().connection_get_unix_fd(bus, &fd)) fd = -1;
  return fd;
}

// Deferred actions run one by one; each may change windows and so adds to what the next flush tells.
void AtspiBridge::Impl::Dispatch() {
  if (!bus) return;
  if (!Dbus().connection_get_is_connected(bus)) {
    // The bus went away (the desktop's session ended): the program goes on without it.
    SetAccessibilityObserver(nullptr);
    Disconnect();
    return;
  }
  Dbus().connection_read_write(bus, 0);
  while (Dbus().connection_dispatch(bus) == DBUS_DISPATCH_DATA_REMAINS) {
  }
  std::vector<std::function<void()>> work;
  work.swap(deferred);
  for (auto& step : work) {
    try {
      step();
    } catch (...) {
      ReportUnhandledError(std::current_exception());
    }
    if (!bus) return;
  }
  Flush();
  SendQueued();
}

// What is queued goes out as far as the bus takes it within a short wait, the rest on the next turns; a bus that
// has taken nothing of it for longer than the deadline is let go of, as one that went away.
void AtspiBridge::Impl::SendQueued() {
  if (!bus) return;
  constexpr int TurnMs = 50;
  const detail::Deadline turn = std::chrono::steady_clock::now() + std::chrono::milliseconds(TurnMs);
  while (Dbus().connection_has_messages_to_send(bus) && detail::RemainingMs(turn) > 0)
    if (!Dbus().connection_read_write(bus, detail::RemainingMs(turn))) break;
  if (!Dbus().connection_has_messages_to_send(bus)) {
    stalledSince.reset();
    return;
  }
  const auto now = std::chrono::steady_clock::now();
  if (!stalledSince) stalledSince = now;
  if (now - *stalledSince < std::chrono::milliseconds(deadlineMs)) return;
  detail::SayAccessibilityOff("the desktop's bus took nothing for " + std::to_string(deadlineMs) + " ms");
  SetAccessibilityObserver(nullptr);
  Disconnect();
}

void AtspiBridge::Impl::WindowCreated(HWND hwnd) { created.push_back(hwnd); }
void AtspiBridge::Impl::WindowChanged(HWND hwnd) {
  if (hwnd) dirty.insert(hwnd);
}

}  // namespace qm::platform
