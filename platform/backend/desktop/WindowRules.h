// Which top-level windows get a window of the window system and of what kind, and the density a screen's dots per
// inch come to: the rules every host of the run time's windows follows, the on-screen backends and the toolkit
// adapters alike. Inline, so that an adapter built over the shared library needs no backend of its own.
#pragma once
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

// A density of 93 or 101 dots per inch is an ordinary one: the nearest of 96, 120, 144, ... (24 more for each
// 25 %), never below 96.
inline int32_t SnappedDpi(double dpi) {
  constexpr double Base = 96, Step = 24;
  if (!(dpi > Base)) return static_cast<int32_t>(Base);
  if (dpi > 1e6) dpi = 1e6;
  return static_cast<int32_t>(Base + Step * std::round((dpi - Base) / Step));
}

}  // namespace qm::platform
