// The accessible objects: paths, parents and children, roles, states and extents, read from the window layer.
#include "platform/access/detail/Tree.h"

#include <algorithm>
#include <cstdlib>

#include "platform/core/Window.h"

namespace qm::platform::detail {

std::string PathOf(const Ref& ref) {
  if (ref.IsRoot()) return RootPath;
  std::string path(PathPrefix);
  path.append(std::to_string(ref.hwnd));
  if (ref.part >= 0) path.append("_").append(std::to_string(ref.part));
  return path;
}

std::optional<Ref> RefOfPath(const std::string& path) {
  if (path == RootPath) return Ref{};
  const std::string prefix = PathPrefix;
  if (path.compare(0, prefix.size(), prefix) != 0) return std::nullopt;
  const std::string rest = path.substr(prefix.size());
  char* end = nullptr;
  const unsigned long long hwnd = std::strtoull(rest.c_str(), &end, 10);
  if (end == rest.c_str() || hwnd == 0 || hwnd > 0xFFFFFFFFull) return std::nullopt;
  Ref ref{static_cast<HWND>(hwnd), -1};
  if (*end == '_') {
    char* partEnd = nullptr;
    const long part = std::strtol(end + 1, &partEnd, 10);
    if (partEnd == end + 1 || *partEnd || part < 0 || part > 0x7FFFFFFF) return std::nullopt;
    ref.part = static_cast<int32_t>(part);
  } else if (*end) {
    return std::nullopt;
  }
  return ref;
}

bool IsAlive(const Ref& ref) {
  if (ref.IsRoot()) return true;
  if (!IsWindow(ref.hwnd) || IsWindowDestroying(ref.hwnd)) return false;
  if (ref.part < 0) return true;
  AccessibleProvider* provider = GetAccessibleProvider(ref.hwnd);
  return provider && ref.part < provider->PartCount();
}

namespace {
AccessibleNode OwnNode(const Ref& ref) {
  AccessibleProvider* provider = GetAccessibleProvider(ref.hwnd);
  if (ref.part >= 0) return provider ? provider->DescribePart(ref.part) : AccessibleNode{};
  if (provider) return provider->Describe();
  AccessibleNode node;
  node.role = GetParent(ref.hwnd) ? AccessRole::Panel : AccessRole::Frame;
  node.name = GetWindowTextA(ref.hwnd);
  return node;
}
}  // namespace

// A labelled window is named by its label; what it would call itself (a colour, the chosen entry) describes it.
AccessibleNode Describe(const Ref& ref, const std::string& appName) {
  if (ref.IsRoot()) return AccessibleNode{AccessRole::Frame, appName, {}, 0, {}, -1};
  AccessibleNode node = OwnNode(ref);
  if (ref.part < 0)
    if (const HWND label = GetAccessibleLabel(ref.hwnd)) {
      std::string name = OwnNode(Ref{label, -1}).name;
      if (!name.empty() && name.back() == ':') name.pop_back();
      if (name != node.name) node.description = node.name;
      node.name = name;
    }
  return node;
}

std::optional<Ref> ParentOf(const Ref& ref) {
  if (ref.IsRoot()) return std::nullopt;
  if (ref.part >= 0) {
    AccessibleProvider* provider = GetAccessibleProvider(ref.hwnd);
    const int32_t parent = provider ? provider->DescribePart(ref.part).parent : -1;
    return Ref{ref.hwnd, parent};
  }
  return Ref{GetParent(ref.hwnd), -1};
}

std::vector<Ref> ChildrenOf(const Ref& ref) {
  std::vector<Ref> children;
  if (ref.IsRoot()) {
    // Hidden top-level windows (closed drop-down lists, forms not shown yet) are no windows to the user.
    for (HWND top : GetTopLevelWindows())
      if (IsWindowVisible(top)) children.push_back(Ref{top, -1});
    return children;
  }
  AccessibleProvider* provider = GetAccessibleProvider(ref.hwnd);
  // A hidden window (a control never shown, the calendar's own combo box) is nothing a reader can reach.
  if (ref.part < 0 && !(provider && provider->HidesChildWindows()))
    for (HWND child : GetChildren(ref.hwnd))
      if (IsWindowVisible(child)) children.push_back(Ref{child, -1});
  const int32_t parts = provider ? provider->PartCount() : 0;
  for (int32_t part = 0; part < parts; ++part)
    if (provider->DescribePart(part).parent == ref.part) children.push_back(Ref{ref.hwnd, part});
  return children;
}

int32_t IndexInParent(const Ref& ref) {
  std::optional<Ref> parent = ParentOf(ref);
  if (!parent) return -1;
  const std::vector<Ref> siblings = ChildrenOf(*parent);
  auto it = std::find(siblings.begin(), siblings.end(), ref);
  return it == siblings.end() ? -1 : static_cast<int32_t>(it - siblings.begin());
}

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

bool HasFocusedPart(HWND hwnd) {
  const AccessibleProvider* provider = GetAccessibleProvider(hwnd);
  const int32_t parts = provider ? provider->PartCount() : 0;
  for (int32_t part = 0; part < parts; ++part)
    if (provider->DescribePart(part).states & AccessFocused) return true;
  return false;
}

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
  if (!IsAlive(ref)) return Bit(StDefunct);
  if (ref.IsRoot()) return 0;
  uint64_t bits = NodeBits(node.states);
  const HWND focus = GetFocus();
  if (IsWindowEnabled(ref.hwnd)) bits |= Bit(StEnabled) | Bit(StSensitive);
  const bool hidden = (node.states & AccessHidden) != 0;
  if (!hidden && IsWindowVisible(ref.hwnd)) bits |= Bit(StShowing) | Bit(StVisible);
  if (ref.part < 0) {
    // A window whose focused part holds the keyboard (a calendar's selected day) leaves the focus to that part.
    if (focus == ref.hwnd && !HasFocusedPart(ref.hwnd)) bits |= Bit(StFocused);
    if (!GetParent(ref.hwnd) && focus && GetTopLevel(focus) == ref.hwnd) bits |= Bit(StActive);
  } else if ((node.states & AccessFocused) && (focus == ref.hwnd || GetCapture() == ref.hwnd)) {
    // A pop-up that holds the pointer while its owner keeps the keyboard has the focus among its parts.
    bits |= Bit(StFocused);
  }
  return bits;
}

RECT ScreenRect(const Ref& ref) {
  if (ref.IsRoot() || !IsAlive(ref)) return {};
  RECT rect{};
  if (ref.part < 0) {
    GetWindowRect(ref.hwnd, &rect);
    return rect;
  }
  rect = GetAccessibleProvider(ref.hwnd)->PartRect(ref.part);
  POINT origin{0, 0};
  ClientToScreen(ref.hwnd, &origin);
  return RECT{rect.left + origin.x, rect.top + origin.y, rect.right + origin.x, rect.bottom + origin.y};
}

std::optional<AccessibleValue> ValueOf(const Ref& ref) {
  if (ref.IsRoot() || ref.part >= 0 || !IsAlive(ref)) return std::nullopt;
  AccessibleProvider* provider = GetAccessibleProvider(ref.hwnd);
  return provider ? provider->CurrentValue() : std::nullopt;
}

std::optional<AccessibleTable> TableOf(const Ref& ref) {
  if (ref.IsRoot() || !IsAlive(ref)) return std::nullopt;
  AccessibleProvider* provider = GetAccessibleProvider(ref.hwnd);
  return provider ? provider->Table() : std::nullopt;
}

}  // namespace qm::platform::detail
