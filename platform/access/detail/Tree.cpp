// The accessible objects: paths, parents and children, roles, states and extents, read from the window layer.
#include "platform/access/detail/Tree.h"

#include <cstdlib>

#include "platform/core/Window.h"

namespace qm::platform::detail {

// The reverse of RefOfPath, so both must change together. Window 12 becomes the prefix followed by
// "12", and its part 3 the prefix followed by "12_3"; a negative part adds no suffix.
std::string PathOf(const Ref& ref) {
  // The application has window number 0, which would otherwise give a path ending in "0" that
  // RefOfPath refuses.
  if (ref.IsRoot()) return RootPath;
  std::string path(PathPrefix);
  path.append(std::to_string(ref.hwnd));
  if (ref.part >= 0) path.append("_").append(std::to_string(ref.part));
  return path;
}

std::optional<Ref> RefOfPath(const std::string& path) {
  // This comes before the prefix test because the root path begins with the same prefix, and
  // "root" would then fail as a number.
  if (path == RootPath) return Ref{};
  const std::string prefix = PathPrefix;
  if (path.compare(0, prefix.size(), prefix) != 0) return std::nullopt;
  const std::string rest = path.substr(prefix.size());
  char* end = nullptr;
  const unsigned long long hwnd = std::strtoull(rest.c_str(), &end, 10);
  // Refuses a path without digits, the number 0, which is kept for the application, and numbers
  // beyond 32 bits. On overflow strtoull returns its largest value, so the last test catches that
  // too.
  if (end == rest.c_str() || hwnd == 0 || hwnd > 0xFFFFFFFFull) return std::nullopt;
  Ref ref{static_cast<HWND>(hwnd), -1};
  if (*end == '_') {
    char* partEnd = nullptr;
    const long part = std::strtol(end + 1, &partEnd, 10);
    // Something must follow the underscore and be a number to the very end: "12_" and "12_3x" are
    // both refused. A negative part is refused because -1 already means the window itself. The
    // upper bound matters where long has 64 bits, and keeps the cast below from losing digits.
    if (partEnd == end + 1 || *partEnd || part < 0 || part > 0x7FFFFFFF) return std::nullopt;
    ref.part = static_cast<int32_t>(part);
  } else if (*end) {
    // Anything but an underscore after the window number, as in "12x", makes the path not one of
    // ours.
    return std::nullopt;
  }
  return ref;
}

bool IsAlive(const Ref& ref) { return IsAccessibleAlive(ref); }

AccessibleNode Describe(const Ref& ref, const std::string& appName) {
  // The application has no window to ask, so its node is made up here: a frame carrying the name
  // the caller passes.
  if (ref.IsRoot()) return AccessibleNode{AccessRole::Frame, appName, {}, 0, {}, -1};
  return DescribeAccessible(ref);
}

std::optional<Ref> ParentOf(const Ref& ref) {
  if (ref.IsRoot()) return std::nullopt;
  return AccessibleParent(ref);
}

std::vector<Ref> ChildrenOf(const Ref& ref) { return AccessibleChildren(ref); }

int32_t IndexInParent(const Ref& ref) { return AccessibleIndexInParent(ref); }

// The numbers go out on the bus, so they are fixed by AT-SPI and not by the order of AccessRole. A
// new role needs a case here and in RoleName, or it is reported as unknown by both.
uint32_t RoleNumber(AccessRole role) {
  switch (role) {
    case AccessRole::Panel: return 39;
    case AccessRole::Frame: return 23;
    case AccessRole::Dialog: return 16;
    case AccessRole::PushButton: return 43;
    case AccessRole::CheckBox: return 7;
    case AccessRole::Label: return 29;
    case AccessRole::ComboBox: return 11;
    case AccessRole::List: return 31;
    case AccessRole::ListItem: return 32;
    case AccessRole::PageTabList: return 38;
    case AccessRole::PageTab: return 37;
    case AccessRole::SpinButton: return 52;
    case AccessRole::Table: return 55;
    case AccessRole::TableCell: return 56;
    case AccessRole::Calendar: return 5;
    case AccessRole::ColorChooser: return 9;
    case AccessRole::Filler: return 20;
    case AccessRole::ColumnHeader: return 10;
    case AccessRole::StatusBar: return 54;
  }
  return 67;  // unknown
}

std::string RoleName(AccessRole role) {
  switch (role) {
    case AccessRole::Panel: return "panel";
    case AccessRole::Frame: return "frame";
    case AccessRole::Dialog: return "dialog";
    case AccessRole::PushButton: return "push button";
    case AccessRole::CheckBox: return "check box";
    case AccessRole::Label: return "label";
    case AccessRole::ComboBox: return "combo box";
    case AccessRole::List: return "list";
    case AccessRole::ListItem: return "list item";
    case AccessRole::PageTabList: return "page tab list";
    case AccessRole::PageTab: return "page tab";
    case AccessRole::SpinButton: return "spin button";
    case AccessRole::Table: return "table";
    case AccessRole::TableCell: return "table cell";
    case AccessRole::Calendar: return "calendar";
    case AccessRole::ColorChooser: return "color chooser";
    case AccessRole::Filler: return "filler";
    case AccessRole::ColumnHeader: return "column header";
    case AccessRole::StatusBar: return "status bar";
  }
  return "unknown";
}

namespace {

// The window layer's flags and the AT-SPI states are numbered separately, so each flag is
// translated on its own: AccessChecked sets bit 4, the value 16.
uint64_t NodeBits(uint32_t states) {
  uint64_t bits = 0;
  if (states & AccessFocusable) bits |= Bit(StFocusable);
  if (states & AccessChecked) bits |= Bit(StChecked);
  if (states & AccessSelectable) bits |= Bit(StSelectable);
  if (states & AccessSelected) bits |= Bit(StSelected);
  if (states & AccessExpandable) bits |= Bit(StExpandable);
  if (states & AccessExpanded) bits |= Bit(StExpanded);
  if (states & AccessDefault) bits |= Bit(StIsDefault);
  if (states & AccessModal) bits |= Bit(StModal);
  return bits;
}

}  // namespace

uint64_t StateBits(const Ref& ref, const AccessibleNode& node) {
  // Tested first, so that a destroyed object reports defunct and nothing else, whatever the node
  // passed in still says.
  if (!IsAlive(ref)) return Bit(StDefunct);
  if (ref.IsRoot()) return 0;
  uint64_t bits = NodeBits(node.states);
  // Enabled, showing, focused and active are asked for at this moment, while the states above come
  // from the node the caller already holds.
  const uint32_t live = AccessibleLiveStates(ref, node);
  // One live flag sets two AT-SPI states, here bits 8 and 24, so the members of each pair are
  // never reported apart.
  if (live & AccessLiveEnabled) bits |= Bit(StEnabled) | Bit(StSensitive);
  if (live & AccessLiveShowing) bits |= Bit(StShowing) | Bit(StVisible);
  if (live & AccessLiveFocused) bits |= Bit(StFocused);
  if (live & AccessLiveActive) bits |= Bit(StActive);
  return bits;
}

RECT ScreenRect(const Ref& ref) { return AccessibleScreenRect(ref); }

std::optional<AccessibleValue> ValueOf(const Ref& ref) {
  // The provider is looked up by window alone, so a part would be given its window's value; parts
  // are turned away first.
  if (ref.IsRoot() || ref.part >= 0 || !IsAlive(ref)) return std::nullopt;
  AccessibleProvider* provider = GetAccessibleProvider(ref.hwnd);
  return provider ? provider->CurrentValue() : std::nullopt;
}

std::optional<AccessibleTable> TableOf(const Ref& ref) {
  // Parts are let through, unlike in ValueOf: a cell carries the window number of its table, so
  // the same provider answers for both.
  if (ref.IsRoot() || !IsAlive(ref)) return std::nullopt;
  AccessibleProvider* provider = GetAccessibleProvider(ref.hwnd);
  // A window without a provider has no table, and a provider may itself answer that it has none.
  return provider ? provider->Table() : std::nullopt;
}

}  // namespace qm::platform::detail
