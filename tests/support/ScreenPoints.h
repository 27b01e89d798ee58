// Points on the virtual screen that the tests press and move to.
#pragma once
#include "platform/core/Window.h"

namespace qm::test {

inline platform::POINT Centre(const platform::RECT& r) {
  return platform::POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
}

// The middle of a window's place on the screen.
inline platform::POINT CentreOf(platform::HWND hwnd) {
  platform::RECT r;
  platform::GetWindowRect(hwnd, &r);
  return Centre(r);
}

}  // namespace qm::test
