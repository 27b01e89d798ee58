// Helpers for tests that drive the colour dialog from a modal driver: its controls as screen points.
#pragma once
#include <gtest/gtest.h>

#include "platform/controls/ColorDialog.h"
#include "platform/core/Assert.h"
#include "platform/core/Window.h"

namespace qm::colorbutton::test {

// The dialog behind the form handed to a modal driver.
inline platform::ColorDialog& DialogOf(platform::HWND form) {
  auto* dialog = dynamic_cast<platform::ColorDialog*>(platform::ControlFromWindow(form));
  QM_ASSERT(dialog != nullptr, "the modal form is no colour dialog");
  return *dialog;
}

// The middle of a control on the screen.
inline platform::POINT MiddleOf(const platform::Control& control) {
  platform::RECT r;
  platform::GetWindowRect(control.hWnd(), &r);
  return platform::POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
}

// The middle of a grid's cell on the screen.
inline platform::POINT CellPoint(const platform::SwatchGrid& grid, int32_t index) {
  platform::RECT cell = grid.CellRect(index);
  platform::POINT p{(cell.left + cell.right) / 2, (cell.top + cell.bottom) / 2};
  platform::ClientToScreen(grid.hWnd(), &p);
  return p;
}

// The middle of a rectangle of a control's client area on the screen.
inline platform::POINT ClientPoint(const platform::Control& control, const platform::RECT& r) {
  platform::POINT p{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
  platform::ClientToScreen(control.hWnd(), &p);
  return p;
}

}  // namespace qm::colorbutton::test
