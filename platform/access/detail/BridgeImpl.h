// The bridge's state: its bus connection, what it last told of each object, and what waits for the next turn.
#pragma once
#include <dbus/dbus.h>

#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/access/AtspiBridge.h"
#include "platform/access/detail/Tree.h"
#include "platform/core/LoopSources.h"

namespace qm::platform {

struct AtspiBridge::Impl final : LoopSource, AccessibilityObserver {
  ~Impl() override;

  // LoopSource.
  int Fd() const override;
  void Dispatch() override;
  // AccessibilityObserver.
  void WindowCreated(HWND hwnd) override;
  void WindowDestroyed(HWND hwnd) override;
  void WindowChanged(HWND hwnd) override;
  // Offers a key to the registry's key listeners (Keys.cpp).
  bool KeyConsumed(bool pressed, int16_t keyCode, int16_t shift, const NativeKey* native) override;

  // The answer to a method call on one of our objects (Methods.cpp); nullptr when the call is not ours.
  DBusMessage* Answer(DBusMessage* call);
  // Events (Events.cpp): compares the dirty windows with what was last told and signals the differences.
  void Flush();
  void Remember(const detail::Ref& ref, bool announceFocus);
  // An event of `iface` ("org.a11y.atspi.Event.Object") on an object; `any` appends the variant's value of type
  // `anySignature` (an int 0 when empty).
  void Emit(const detail::Ref& ref, const char* iface, const char* member, const std::string& kind, int32_t d1,
            int32_t d2, const std::function<void(DBusMessageIter*)>& any = {}, const char* anySignature = "(so)");
  void EmitTextChange(const detail::Ref& ref, const std::string& before, const std::string& after);
  void Disconnect();
  // Writes what is queued without waiting long (AtspiBridge.cpp).
  void SendQueued();

  struct Told {
    std::string name;
    uint64_t states = 0;
    double value = 0;  // of a window with a value
  };

  DBusConnection* bus = nullptr;
  std::string unique;
  std::string appName;
  int deadlineMs = 1000;
  // Since when the bus has left what was sent unread, if it has.
  std::optional<std::chrono::steady_clock::time_point> stalledSince;
  // Until when keys pass the registry by, after it let one wait for its listeners' verdict too long.
  std::optional<std::chrono::steady_clock::time_point> keysPassBy;
  int32_t appId = 0;
  std::map<detail::Ref, Told> told;
  std::set<HWND> dirty;
  std::vector<HWND> created;
  // Actions and focus requests from the bus run after the call was answered, between messages of the loop.
  std::vector<std::function<void()>> deferred;
};

namespace detail {
// Appends (so): the bus name and path of an object, or the null object.
void AppendRef(DBusMessageIter* it, const std::string& bus, const Ref& ref);
void AppendNullRef(DBusMessageIter* it);
}  // namespace detail

}  // namespace qm::platform
