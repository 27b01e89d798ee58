// The combo box's drop-down list: a top-level "ComboLBox" window showing up to eight entries at a time.
#pragma once
#include <cstdint>

#include "platform/core/Types.h"

namespace qm::platform {
class ComboBox;
}

namespace qm::platform::detail {

class ComboList {
 public:
  static constexpr const char* ClassName = "ComboLBox";
  static constexpr int32_t MaxVisibleRows = 8;
  static constexpr int32_t Border = 1;  // pixels, black

  explicit ComboList(ComboBox& owner);
  ~ComboList();  // closes and destroys the window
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
  int32_t TopIndex() const { return topIndex_; }
  void EnsureVisible(int32_t index);
  void ResetScroll() { topIndex_ = 0; }
  // The entry at a point of the list's client area, or -1.
  int32_t EntryAt(POINT client) const;
  void Invalidate();

 private:
  static LRESULT Proc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
  LRESULT WndProc(UINT msg, WPARAM wParam, LPARAM lParam);
  void MouseMoved(POINT client);
  void ButtonDown(POINT client);
  void KeyDown(int16_t keyCode);
  void KeepFittedHeight();
  void Paint(HDC hdc);

  ComboBox& owner_;
  HWND hwnd_ = 0;
  HWND previousFocus_ = 0;
  int32_t topIndex_ = 0;
  bool open_ = false;
  bool fitting_ = false;
};

}  // namespace qm::platform::detail
