// What the on-screen backends decide alike about their native windows: the stacking order, which window holds the
// pointer grab, and which place of a window to paint again.
#pragma once
#include <functional>
#include <map>
#include <set>
#include <vector>

#include "platform/backend/desktop/DirtyArea.h"
#include "platform/backend/desktop/WindowRules.h"
#include "platform/core/Types.h"

namespace qm::platform {

// Whether a top-level window of the run time has a native window that shows.
using ShownNative = std::function<bool(HWND)>;

struct Restacking {
  std::vector<HWND> shown;    // the shown windows in the run time's order, bottom first: the stacking from now on
  std::vector<HWND> toRaise;  // raised in this order, each above all the others, they bring the natives to it
};
// Natives already shown keep their order; those shown since lie above them, in the order they appeared. `stacking`
// is the order as last placed. The fewest raises: what already lies in the wanted order at the bottom stays.
Restacking Restack(const std::vector<HWND>& stacking, const ShownNative& shownNative);

// The top-level window whose native holds the pointer for the run time's capture window: the capture's own when
// it shows, else the topmost shown one of `stacking`; 0 when none shows.
HWND GrabHolderFor(HWND capture, const std::vector<HWND>& stacking, const ShownNative& shownNative);

// The place of `hwnd` in its top-level window's own pixels joins what is painted anew at the next present; the
// whole window when `hwnd` is the top-level window itself or either has no place. A move or a change of
// visibility invalidates the whole top-level window, so the place now is the place at the present.
void MarkDirty(std::map<HWND, DirtyArea>& dirty, HWND topLevel, HWND hwnd);

// What the next present does for each top-level window: the area to paint anew, and whether the window system
// lost its pixels (all of the kept picture is copied again). Takes what `dirty` and `exposed` hold; what a paint
// handler invalidates meanwhile waits for the next present.
struct PendingPresent {
  DirtyArea area;
  bool exposed = false;
};
std::map<HWND, PendingPresent> TakePresents(std::map<HWND, DirtyArea>& dirty, std::set<HWND>& exposed);

}  // namespace qm::platform
