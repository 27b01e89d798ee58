// Providers of windows' descriptions and the accessibility observer of the window layer.
#include "platform/core/Accessible.h"

#include "platform/core/detail/WindowLayer.h"

namespace qm::platform {

namespace {
// Returns a reference to the slot, so the setter and the getter below share it; each thread has
// its own, initially null.
AccessibilityObserver*& Observer() {
  thread_local AccessibilityObserver* observer = nullptr;
  return observer;
}
}  // namespace

// An unknown window is ignored. Only the pointer is stored, so the caller keeps ownership.
void SetAccessibleProvider(HWND hwnd, AccessibleProvider* provider) {
  if (detail::WindowData* w = detail::Find(hwnd)) w->accessible = provider;
}

AccessibleProvider* GetAccessibleProvider(HWND hwnd) {
  detail::WindowData* w = detail::Find(hwnd);
  return w ? w->accessible : nullptr;
}

namespace {
constexpr const char* LabelledByProperty = "qm.LabelledBy";
constexpr const char* LabelForProperty = "qm.LabelFor";
}  // namespace

// The link is kept as two properties, one on each window, so it can be followed from either end.
// Both handles are checked before anything changes; a null label removes the link.
void SetAccessibleLabel(HWND hwnd, HWND label) {
  if (!detail::Find(hwnd) || (label && !detail::Find(label))) return;
  // GetAccessibleLabel returns only windows that still exist, so this Find cannot give null.
  if (HWND old = GetAccessibleLabel(hwnd)) detail::Find(old)->props.erase(LabelForProperty);
  if (label) {
    detail::Find(hwnd)->props[LabelledByProperty] = static_cast<intptr_t>(label);
    detail::Find(label)->props[LabelForProperty] = static_cast<intptr_t>(hwnd);
  } else {
    detail::Find(hwnd)->props.erase(LabelledByProperty);
  }
  NotifyAccessibleChange(hwnd);
}

namespace {
HWND LinkedWindow(HWND hwnd, const char* property) {
  const detail::WindowData* w = detail::Find(hwnd);
  if (!w) return 0;
  const auto it = w->props.find(property);
  if (it == w->props.end()) return 0;
  const HWND other = static_cast<HWND>(it->second);
  // A stored handle may outlast its window; such a link reads as none.
  return detail::Find(other) ? other : 0;
}
}  // namespace

HWND GetAccessibleLabel(HWND hwnd) { return LinkedWindow(hwnd, LabelledByProperty); }
HWND GetLabelledWindow(HWND label) { return LinkedWindow(label, LabelForProperty); }

void SetAccessibilityObserver(AccessibilityObserver* observer) { Observer() = observer; }
AccessibilityObserver* GetAccessibilityObserver() { return Observer(); }

void NotifyAccessibleChange(HWND hwnd) {
  if (AccessibilityObserver* observer = Observer()) observer->WindowChanged(hwnd);
}

}  // namespace qm::platform
