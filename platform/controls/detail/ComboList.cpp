// The drop-down list window: placement, rows and scrolling, pointer, wheel and keys, painting of the entries and
// of the scroll bar.
#include "platform/controls/detail/ComboList.h"

#include <algorithm>

#include "platform/controls/ComboBox.h"
#include "platform/controls/detail/ComboPaint.h"
#include "platform/core/Window.h"
#include "platform/draw/DeviceContext.h"

namespace qm::platform::detail {

// The window is made once, hidden and of zero size, and serves each opening; Open gives it its
// place and height.
ComboList::ComboList(ComboBox& owner) : owner_(owner) {
  if (!IsClassRegistered(ClassName)) RegisterClassA(ClassName, &ComboList::Proc);
  hwnd_ = CreateWindowExA(WS_EX_TOPMOST | WS_EX_TOOLWINDOW, ClassName, "", WS_POPUP, 0, 0, 0, 0, 0, this);
  SetWindowBorder(hwnd_, Border);
  SetAccessibleProvider(hwnd_, this);
}

ComboList::~ComboList() {
  // Closing first gives the capture and the focus back while the window still exists.
  Close();
  if (IsWindow(hwnd_)) {
    // Messages of the window's destruction (a hook may still be watching it) must not reach this object.
    SetWindowLongA(hwnd_, GWL_USERDATA, 0);
    // The window keeps a bare pointer to this object as its provider, so it is cleared before the
    // object goes.
    SetAccessibleProvider(hwnd_, nullptr);
    DestroyWindow(hwnd_);
  }
}

void ComboList::Open(POINT screen, int32_t width) {
  if (open_ || !IsWindow(hwnd_)) return;
  open_ = true;
  // This must be read before SetFocus below, or Close would find the list itself as the window to
  // return to.
  previousFocus_ = GetFocus();
  // Scrolls before showing, so the list opens with the current entry in view; with no current
  // entry (-1) it only brings the scroll position into range.
  EnsureVisible(owner_.ListIndex());
  SetWindowPos(hwnd_, HWND_TOPMOST, screen.x, screen.y, width, FittedHeight(), SWP_SHOWWINDOW);
  SetCapture(hwnd_);
  SetFocus(hwnd_);
  Invalidate();
}

void ComboList::Close() {
  if (!open_) return;
  // Cleared before anything else: hiding, releasing the capture and moving the focus can send
  // WM_CAPTURECHANGED and WM_KILLFOCUS, which cancel the list only while it is open. A nested call
  // to Close also ends at the test above.
  open_ = false;
  dragOffset_ = -1;
  barPress_ = false;
  wheelRest_ = 0;
  if (!IsWindow(hwnd_)) return;
  ShowWindow(hwnd_, SW_HIDE);
  if (GetCapture() == hwnd_) ReleaseCapture();
  // The focus goes back only if the list still has it, so a window that took it meanwhile keeps
  // it. The earlier window may have been destroyed while the list was open.
  if (GetFocus() == hwnd_) SetFocus(IsWindow(previousFocus_) ? previousFocus_ : 0);
  previousFocus_ = 0;
}

// An empty list still gets one blank row: 0 entries give 1 row, 5 give 5, 20 give 8.
int32_t ComboList::VisibleRows() const { return std::clamp(owner_.ListCount(), 1, MaxVisibleRows); }

int32_t ComboList::FittedHeight() const { return VisibleRows() * owner_.ItemHeight() + 2 * Border; }

// For use after the entries or their height change: if 20 entries scrolled to 12 shrink to 10, the
// first one shown becomes 2, the last position that still fills eight rows.
void ComboList::FitHeight() {
  topIndex_ = std::clamp(topIndex_, 0, std::max(0, owner_.ListCount() - VisibleRows()));
  KeepFittedHeight();
}

void ComboList::KeepFittedHeight() {
  RECT r;
  // MoveWindow can send WM_SIZE, which leads back here; fitting_ stops that second pass.
  if (fitting_ || !GetWindowRect(hwnd_, &r) || r.Height() == FittedHeight()) return;
  fitting_ = true;
  MoveWindow(hwnd_, r.left, r.top, r.Width(), FittedHeight());
  fitting_ = false;
}

// Scrolls no further than needed: with eight rows from entry 0, index 10 makes entry 3 the first,
// so 10 is in the bottom row. The clamp at the end also mends a position left too far down by a
// shorter list.
void ComboList::EnsureVisible(int32_t index) {
  const int32_t rows = VisibleRows();
  if (index >= 0) {
    if (index < topIndex_) topIndex_ = index;
    if (index >= topIndex_ + rows) topIndex_ = index - rows + 1;
  }
  topIndex_ = std::clamp(topIndex_, 0, std::max(0, owner_.ListCount() - rows));
}

int32_t ComboList::EntryAt(POINT client) const {
  RECT area;
  GetClientRect(hwnd_, &area);
  area.bottom = std::min(area.bottom, RowsBottom());
  if (HasScrollBar()) area.right = std::max(area.left, area.right - ScrollBarWidth);
  // This also rules out negative heights, which the division below would round towards zero and so
  // count as the first row.
  if (!PtInRect(&area, client)) return -1;
  const int32_t index = topIndex_ + client.y / owner_.ItemHeight();
  // The blank row of an empty list lies inside the area but has no entry.
  return index < owner_.ListCount() ? index : -1;
}

void ComboList::Invalidate() {
  if (open_) InvalidateRect(hwnd_);
}

bool ComboList::HasScrollBar() const { return owner_.ListCount() > MaxVisibleRows; }

int32_t ComboList::RowsBottom() const { return VisibleRows() * owner_.ItemHeight(); }

// The largest allowed topIndex_: 12 for 20 entries in eight rows, 0 when all fit.
int32_t ComboList::LastTop() const { return std::max(0, owner_.ListCount() - VisibleRows()); }

RECT ComboList::ScrollBarRect() const {
  // The empty rectangle contains no point, so hit tests need no separate check for a missing bar.
  if (!HasScrollBar()) return RECT{};
  RECT area;
  GetClientRect(hwnd_, &area);
  return RECT{std::max(0, area.right - ScrollBarWidth), 0, area.right, std::min(area.bottom, RowsBottom())};
}

// With 20 entries 16 pixels high, the bar is 128 high, each arrow 16 and the track 96. The thumb
// is 96 * 8 / 20 = 38 long and has 58 pixels to move in; at the last position, 12, it spans 74 to
// 112, just touching the lower arrow.
RECT ComboList::ThumbRect() const {
  const RECT bar = ScrollBarRect();
  // The arrow buttons are square; a bar too short for them and a thumb has no thumb.
  const int32_t arrow = std::min(ScrollBarWidth, bar.Height() / 2);
  const int32_t track = bar.Height() - 2 * arrow;
  const int32_t count = owner_.ListCount();
  if (!HasScrollBar() || track <= 0 || count <= 0) return RECT{};
  // At least 8 pixels keep the thumb of a very long list easy to grab. On a shorter track the
  // minimum drops to the track's length, because std::clamp needs its lower bound not above its
  // upper one.
  const int32_t length = std::clamp(track * VisibleRows() / count, std::min(8, track), track);
  const int32_t top = bar.top + arrow + (track - length) * topIndex_ / std::max(1, LastTop());
  return RECT{bar.left, top, bar.right, top + length};
}

// Callers may pass a position beyond either end; it is clamped here, and a repaint follows only if
// the position changed.
void ComboList::ScrollTo(int32_t top) {
  top = std::clamp(top, 0, LastTop());
  if (top == topIndex_) return;
  topIndex_ = top;
  Invalidate();
}

// The arrows are tested first, then the track above and below the thumb, which scrolls by a full
// view; what remains is the thumb itself. Keeping the grab point in dragOffset_ stops the thumb
// from jumping under the pointer.
void ComboList::ScrollBarPressed(POINT client) {
  const RECT bar = ScrollBarRect();
  const RECT thumb = ThumbRect();
  const int32_t arrow = std::min(ScrollBarWidth, bar.Height() / 2);
  // Remembered until the release, so that letting go over an entry after a press on the bar does
  // not choose it.
  barPress_ = true;
  if (client.y < bar.top + arrow) ScrollTo(topIndex_ - 1);
  else if (client.y >= bar.bottom - arrow) ScrollTo(topIndex_ + 1);
  else if (thumb.Height() > 0 && client.y < thumb.top) ScrollTo(topIndex_ - VisibleRows());
  else if (thumb.Height() > 0 && client.y >= thumb.bottom) ScrollTo(topIndex_ + VisibleRows());
  else if (thumb.Height() > 0) dragOffset_ = client.y - thumb.top;
}

void ComboList::DragThumb(POINT client) {
  const RECT bar = ScrollBarRect();
  const RECT thumb = ThumbRect();
  const int32_t arrow = std::min(ScrollBarWidth, bar.Height() / 2);
  const int32_t room = bar.Height() - 2 * arrow - thumb.Height();
  // There is no room when the bar is gone or the thumb fills its track; the division below needs a
  // positive value.
  if (room <= 0) return;
  // The entry at the top follows the thumb's top, to the nearest whole entry.
  const int32_t along = std::clamp(client.y - dragOffset_ - (bar.top + arrow), 0, room);
  // Adding room before dividing by twice room rounds to the nearest entry: with room 58 and last
  // position 12, 32 pixels along give (768 + 58) / 116 = 7, where plain division would give 6.
  ScrollTo((along * LastTop() * 2 + room) / (2 * room));
}

LRESULT ComboList::Proc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  auto* self = static_cast<ComboList*>(GetWindowObject(hwnd));
  // No object is attached once the destructor has cleared it, so messages of the destruction get
  // the default handling.
  if (!self) return DefWindowProcA(hwnd, msg, wParam, lParam);
  return self->WndProc(msg, wParam, lParam);
}

