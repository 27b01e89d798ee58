// The accessible objects read from the window layer: liveness, descriptions with labels, parents and children,
// live states and places on the screen.
#include "platform/core/AccessibleTree.h"

#include <algorithm>

#include "platform/core/Window.h"

namespace qm::platform {

bool IsAccessibleAlive(const AccessibleRef& ref) {
  if (ref.IsRoot()) return true;
  if (!IsWindow(ref.hwnd) || IsWindowDestroying(ref.hwnd)) return false;
  if (ref.part < 0) return true;
  AccessibleProvider* provider = GetAccessibleProvider(ref.hwnd);
  return provider && ref.part < provider->PartCount();
}

namespace {
AccessibleNode OwnNode(const AccessibleRef& ref) {
  AccessibleProvider* provider = GetAccessibleProvider(ref.hwnd);
  if (ref.part >= 0) return provider ? provider->DescribePart(ref.part) : AccessibleNode{};
  if (provider) return provider->Describe();
  AccessibleNode node;
  node.role = GetParent(ref.hwnd) ? AccessRole::Panel : AccessRole::Frame;
  node.name = GetWindowTextA(ref.hwnd);
  return node;
}
}  // namespace

AccessibleNode DescribeAccessible(const AccessibleRef& ref) {
  if (ref.IsRoot()) return AccessibleNode{AccessRole::Frame, {}, {}, 0, {}, -1};
  AccessibleNode node = OwnNode(ref);
  if (ref.part < 0)
    if (const HWND label = GetAccessibleLabel(ref.hwnd)) {
      std::string name = OwnNode(AccessibleRef{label, -1}).name;
      if (!name.empty() && name.back() == ':') name.pop_back();
      if (name != node.name) node.description = node.name;
      node.name = name;
    }
  return node;
}

AccessibleRef AccessibleParent(const AccessibleRef& ref) {
  if (ref.IsRoot()) return ref;
  if (ref.part >= 0) {
    AccessibleProvider* provider = GetAccessibleProvider(ref.hwnd);
    const int32_t parent = provider ? provider->DescribePart(ref.part).parent : -1;
    return AccessibleRef{ref.hwnd, parent};
  }
  return AccessibleRef{GetParent(ref.hwnd), -1};
}

std::vector<AccessibleRef> AccessibleChildren(const AccessibleRef& ref) {
  std::vector<AccessibleRef> children;
  if (ref.IsRoot()) {
    // Hidden top-level windows (closed drop-down lists, forms not shown yet) are no windows to the user.
    for (HWND top : GetTopLevelWindows())
      if (IsWindowVisible(top)) children.push_back(AccessibleRef{top, -1});
    return children;
  }
  AccessibleProvider* provider = GetAccessibleProvider(ref.hwnd);
  // A hidden window (a control never shown, the calendar's own combo box) is nothing a reader can reach.
  if (ref.part < 0 && !(provider && provider->HidesChildWindows()))
    for (HWND child : GetChildren(ref.hwnd))
      if (IsWindowVisible(child)) children.push_back(AccessibleRef{child, -1});
  const int32_t parts = provider ? provider->PartCount() : 0;
  for (int32_t part = 0; part < parts; ++part)
    if (provider->DescribePart(part).parent == ref.part) children.push_back(AccessibleRef{ref.hwnd, part});
  return children;
}

int32_t AccessibleIndexInParent(const AccessibleRef& ref) {
  if (ref.IsRoot()) return -1;
  const std::vector<AccessibleRef> siblings = AccessibleChildren(AccessibleParent(ref));
  auto it = std::find(siblings.begin(), siblings.end(), ref);
  return it == siblings.end() ? -1 : static_cast<int32_t>(it - siblings.begin());
}

namespace {
bool HasFocusedPart(HWND hwnd) {
  const AccessibleProvider* provider = GetAccessibleProvider(hwnd);
  const int32_t parts = provider ? provider->PartCount() : 0;
  for (int32_t part = 0; part < parts; ++part)
    if (provider->DescribePart(part).states & AccessFocused) return true;
  return false;
}
}  // namespace

uint32_t AccessibleLiveStates(const AccessibleRef& ref, const AccessibleNode& node) {
  if (ref.IsRoot() || !IsAccessibleAlive(ref)) return 0;
  uint32_t states = 0;
  const HWND focus = GetFocus();
  if (IsWindowEnabled(ref.hwnd)) states |= AccessLiveEnabled;
  if (!(node.states & AccessHidden) && IsWindowVisible(ref.hwnd)) states |= AccessLiveShowing;
  if (ref.part < 0) {
    // A window whose focused part holds the keyboard (a calendar's selected day) leaves the focus to that part.
    if (focus == ref.hwnd && !HasFocusedPart(ref.hwnd)) states |= AccessLiveFocused;
    if (!GetParent(ref.hwnd) && focus && GetTopLevel(focus) == ref.hwnd) states |= AccessLiveActive;
  } else if ((node.states & AccessFocused) && (focus == ref.hwnd || GetCapture() == ref.hwnd)) {
    // A pop-up that holds the pointer while its owner keeps the keyboard has the focus among its parts.
    states |= AccessLiveFocused;
  }
  return states;
}

RECT AccessibleScreenRect(const AccessibleRef& ref) {
  if (ref.IsRoot() || !IsAccessibleAlive(ref)) return {};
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

}  // namespace qm::platform
