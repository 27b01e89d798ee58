// The swatch grid: colour cells in rows and columns, one selected, chosen with the mouse or the arrow keys.
#pragma once
#include <cstdint>
#include <functional>
#include <vector>

#include "platform/controls/Control.h"
#include "platform/core/Types.h"

namespace qm::platform {

class SwatchGrid : public Control {
 public:
  // Cells are cellWidth x cellHeight pixels; the control is sized to them by its owner.
  SwatchGrid(HWND parent, int32_t columns, int32_t rows, int32_t cellWidth, int32_t cellHeight);

  int32_t Columns() const { return columns_; }
  int32_t Rows() const { return rows_; }
  int32_t Count() const { return columns_ * rows_; }
  // Plain 0x00BBGGRR colours, row by row; index 0..Count()-1.
  uint32_t ColorAt(int32_t index) const;
  void SetColorAt(int32_t index, uint32_t bgr);
  // The selected cell, or -1 for none; setting it does not raise onPick.
  int32_t Selected() const { return selected_; }
  void SetSelected(int32_t index);
  // A cell's rectangle in client pixels.
  RECT CellRect(int32_t index) const;
  // The cell under a client point, or -1.
  int32_t CellAt(POINT client) const;

  // The user chose a cell: a press on it, or an arrow, Home or End key while the grid has the focus.
  std::function<void(int32_t index)> onPick;

  // To readers: a colour chooser whose cells are items named by their colours, the selected one focused while the
  // grid has the keyboard, each chosen by its click action.
  AccessibleNode Describe() const override;
  int32_t PartCount() const override { return Count(); }
  AccessibleNode DescribePart(int32_t part) const override;
  RECT PartRect(int32_t part) const override { return CellRect(part); }
  bool DoAction(int32_t part, int32_t action) override;

 protected:
  LRESULT WndProc(UINT msg, WPARAM wParam, LPARAM lParam) override;

 private:
  void Paint(HDC hdc);
  void Pick(int32_t index);
  void MoveSelection(int16_t keyCode);
  int32_t columns_, rows_, cellWidth_, cellHeight_;
  std::vector<uint32_t> colors_;
  int32_t selected_ = -1;
};

}  // namespace qm::platform
