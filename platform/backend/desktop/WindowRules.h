// Which top-level windows get a window of the window system and of what kind, where a pop-up may lie, and the density
// a screen's dots per inch come to: the rules every host of the run time's windows follows, the on-screen backends and
// the toolkit adapters alike. Inline, so that an adapter built over the shared library needs no backend of its own.
#pragma once
#include <algorithm>
#include <cmath>
#include <cstdint>

#include "platform/core/Messages.h"
#include "platform/core/Types.h"
#include "platform/core/Window.h"
#include "platform/core/WindowContracts.h"

namespace qm::platform {

// A top-level window of the run time that shows, with a place of its own (`rect`, screen pixels), gets a window
// of the window system.
inline bool WantsNativeWindow(HWND hwnd, const RECT& rect) {
  return IsWindow(hwnd) && GetParent(hwnd) == 0 && IsWindowVisible(hwnd) && rect.Width() > 0 && rect.Height() > 0;
}

// Forms get the window manager's frame with their caption; everything else (lists, palettes, tool windows) is a
// borderless pop-up that may lie anywhere, also beyond its form.
inline bool IsPopupWindow(HWND hwnd) {
  return (GetWindowLongA(hwnd, GWL_EXSTYLE) & WS_EX_TOOLWINDOW) != 0 || GetClassName(hwnd) != FormClassName;
}

// A pop-up's place moved (never cut) to lie within the monitor's work area: shifted left and up from the far
// edges, then right and down from the near ones, so a pop-up larger than the area keeps its top-left inside.
inline RECT KeepWithin(const RECT& place, const RECT& workArea) {
  const int64_t width = int64_t{place.right} - place.left, height = int64_t{place.bottom} - place.top;
  int64_t left = std::min<int64_t>(place.left, int64_t{workArea.right} - width);
  int64_t top = std::min<int64_t>(place.top, int64_t{workArea.bottom} - height);
  left = std::max<int64_t>(left, workArea.left);
  top = std::max<int64_t>(top, workArea.top);
  return RECT{SaturateToInt32(left), SaturateToInt32(top), SaturateToInt32(left + width),
              SaturateToInt32(top + height)};
}

// A density of 93 or 101 dots per inch is an ordinary one: the nearest of 96, 120, 144, ... (24 more for each
// 25 %), never below 96.
inline int32_t SnappedDpi(double dpi) {
  constexpr double Base = 96, Step = 24;
  if (!(dpi > Base)) return static_cast<int32_t>(Base);
  if (dpi > 1e6) dpi = 1e6;
  return static_cast<int32_t>(Base + Step * std::round((dpi - Base) / Step));
}

}  // namespace qm::platform
