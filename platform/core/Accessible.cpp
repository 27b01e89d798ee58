// Providers of windows' descriptions and the accessibility observer of the window layer.
#include "platform/core/Accessible.h"

#include "platform/core/detail/WindowLayer.h"

namespace qm::platform {

namespace {
AccessibilityObserver*& Observer() {
  thread_local AccessibilityObserver* observer = nullptr;
  return observer;
}
}  // namespace

void SetAccessibleProvider(HWND hwnd, AccessibleProvider* provider) {
  if (detail::WindowData* w = detail::Find(hwnd)) w->accessible = provider;
}

AccessibleProvider* GetAccessibleProvider(HWND hwnd) {
  detail::WindowData* w = detail::Find(hwnd);
  return w ? w->accessible : nullptr;
}

void SetAccessibilityObserver(AccessibilityObserver* observer) { Observer() = observer; }
AccessibilityObserver* GetAccessibilityObserver() { return Observer(); }

void NotifyAccessibleChange(HWND hwnd) {
  if (AccessibilityObserver* observer = Observer()) observer->WindowChanged(hwnd);
}

}  // namespace qm::platform
