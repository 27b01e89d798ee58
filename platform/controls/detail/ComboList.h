// The combo box's drop-down list: a top-level "ComboLBox" window showing up to eight entries at a time, with a
// scroll bar when it holds more.
#pragma once
#include <cstdint>

#include "platform/core/Accessible.h"
#include "platform/core/Types.h"

namespace qm::platform {
class ComboBox;
}

namespace qm::platform {
struct DeviceContext;
}

namespace qm::platform::detail {

// To assistive technologies the list is a list named as its combo box, its entries its items, the current one
// selected (and focused while the list has the keyboard), those scrolled out of view hidden (ComboListAccessible.cpp).
class ComboList final : public AccessibleProvider {
 public:
  static constexpr const char* ClassName = "ComboLBox";
  static constexpr int32_t MaxVisibleRows = 8;
  static constexpr int32_t Border = 1;           // pixels, black
  static constexpr int32_t ScrollBarWidth = 16;  // pixels, along the right edge inside the border
  static constexpr int32_t WheelRows = 3;        // entries a notch of the wheel scrolls

  explicit ComboList(ComboBox& owner);
  ~ComboList() override;  // closes and destroys the window
  ComboList(const ComboList&) = delete;
  ComboList& operator=(const ComboList&) = delete;

  HWND hWnd() const { return hwnd_; }
  bool IsOpen() const { return open_; }
  // Shows the list with its outer top-left at `screen`, `width` pixels wide and as tall as its rows,
  // on top of every window, and takes the mouse capture and the keyboard focus.
  void Open(POINT screen, int32_t width);
  // Hides the list and gives the capture and the focus back.
  void Close();

  // Rows shown: the entries, 1 to 8; the window's height follows them.
  int32_t VisibleRows() const;
  int32_t FittedHeight() const;
  void FitHeight();
  // The first entry shown; scrolled so that `index` is shown.
  void EnsureVisible(int32_t index);
  void ResetScroll() { topIndex_ = 0; }
  // The entry at a point of the list's client area, or -1 (also on the scroll bar).
  int32_t EntryAt(POINT client) const;
  void Invalidate();

  // A list of more entries than it shows has a scroll bar: an arrow button at each end, and between them
  // a track with a thumb whose place and length show the part of the list in view. Client pixels.
  bool HasScrollBar() const;
  RECT ScrollBarRect() const;
  RECT ThumbRect() const;

  AccessibleNode Describe() const override;
  int32_t PartCount() const override;
  AccessibleNode DescribePart(int32_t part) const override;
  RECT PartRect(int32_t part) const override;
  bool DoAction(int32_t part, int32_t action) override;

 private:
  static LRESULT Proc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
  LRESULT WndProc(UINT msg, WPARAM wParam, LPARAM lParam);
  void MouseMoved(POINT client);
  void ButtonDown(POINT client);
  void KeyDown(int16_t keyCode);
  void KeepFittedHeight();
  void Paint(HDC hdc);
  void PaintScrollBar(DeviceContext& dc) const;
  // A press on the scroll bar: an arrow or the track scrolls, the thumb starts a drag.
  void ScrollBarPressed(POINT client);
  void DragThumb(POINT client);
  void ScrollTo(int32_t top);
  int32_t LastTop() const;
  int32_t RowsBottom() const;

  ComboBox& owner_;
  HWND hwnd_ = 0;
  HWND previousFocus_ = 0;
  int32_t topIndex_ = 0;
  int32_t dragOffset_ = -1;  // the pointer's height in the thumb while it is dragged, else -1
  bool barPress_ = false;    // the left button went down on the scroll bar and is not up yet
  int32_t wheelRest_ = 0;    // a turn of the wheel short of a notch
  bool open_ = false;
  bool fitting_ = false;
};

}  // namespace qm::platform::detail
