// Stacking, grab holder and dirty places of the on-screen backends' native windows.
#include "platform/backend/desktop/NativeStack.h"

#include <algorithm>

#include "platform/core/Messages.h"
#include "platform/core/Window.h"
#include "platform/core/WindowContracts.h"

namespace qm::platform {

bool WantsNativeWindow(HWND hwnd, const RECT& rect) {
  return IsWindow(hwnd) && GetParent(hwnd) == 0 && IsWindowVisible(hwnd) && rect.Width() > 0 && rect.Height() > 0;
}

bool IsPopupWindow(HWND hwnd) {
  return (GetWindowLongA(hwnd, GWL_EXSTYLE) & WS_EX_TOOLWINDOW) != 0 || GetClassName(hwnd) != FormClassName;
}

Restacking Restack(const std::vector<HWND>& stacking, const ShownNative& shownNative) {
  Restacking result;
  for (HWND top : GetTopLevelWindows())
    if (shownNative(top)) result.shown.push_back(top);
  const std::vector<HWND>& shown = result.shown;
  std::vector<HWND> expected;
  for (HWND h : stacking)
    if (std::find(shown.begin(), shown.end(), h) != shown.end()) expected.push_back(h);
  for (HWND h : shown)
    if (std::find(expected.begin(), expected.end(), h) == expected.end()) expected.push_back(h);
  auto differs = std::mismatch(shown.begin(), shown.end(), expected.begin()).first;
  result.toRaise.assign(differs, shown.end());
  return result;
}

HWND GrabHolderFor(HWND capture, const std::vector<HWND>& stacking, const ShownNative& shownNative) {
  if (!capture) return 0;
  const HWND own = GetTopLevel(capture);
  if (shownNative(own)) return own;
  for (auto it = stacking.rbegin(); it != stacking.rend(); ++it)
    if (shownNative(*it)) return *it;
  return 0;
}

void MarkDirty(std::map<HWND, DirtyArea>& dirty, HWND topLevel, HWND hwnd) {
  RECT top, own;
  if (hwnd == topLevel || !GetWindowRect(topLevel, &top) || !GetWindowRect(hwnd, &own)) {
    dirty[topLevel].AddAll();
    return;
  }
  dirty[topLevel].Add(RECT{own.left - top.left, own.top - top.top, own.right - top.left, own.bottom - top.top});
}

std::map<HWND, PendingPresent> TakePresents(std::map<HWND, DirtyArea>& dirty, std::set<HWND>& exposed) {
  std::map<HWND, PendingPresent> presents;
  for (auto& [hwnd, area] : dirty) presents[hwnd].area = area;
  for (HWND hwnd : exposed) presents[hwnd].exposed = true;
  dirty.clear();
  exposed.clear();
  return presents;
}

}  // namespace qm::platform
