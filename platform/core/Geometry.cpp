// Window geometry: rectangles, client and screen coordinates, placement, visibility, z-order, hit search.
#include <algorithm>

#include "platform/core/Accessible.h"
#include "platform/core/Backend.h"
#include "platform/core/Window.h"
#include "platform/core/detail/WindowLayer.h"

namespace qm::platform {

using detail::Find;
using detail::Layer;

namespace {

// Screen position of a window's outer top-left corner.
POINT OuterOrigin(const detail::WindowData& w) {
  int64_t x = w.rect.left;
  int64_t y = w.rect.top;
  HWND parent = w.parent;
  // A window's rect is relative to its parent's client area, so each step up adds the parent's
  // corner and border. A child at left 10 in a top-level window at left 100 with border 2 starts
  // at screen x 112. The window's own border is not added.
  while (parent) {
    const detail::WindowData* pw = Find(parent);
    if (!pw) break;
    x = SaturateToInt32(x + pw->rect.left + pw->border);
    y = SaturateToInt32(y + pw->rect.top + pw->border);
    parent = pw->parent;
  }
  return POINT{static_cast<int32_t>(x), static_cast<int32_t>(y)};
}

// A coordinate moved by an offset, held to the 32-bit range.
int32_t Offset(int32_t v, int64_t by) { return SaturateToInt32(v + by); }

// The list runs from back to front, so its end is the frontmost window. With T topmost, raising A
// in [A, B, T] gives [B, A, T]; raising a topmost window puts it last.
void RaiseInList(std::vector<HWND>& list, HWND hwnd, bool topmostFirst) {
  list.erase(std::remove(list.begin(), list.end(), hwnd), list.end());
  if (!topmostFirst) {
    // Non-topmost windows stay below every topmost one.
    auto firstTopmost = std::find_if(list.begin(), list.end(), [](HWND h) {
      const detail::WindowData* w = Find(h);
      return w && (w->exStyle & WS_EX_TOPMOST);
    });
    list.insert(firstTopmost, hwnd);
  } else {
    list.push_back(hwnd);
  }
}

// Descends into the frontmost visible child under the point and stays on that branch; with no such
// child, the parent itself is the answer. The parent must be a live window, since its data is read
// without a check. Disabled windows are found too.
HWND ChildFromPoint(HWND parent, POINT screen) {
  const detail::WindowData* pw = Find(parent);
  for (auto it = pw->children.rbegin(); it != pw->children.rend(); ++it) {
    const detail::WindowData* c = Find(*it);
    if (!c || !c->visible) continue;
    RECT r;
    GetWindowRect(*it, &r);
    if (PtInRect(&r, screen)) return ChildFromPoint(*it, screen);
  }
  return parent;
}

}  // namespace

HWND GetParent(HWND hwnd) {
  const detail::WindowData* w = Find(hwnd);
  return w ? w->parent : 0;
}

HWND GetTopLevel(HWND hwnd) {
  const detail::WindowData* w = Find(hwnd);
  while (w && w->parent) w = Find(w->parent);
  return w ? w->handle : 0;
}

// Returns a copy in back-to-front order, so a caller's loop is not disturbed when a handler
// changes the real list.
std::vector<HWND> GetChildren(HWND hwnd) {
  const detail::WindowData* w = Find(hwnd);
  return w ? w->children : std::vector<HWND>{};
}

std::vector<HWND> GetTopLevelWindows() { return Layer().topLevels; }

HWND SetParent(HWND hwnd, HWND newParent) {
  detail::WindowData* w = Find(hwnd);
  if (!w) return 0;
  if (newParent) {
    // The new parent must be a window that is staying, and not inside this one: that would make a cycle.
    const detail::WindowData* p = Find(newParent);
    if (!p || p->destroying) return 0;
    for (HWND h = newParent; h; h = GetParent(h))
      if (h == hwnd) return 0;
  }
  HWND old = w->parent;
  HWND oldTop = GetTopLevel(hwnd);
  bool wasTop = old == 0;
  // The sibling list depends on the current parent, so the handle must leave the old list before
  // w->parent changes and join the new one after.
  auto& from = detail::SiblingList(*w);
  from.erase(std::remove(from.begin(), from.end(), hwnd), from.end());
  w->parent = newParent;
  detail::SiblingList(*w).push_back(hwnd);
  // The window lives on as a child, but the backend must stop presenting it as a top-level window.
  if (wasTop && newParent) {
    if (Backend* backend = GetBackend()) backend->TopLevelDestroyed(hwnd);
  }
  // The former top-level window must be drawn again without the child it lost.
  if (oldTop && oldTop != hwnd) InvalidateRect(oldTop);
  detail::NotifyBackendChanged(hwnd);
  return old;
}

bool GetWindowRect(HWND hwnd, RECT* rect) {
  const detail::WindowData* w = Find(hwnd);
  if (!w || !rect) return false;
  POINT o = OuterOrigin(*w);
  *rect = RECT{o.x, o.y, Offset(o.x, w->rect.Width()), Offset(o.y, w->rect.Height())};
  return true;
}

// The client area is the outer size less a border on both sides: width 100 with border 2 gives 96.
// A border too wide for the window gives 0, not a negative size.
bool GetClientRect(HWND hwnd, RECT* rect) {
  const detail::WindowData* w = Find(hwnd);
  if (!w || !rect) return false;
  *rect = RECT{0, 0, std::max(0, Offset(w->rect.Width(), -2 * int64_t{w->border})),
               std::max(0, Offset(w->rect.Height(), -2 * int64_t{w->border}))};
  return true;
}

bool ClientToScreen(HWND hwnd, POINT* point) {
  const detail::WindowData* w = Find(hwnd);
  if (!w || !point) return false;
  POINT o = OuterOrigin(*w);
  point->x = Offset(point->x, int64_t{o.x} + w->border);
  point->y = Offset(point->y, int64_t{o.y} + w->border);
  return true;
}

bool ScreenToClient(HWND hwnd, POINT* point) {
  const detail::WindowData* w = Find(hwnd);
  if (!w || !point) return false;
  POINT o = OuterOrigin(*w);
  // The offset is summed and negated in 64 bits, where even the lowest 32-bit value can change
  // sign without overflow.
  point->x = Offset(point->x, -(int64_t{o.x} + w->border));
  point->y = Offset(point->y, -(int64_t{o.y} + w->border));
  return true;
}

// The position is relative to the parent's client area, and a negative size counts as 0. An
// unchanged rectangle succeeds without messages or redrawing.
bool MoveWindow(HWND hwnd, int32_t x, int32_t y, int32_t width, int32_t height) {
  detail::WindowData* w = Find(hwnd);
  if (!w) return false;
  RECT old = w->rect;
  w->rect = RECT{x, y, Offset(x, std::max(0, width)), Offset(y, std::max(0, height))};
  if (old == w->rect) return true;
  HWND top = GetTopLevel(hwnd);
  if (old.left != x || old.top != y) SendMessageA(hwnd, WM_MOVE, 0, MAKELPARAM(x, y));
  // The WM_MOVE handler may have destroyed the window, so it is looked up again before w is read.
  // WM_SIZE carries the outer size, border included.
  if (Find(hwnd) && (old.Width() != w->rect.Width() || old.Height() != w->rect.Height()))
    SendMessageA(hwnd, WM_SIZE, 0, MAKELPARAM(w->rect.Width(), w->rect.Height()));
  // A hidden window inside another shows nowhere: moving it changes no picture.
  if (top && (top == hwnd || IsWindowVisible(hwnd))) InvalidateRect(top);
  detail::NotifyBackendChanged(hwnd);
  return true;
}

bool SetWindowPos(HWND hwnd, HWND insertAfter, int32_t x, int32_t y, int32_t cx, int32_t cy, UINT flags) {
  detail::WindowData* w = Find(hwnd);
  if (!w) return false;
  // Without SWP_NOZORDER the window goes to the front of its group, topmost or not; the two
  // special handles first change which group that is.
  if (!(flags & SWP_NOZORDER)) {
    if (insertAfter == HWND_TOPMOST) w->exStyle |= WS_EX_TOPMOST;
    if (insertAfter == HWND_NOTOPMOST) w->exStyle &= ~WS_EX_TOPMOST;
    RaiseInList(detail::SiblingList(*w), hwnd, (w->exStyle & WS_EX_TOPMOST) != 0);
  }
  int32_t nx = (flags & SWP_NOMOVE) ? w->rect.left : x;
  int32_t ny = (flags & SWP_NOMOVE) ? w->rect.top : y;
  int32_t nw = (flags & SWP_NOSIZE) ? w->rect.Width() : cx;
  int32_t nh = (flags & SWP_NOSIZE) ? w->rect.Height() : cy;
  MoveWindow(hwnd, nx, ny, nw, nh);
  if (flags & SWP_SHOWWINDOW) ShowWindow(hwnd, SW_SHOW);
  if (flags & SWP_HIDEWINDOW) ShowWindow(hwnd, SW_HIDE);
  // MoveWindow returns early when the rectangle stays the same, so a change of z-order alone
  // reaches the backend through this call.
  detail::NotifyBackendChanged(hwnd);
  return true;
}

// Only the stored width changes: no message goes out and nothing is redrawn. Client sizes and
// coordinates use the new border from the next call on.
void SetWindowBorder(HWND hwnd, int32_t pixels) {
  if (detail::WindowData* w = Find(hwnd)) w->border = std::max(0, pixels);
}

int32_t GetWindowBorder(HWND hwnd) {
  const detail::WindowData* w = Find(hwnd);
  return w ? w->border : 0;
}

// Returns whether the window was visible before, not whether the call succeeded. Each command
// other than SW_HIDE shows it.
bool ShowWindow(HWND hwnd, int command) {
  detail::WindowData* w = Find(hwnd);
  if (!w) return false;
  bool was = w->visible;
  bool show = command != SW_HIDE;
  if (was == show) return was;
  w->visible = show;
  SendMessageA(hwnd, WM_SHOWWINDOW, show ? 1 : 0, 0);
  // A hidden window must not go on receiving the mouse input that capture would send it.
  if (!show && Layer().capture == hwnd) ReleaseCapture();
  HWND top = GetTopLevel(hwnd);
  if (top) InvalidateRect(top);
  detail::NotifyBackendChanged(hwnd);
  return was;
}

// A window counts as visible only if it and all its ancestors are; an unknown handle gives false.
bool IsWindowVisible(HWND hwnd) {
  const detail::WindowData* w = Find(hwnd);
  while (w) {
    if (!w->visible) return false;
    if (!w->parent) return true;
    w = Find(w->parent);
  }
  return false;
}

// Returns whether the window was disabled before. WM_ENABLE goes out even when the state stays the
// same.
bool EnableWindow(HWND hwnd, bool enable) {
  detail::WindowData* w = Find(hwnd);
  if (!w) return false;
  bool wasDisabled = !w->enabled;
  w->enabled = enable;
  SendMessageA(hwnd, WM_ENABLE, enable ? 1 : 0, 0);
  NotifyAccessibleChange(hwnd);
  return wasDisabled;
}

// Looks at the window's own flag only; a child of a disabled form still counts as enabled here.
bool IsWindowEnabled(HWND hwnd) {
  const detail::WindowData* w = Find(hwnd);
  return w && w->enabled;
}

bool BringWindowToTop(HWND hwnd) {
  detail::WindowData* w = Find(hwnd);
  if (!w) return false;
  RaiseInList(detail::SiblingList(*w), hwnd, (w->exStyle & WS_EX_TOPMOST) != 0);
  detail::NotifyBackendChanged(hwnd);
  return true;
}

// The right and bottom edges lie outside: a rectangle from 0 to 10 holds 0 to 9, so adjoining
// windows share no pixel.
bool PtInRect(const RECT* rect, POINT point) {
  return rect && point.x >= rect->left && point.x < rect->right && point.y >= rect->top && point.y < rect->bottom;
}

HWND WindowFromPoint(POINT point) {
  const auto& tops = Layer().topLevels;
  for (auto it = tops.rbegin(); it != tops.rend(); ++it) {
    const detail::WindowData* w = Find(*it);
    if (!w || !w->visible) continue;
    RECT r;
    GetWindowRect(*it, &r);
    if (PtInRect(&r, point)) return ChildFromPoint(*it, point);
  }
  return 0;
}

// What a control shows changed, so what it tells assistive technologies may have changed as well.
void InvalidateRect(HWND hwnd) {
  // Comes before the backend check, so accessibility hears of the change even when no backend is
  // installed.
  NotifyAccessibleChange(hwnd);
  Backend* backend = GetBackend();
  if (!backend) return;
  HWND top = GetTopLevel(hwnd);
  if (top) backend->WindowInvalidated(top, hwnd);
}

void InvalidateRect(HWND hwnd, const RECT& rect) {
  NotifyAccessibleChange(hwnd);
  Backend* backend = GetBackend();
  if (!backend) return;
  HWND top = GetTopLevel(hwnd);
  RECT client, outer;
  POINT origin{0, 0};
  if (!top || !GetClientRect(hwnd, &client) || !GetWindowRect(top, &outer) || !ClientToScreen(hwnd, &origin)) return;
  const RECT part{std::max(rect.left, client.left), std::max(rect.top, client.top), std::min(rect.right, client.right),
                  std::min(rect.bottom, client.bottom)};
  // An area wholly outside the client area leaves nothing to present.
  if (part.left >= part.right || part.top >= part.bottom) return;
  // Moves the area from client pixels to the top-level window's own: a client origin at screen x
  // 112 in a window at 100 gives dx 12, so left 5 becomes 17.
  const int32_t dx = origin.x - outer.left, dy = origin.y - outer.top;
  backend->AreaInvalidated(top, hwnd, RECT{part.left + dx, part.top + dy, part.right + dx, part.bottom + dy});
}

}  // namespace qm::platform
