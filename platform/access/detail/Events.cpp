// The bridge's events: what changed since it last told, found by comparing, and the window layer's comings and
// goings.
#include "platform/access/detail/BridgeImpl.h"
#include "platform/access/detail/DbusLibrary.h"
#include "platform/access/detail/TextMethods.h"
#include "platform/core/Window.h"

namespace qm::platform {

using detail::Dbus;
using detail::Ref;

namespace {

// Emit takes one of these as the signal's interface. A gained focus goes out under two of them, as
// a StateChanged of ObjectEvents and as a Focus of FocusEvents.
constexpr const char* ObjectEvents = "org.a11y.atspi.Event.Object";
constexpr const char* WindowEvents = "org.a11y.atspi.Event.Window";
constexpr const char* FocusEvents = "org.a11y.atspi.Event.Focus";

struct StateName {
  detail::AtspiState state;
  const char* name;
};
// Only flips of these states are signalled, in this order for each object. Another bit that
// changes is still stored in `told` but causes no event.
constexpr StateName Reported[] = {{detail::StFocused, "focused"},     {detail::StChecked, "checked"},
                                  {detail::StSelected, "selected"},   {detail::StShowing, "showing"},
                                  {detail::StVisible, "visible"},     {detail::StEnabled, "enabled"},
                                  {detail::StSensitive, "sensitive"}, {detail::StExpanded, "expanded"},
                                  {detail::StActive, "active"},       {detail::StIsDefault, "is-default"}};

// The window and its parts.
std::vector<Ref> ObjectsOf(HWND hwnd) {
  // Part -1 stands for the window itself and comes first, so its events precede those of its
  // parts. Without a provider it is the only entry.
  std::vector<Ref> refs{Ref{hwnd, -1}};
  if (AccessibleProvider* provider = GetAccessibleProvider(hwnd))
    for (int32_t part = 0; part < provider->PartCount(); ++part) refs.push_back(Ref{hwnd, part});
  return refs;
}

}  // namespace

// A text that changed as a whole: the old one deleted, the new one inserted (what a live region's reader speaks).
void AtspiBridge::Impl::EmitTextChange(const Ref& ref, const std::string& before, const std::string& after) {
  // The returned function holds its own copy of the text, and the library wants the address of the
  // char pointer, hence the local `s`.
  const auto put = [](const std::string& text) {
    return [text](DBusMessageIter* v) {
      const char* s = text.c_str();
      Dbus().message_iter_append_basic(v, DBUS_TYPE_STRING, &s);
    };
  };
  // An empty side sends nothing: from "" to "Done" only an insert at 0 of length 4 goes out, from
  // "Ready" to "Done" a delete of 5 and then that insert.
  if (!before.empty())
    Emit(ref, ObjectEvents, "TextChanged", "delete", 0, detail::CharacterCount(before), put(before), "s");
  if (!after.empty())
    Emit(ref, ObjectEvents, "TextChanged", "insert", 0, detail::CharacterCount(after), put(after), "s");
}

void AtspiBridge::Impl::Emit(const Ref& ref, const char* iface, const char* member, const std::string& kind, int32_t d1,
                             int32_t d2, const std::function<void(DBusMessageIter*)>& any, const char* anySignature) {
  // Without a connection the event is dropped, yet the callers still update `told`, so it is not
  // made up for later.
  if (!bus) return;
  const std::string path = detail::PathOf(ref);
  DBusMessage* signal = Dbus().message_new_signal(path.c_str(), iface, member);
  if (!signal) return;
  DBusMessageIter it, v, props;
  Dbus().message_iter_init_append(signal, &it);
  const char* k = kind.c_str();
  Dbus().message_iter_append_basic(&it, DBUS_TYPE_STRING, &k);
  Dbus().message_iter_append_basic(&it, DBUS_TYPE_INT32, &d1);
  Dbus().message_iter_append_basic(&it, DBUS_TYPE_INT32, &d2);
  if (any) {
    // `anySignature` must describe exactly what `any` appends: "(so)" for an object reference, "s"
    // for a text.
    Dbus().message_iter_open_container(&it, DBUS_TYPE_VARIANT, anySignature, &v);
    any(&v);
  } else {
    Dbus().message_iter_open_container(&it, DBUS_TYPE_VARIANT, "i", &v);
    const dbus_int32_t zero = 0;
    Dbus().message_iter_append_basic(&v, DBUS_TYPE_INT32, &zero);
  }
  Dbus().message_iter_close_container(&it, &v);
  // The body ends with an empty property dictionary, which makes its whole signature "siiva{sv}".
  Dbus().message_iter_open_container(&it, DBUS_TYPE_ARRAY, "{sv}", &props);
  Dbus().message_iter_close_container(&it, &props);
  // Sending only queues the signal and takes the library's own reference, so ours is released
  // right after. No serial is asked for, since a signal gets no reply.
  Dbus().connection_send(bus, signal, nullptr);
  Dbus().message_unref(signal);
}

// First sight of an object: nothing to compare with, so only a focus it already holds is told.
void AtspiBridge::Impl::Remember(const Ref& ref, bool announceFocus) {
  const AccessibleNode node = detail::Describe(ref, appName);
  const std::optional<AccessibleValue> value = detail::ValueOf(ref);
  Told now{node.name, detail::StateBits(ref, node), value ? value->current : 0};
  if (announceFocus && (now.states & detail::Bit(detail::StFocused))) {
    Emit(ref, ObjectEvents, "StateChanged", "focused", 1, 0);
    Emit(ref, FocusEvents, "Focus", "", 0, 0);
  }
  told[ref] = std::move(now);
}

void AtspiBridge::Impl::Flush() {
  std::vector<HWND> fresh;
  // The list is taken over before the loop, so a window added meanwhile lands in the emptied
  // member and waits for the next Flush.
  fresh.swap(created);
  for (HWND hwnd : fresh) {
    if (!IsWindow(hwnd)) continue;
    for (const Ref& ref : ObjectsOf(hwnd)) Remember(ref, true);
    if (!GetParent(hwnd)) {
      const Ref window{hwnd, -1};
      Emit(Ref{}, ObjectEvents, "ChildrenChanged", "add", detail::IndexInParent(window), 0,
           [&](DBusMessageIter* v) { detail::AppendRef(v, unique, window); });
      Emit(window, WindowEvents, "Create", "", 0, 0);
    }
    // Its state was stored just now, so the comparison below would have nothing older to compare
    // with.
    dirty.erase(hwnd);
  }
  std::set<HWND> changed;
  changed.swap(dirty);
  for (HWND hwnd : changed) {
    // A window being destroyed still passes IsWindow, so it is tested for separately and not
    // described any more.
    if (!IsWindow(hwnd) || IsWindowDestroying(hwnd)) continue;
    std::optional<Ref> newlySelected;
    std::optional<Ref> table;
    if (std::optional<AccessibleTable> t = detail::TableOf(Ref{hwnd, -1})) table = Ref{hwnd, t->part};
    for (const Ref& ref : ObjectsOf(hwnd)) {
      // A part that appeared since the last Flush has no entry yet; it gets its baseline here and
      // is compared from the next time on.
      auto it = told.find(ref);
      if (it == told.end()) {
        Remember(ref, true);
        continue;
      }
      const AccessibleNode node = detail::Describe(ref, appName);
      const uint64_t states = detail::StateBits(ref, node);
      // The exclusive or leaves the bits that differ: 0110 before and 0101 now give 0011, one
      // state lost and one gained.
      const uint64_t flipped = states ^ it->second.states;
      for (const StateName& s : Reported) {
        if (!(flipped & detail::Bit(s.state))) continue;
        const bool on = (states & detail::Bit(s.state)) != 0;
        Emit(ref, ObjectEvents, "StateChanged", s.name, on ? 1 : 0, 0);
        if (s.state == detail::StFocused && on) Emit(ref, FocusEvents, "Focus", "", 0, 0);
        // With several newly selected parts the last one wins. The window's own selected state
        // (part -1) does not count as a choice among its items.
        if (s.state == detail::StSelected && on && ref.part >= 0) newlySelected = ref;
      }
      if (node.name != it->second.name) {
        Emit(ref, ObjectEvents, "PropertyChange", "accessible-name", 0, 0);
        if (detail::HasText(node)) EmitTextChange(ref, it->second.name, node.name);
      }
      const std::optional<AccessibleValue> value = detail::ValueOf(ref);
      // An object that no longer has a value sends nothing, and 0 is stored for it.
      if (value && value->current != it->second.value)
        Emit(ref, ObjectEvents, "PropertyChange", "accessible-value", 0, 0);
      // Replaced only after the name, states and value were compared, since each comparison reads
      // the old entry.
      it->second = Told{node.name, states, value ? value->current : 0};
    }
    // Told after the loop, so the parts' own state changes go out first and the selection is
    // announced once per window, however many parts flipped.
    if (newlySelected && table) {
      Emit(*table, ObjectEvents, "SelectionChanged", "", 0, 0);
      Emit(*table, ObjectEvents, "ActiveDescendantChanged", "", 0, 0,
           [&](DBusMessageIter* v) { detail::AppendRef(v, unique, *newlySelected); });
    } else if (newlySelected) {
      // A list's or combo box's choice: the window whose items they are tells its selection changed.
      Emit(Ref{hwnd, -1}, ObjectEvents, "SelectionChanged", "", 0, 0);
    }
  }
}

// The window can still be looked at but its object may be half destroyed: nothing of it is asked, only told.
void AtspiBridge::Impl::WindowDestroyed(HWND hwnd) {
  // Forgetting the window in all three collections keeps a later Flush from describing it, or from
  // comparing a new window that gets the same handle with the old one's entries.
  std::erase(created, hwnd);
  dirty.erase(hwnd);
  std::erase_if(told, [hwnd](const auto& entry) { return entry.first.hwnd == hwnd; });
  // Only top-level windows were announced with Create and as children of the application, so only
  // they are taken back.
  if (GetParent(hwnd)) return;
  const Ref window{hwnd, -1};
  Emit(window, WindowEvents, "Destroy", "", 0, 0);
  // The index is -1 because the window's position is not looked up at this point; the reference in
  // the variant tells which child went.
  Emit(Ref{}, ObjectEvents, "ChildrenChanged", "remove", -1, 0,
       [&](DBusMessageIter* v) { detail::AppendRef(v, unique, window); });
}

}  // namespace qm::platform
