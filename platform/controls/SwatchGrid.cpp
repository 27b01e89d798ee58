// The swatch grid: sunken colour cells, a black ring on the selected one, the focus rectangle around it.
#include "platform/controls/SwatchGrid.h"

#include <algorithm>

#include "platform/core/Window.h"
#include "platform/draw/Color.h"
#include "platform/draw/DeviceContext.h"
#include "platform/draw/Gdi.h"

namespace qm::platform {

namespace {
// Shows a table of colours kept row by row in one vector, where a cell's index is row * columns +
// column. CellRect and CellAt convert between index and pixels for painting and for the mouse. A
// press, a key and a reader's action all end in Pick, which selects the cell and then raises
// onPick, while SetSelected alone changes the selection silently.
constexpr const char* ClassName = "qmSwatchGrid";
constexpr int32_t EdgeInset = 2;  // from the cell to its sunken edge; the colour lies 2 pixels further in
}  // namespace

// Each size is at least 1, so CellAt and CellRect never divide by zero and cell 0 always exists.
// colors_ is sized from columns_ and rows_, so it must stay declared after them. Every cell starts
// white.
SwatchGrid::SwatchGrid(HWND parent, int32_t columns, int32_t rows, int32_t cellWidth, int32_t cellHeight)
    : Control((EnsureClass(ClassName), parent), ClassName, 0),
      columns_(std::max(1, columns)),
      rows_(std::max(1, rows)),
      cellWidth_(std::max(1, cellWidth)),
      cellHeight_(std::max(1, cellHeight)),
      colors_(static_cast<size_t>(columns_ * rows_), 0xFFFFFF) {}

// An index out of range gives 0, the same value as a black cell.
uint32_t SwatchGrid::ColorAt(int32_t index) const {
  return index >= 0 && index < Count() ? colors_[static_cast<size_t>(index)] : 0;
}

void SwatchGrid::SetColorAt(int32_t index, uint32_t bgr) {
  if (index < 0 || index >= Count()) return;
  // Only the three colour bytes are kept, so the top byte of a caller's value is dropped.
  colors_[static_cast<size_t>(index)] = bgr & 0xFFFFFF;
  InvalidateRect(hWnd());
}

void SwatchGrid::SetSelected(int32_t index) {
  selected_ = index >= 0 && index < Count() ? index : -1;
  InvalidateRect(hWnd());
}

// With 8 columns of 20 x 18 cells, index 10 is column 2, row 1, giving 40,18 to 60,36. Right and
// bottom are exclusive, so neighbours do not overlap.
RECT SwatchGrid::CellRect(int32_t index) const {
  const int32_t c = index % columns_, r = index / columns_;
  return RECT{c * cellWidth_, r * cellHeight_, (c + 1) * cellWidth_, (r + 1) * cellHeight_};
}

int32_t SwatchGrid::CellAt(POINT client) const {
  // Division rounds towards zero, so without this test x = -5 would count as column 0.
  if (client.x < 0 || client.y < 0) return -1;
  const int32_t c = client.x / cellWidth_, r = client.y / cellHeight_;
  // The column is checked by itself, since a point right of the last column would otherwise give a
  // cell of the next row.
  return c < columns_ && r < rows_ ? r * columns_ + c : -1;
}

void SwatchGrid::Paint(HDC hdc) {
  DeviceContext* dc = GetDC(hdc);
  if (!dc) return;
  RECT client;
  GetClientRect(hWnd(), &client);
  FillPixels(*dc, 0, 0, client.right, client.bottom, ResolveColor(SystemColor::ButtonFace));
  for (int32_t i = 0; i < Count(); ++i) {
    RECT cell = CellRect(i);
    // In a 20 x 18 cell at 0,0 the edge runs from 2,2 to 18,16 and the colour from 4,4 to 16,14.
    RECT edge{cell.left + EdgeInset, cell.top + EdgeInset, cell.right - EdgeInset, cell.bottom - EdgeInset};
    DrawEdge(hdc, &edge, EDGE_SUNKEN, BF_RECT);
    FillPixels(*dc, edge.left + 2, edge.top + 2, edge.right - 2, edge.bottom - 2, colors_[static_cast<size_t>(i)]);
  }
  if (selected_ < 0) return;
  RECT cell = CellRect(selected_);
  // The ring takes the second pixel in from the cell's border, between the focus rectangle outside
  // it and the sunken edge inside, so none covers another.
  RECT ring{cell.left + 1, cell.top + 1, cell.right - 1, cell.bottom - 1};
  FillPixels(*dc, ring.left, ring.top, ring.right, ring.top + 1, 0);
  FillPixels(*dc, ring.left, ring.bottom - 1, ring.right, ring.bottom, 0);
  FillPixels(*dc, ring.left, ring.top, ring.left + 1, ring.bottom, 0);
  FillPixels(*dc, ring.right - 1, ring.top, ring.right, ring.bottom, 0);
  if (GetFocus() == hWnd()) DrawFocusRect(hdc, &cell);
}

AccessibleNode SwatchGrid::Describe() const {
  return AccessibleNode{AccessRole::ColorChooser, {}, {}, AccessFocusable, {}, -1};
}

AccessibleNode SwatchGrid::DescribePart(int32_t part) const {
  // The colour is stored with red in the lowest byte: 0x0080FF is named "RGB 255, 128, 0".
  const uint32_t c = ColorAt(part);
  AccessibleNode node{AccessRole::ListItem,
                      "RGB " + std::to_string(RedOf(c)) + ", " + std::to_string(GreenOf(c)) + ", " +
                          std::to_string(BlueOf(c)),
                      {},
                      AccessSelectable,
                      {"click"},
                      -1};
  if (part == selected_) node.states |= AccessSelected | AccessFocused;
  return node;
}

bool SwatchGrid::DoAction(int32_t part, int32_t action) {
  if (action != 0 || part < 0 || part >= Count()) return false;
  Pick(part);
  return true;
}

// Ignores the -1 that CellAt gives for a press outside the cells. The selection is set before
// onPick, so the handler already reads the new one; picking the selected cell again still raises
// onPick.
void SwatchGrid::Pick(int32_t index) {
  if (index < 0 || index >= Count()) return;
  SetSelected(index);
  if (onPick) onPick(index);
}

// With nothing selected, whatever key arrives picks cell 0. Otherwise a move stops at the edge of
// its row or column: with 8 columns, Right from cell 7 stays at 7, and Down goes to 15 if there is
// a second row.
void SwatchGrid::MoveSelection(int16_t keyCode) {
  if (selected_ < 0) {
    Pick(0);
    return;
  }
  int32_t c = selected_ % columns_, r = selected_ / columns_;
  switch (keyCode) {
    case VK_LEFT: c = std::max(0, c - 1); break;
    case VK_RIGHT: c = std::min(columns_ - 1, c + 1); break;
    case VK_UP: r = std::max(0, r - 1); break;
    case VK_DOWN: r = std::min(rows_ - 1, r + 1); break;
    case VK_HOME: c = 0, r = 0; break;
    case VK_END: c = columns_ - 1, r = rows_ - 1; break;
    default: return;
  }
  Pick(r * columns_ + c);
}

LRESULT SwatchGrid::WndProc(UINT msg, WPARAM wParam, LPARAM lParam) {
  switch (msg) {
    case WM_PAINT: Paint(static_cast<HDC>(wParam)); return 0;
    case WM_LBUTTONDOWN:
      ::qm::platform::SetFocus(hWnd());
      Pick(CellAt(POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)}));
      return 0;
    case WM_KEYDOWN: MoveSelection(static_cast<int16_t>(wParam)); return 0;
    case WM_SETFOCUS:
    case WM_KILLFOCUS: InvalidateRect(hWnd()); return 0;
    default: return Control::WndProc(msg, wParam, lParam);
  }
}

}  // namespace qm::platform