LRESULT ComboList::WndProc(UINT msg, WPARAM wParam, LPARAM lParam) {
  // The coordinates are signed: with the capture held, the pointer can be left of or above the
  // client area. Only the mouse cases that take client points use this value.
  const POINT client{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
  switch (msg) {
    case WM_PAINT: Paint(static_cast<HDC>(wParam)); return 0;
    case WM_SIZE: KeepFittedHeight(); return 0;
    case WM_MOUSEMOVE:
      // A thumb drag comes before hovering, so the current entry stays put while the pointer
      // passes over the rows.
      if (open_ && dragOffset_ >= 0) DragThumb(client);
      else if (open_) MouseMoved(client);
      return 0;
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
      if (open_) ButtonDown(client);
      return 0;
    case WM_MOUSEWHEEL:
      if (open_ && HasScrollBar()) {
        // Whole notches scroll, away from the user towards the first entries; fine steps add up.
        wheelRest_ += GET_WHEEL_DELTA_WPARAM(wParam);
        // The division rounds towards zero and the rest keeps its sign: a turn of -180 gives -1
        // notch, scrolls three entries down and leaves -60 for the next message.
        const int32_t notches = wheelRest_ / WHEEL_DELTA;
        wheelRest_ -= notches * WHEEL_DELTA;
        ScrollTo(topIndex_ - notches * WheelRows);
      }
      return 0;
    case WM_LBUTTONUP: {
      const RECT bar = ScrollBarRect();
      if (open_ && (barPress_ || PtInRect(&bar, client))) {
        // A release that ends a press on the scroll bar, or lands on it, chooses nothing and keeps the list.
        barPress_ = false;
        dragOffset_ = -1;
        return 0;
      }
      if (open_) {
        // The owner gets the release in screen pixels, while EntryAt needs the client point, so a
        // copy is converted.
        POINT screen = client;
        ClientToScreen(hwnd_, &screen);
        owner_.ListReleased(screen, EntryAt(client));
      }
      return 0;
    }
    case WM_KEYDOWN:
      if (open_) KeyDown(static_cast<int16_t>(wParam));
      return 0;
    case WM_CAPTURECHANGED:
      // Another window took the mouse: an open list without it could never close by the mouse.
      if (open_ && static_cast<HWND>(lParam) != hwnd_) owner_.CancelList();
      return 0;
    // Keys go to the window with the focus, so a list that lost it is cancelled too. Close clears
    // open_ first and does not come through here again.
    case WM_KILLFOCUS:
      if (open_ && static_cast<HWND>(wParam) != hwnd_) owner_.CancelList();
      return 0;
    default: return DefWindowProcA(hwnd_, msg, wParam, lParam);
  }
}

// With 20 entries shown from 0, a move below the rows makes 1 the first entry and hovers entry 8,
// now in the bottom row. At either end of the list nothing scrolls, and a pointer outside the rows
// hovers -1.
void ComboList::MouseMoved(POINT client) {
  const int32_t rows = VisibleRows();
  const int32_t rowsBottom = rows * owner_.ItemHeight();
  // Dragging past an edge of a list longer than eight entries scrolls it by one entry per move.
  if (client.y >= rowsBottom && topIndex_ + rows < owner_.ListCount()) {
    ++topIndex_;
    owner_.HoverEntry(topIndex_ + rows - 1);
  } else if (client.y < 0 && topIndex_ > 0) {
    --topIndex_;
    owner_.HoverEntry(topIndex_);
  } else {
    owner_.HoverEntry(EntryAt(client));
  }
}

// The capture brings presses from outside the window here as well. A press on a row only hovers
// its entry; the choice is made on the release.
void ComboList::ButtonDown(POINT client) {
  RECT area;
  GetClientRect(hwnd_, &area);
  const RECT bar = ScrollBarRect();
  if (PtInRect(&bar, client)) {
    // Left and right presses share this path; a right press on the bar neither scrolls nor closes
    // the list.
    if (GetMouseButtons() & MK_LBUTTON) ScrollBarPressed(client);
    return;
  }
  if (PtInRect(&area, client)) {
    owner_.HoverEntry(EntryAt(client));
    return;
  }
  // A press anywhere else (the face included) closes the list without a choice.
  owner_.CancelList();
}

void ComboList::KeyDown(int16_t keyCode) {
  const int32_t count = owner_.ListCount();
  const int32_t current = owner_.ListIndex();
  switch (keyCode) {
    case VK_ESCAPE: owner_.CancelList(); return;
    case VK_RETURN:
      if (current >= 0) owner_.ChooseEntry(current);
      else owner_.CancelList();
      return;
    case VK_UP:
    case VK_DOWN: {
      if (count == 0) return;
      // The ends do not wrap. With no current entry (-1), both keys go to entry 0.
      const int32_t next = keyCode == VK_UP ? std::max(0, current - 1) : std::min(count - 1, current + 1);
      EnsureVisible(next);
      owner_.HoverEntry(next);
      return;
    }
    default: return;
  }
}

void ComboList::Paint(HDC hdc) {
  DeviceContext* dc = GetDC(hdc);
  if (!dc) return;
  RECT outer;
  GetWindowRect(hwnd_, &outer);
  const int32_t w = outer.Width(), h = outer.Height();
  // The picture includes the border: black fills everything, then the inner fill leaves one pixel
  // of it on each side.
  FillRect(*dc, RECT{0, 0, w, h}, 0x000000);
  FillRect(*dc, RECT{Border, Border, w - Border, h - Border}, ResolveColor(SystemColor::Window));
  const int32_t itemHeight = owner_.ItemHeight();
  const Font& font = *owner_.GetFont();
  const int32_t rowsRight = w - Border - (HasScrollBar() ? ScrollBarWidth : 0);
  for (int32_t row = 0; row < VisibleRows(); ++row) {
    const int32_t index = topIndex_ + row;
    // Only an empty list gets here, as its single row has no entry.
    if (index >= owner_.ListCount()) break;
    const RECT cell{Border, Border + row * itemHeight, rowsRight,
                    std::min(h - Border, Border + (row + 1) * itemHeight)};
    const bool current = index == owner_.ListIndex();
    PaintTextCell(*dc, font, owner_.List(index), cell, ResolveColor(current ? SelectionBackColor : SystemColor::Window),
                  ResolveColor(current ? SelectionTextColor : SystemColor::WindowText));
  }
  if (HasScrollBar()) PaintScrollBar(*dc);
}

void ComboList::PaintScrollBar(DeviceContext& dc) const {
  // Client rectangles shifted into the window's picture, which starts at the outer corner.
  auto shifted = [](RECT r) { return RECT{r.left + Border, r.top + Border, r.right + Border, r.bottom + Border}; };
  const RECT bar = shifted(ScrollBarRect());
  // The arrow size must be worked out as in ThumbRect and ScrollBarPressed, or the painted buttons
  // would not match the places that react.
  const int32_t arrow = std::min(ScrollBarWidth, bar.Height() / 2);
  const uint32_t face = ResolveColor(SystemColor::ButtonFace);
  const uint32_t shadow = ResolveColor(SystemColor::ButtonShadow);
  const uint32_t text = ResolveColor(SystemColor::ButtonText);
  // The track is in the 3-D highlight; the arrows and the thumb are raised buttons.
  FillRect(dc, bar, ResolveColor(SystemColor::Highlight3D));
  // Each fill covers part of the one before: a 16 by 16 button keeps a shadow line at the right
  // and bottom, a white line at the top and left, and a 14 by 14 face.
  auto button = [&](const RECT& r) {
    FillRect(dc, r, shadow);
    FillRect(dc, RECT{r.left, r.top, r.right - 1, r.bottom - 1}, 0xFFFFFF);
    FillRect(dc, RECT{r.left + 1, r.top + 1, r.right - 1, r.bottom - 1}, face);
  };
  const RECT up{bar.left, bar.top, bar.right, bar.top + arrow};
  const RECT down{bar.left, bar.bottom - arrow, bar.right, bar.bottom};
  button(up);
  button(down);
  PaintUpArrow(dc, up, text);
  PaintDropArrow(dc, down, text);
  const RECT thumb = ThumbRect();
  if (thumb.Height() > 0) button(shifted(thumb));
}

}  // namespace qm::platform::detail
