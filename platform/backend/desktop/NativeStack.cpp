// Stacking, grab holder and dirty places of the on-screen backends' native windows.
#include "platform/backend/desktop/NativeStack.h"

#include <algorithm>

#include "platform/core/Messages.h"
#include "platform/core/Window.h"

namespace qm::platform {

Restacking Restack(const std::vector<HWND>& stacking, const ShownNative& shownNative) {
  Restacking result;
  for (HWND top : GetTopLevelWindows())
    if (shownNative(top)) result.shown.push_back(top);
  const std::vector<HWND>& shown = result.shown;
  // The natives' order now: those placed before in their order, then those shown since, each above the last.
  std::vector<HWND> now;
  for (HWND h : stacking)
    if (std::find(shown.begin(), shown.end(), h) != shown.end()) now.push_back(h);
  for (HWND h : shown)
    if (std::find(now.begin(), now.end(), h) == now.end()) now.push_back(h);
  // The longest start of the wanted order that lies in that order already stays; the rest is raised above it.
  size_t kept = 0;
  for (HWND h : now)
    if (kept < shown.size() && shown[kept] == h) ++kept;
  result.toRaise.assign(shown.begin() + static_cast<std::ptrdiff_t>(kept), shown.end());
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
