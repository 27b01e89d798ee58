// Mouse capture and keyboard focus.
#include "platform/core/Accessible.h"
#include "platform/core/Backend.h"
#include "platform/core/Window.h"
#include "platform/core/detail/WindowLayer.h"

namespace qm::platform {

using detail::Find;
using detail::Layer;

// Keeps one capture window and one focus window in the shared window layer and tells the windows
// concerned by message when either moves. The new holder is stored before any message goes out, so
// a handler that asks already sees it. The getters clear a handle whose window is gone, so callers
// get 0 instead.
HWND SetCapture(HWND hwnd) {
  auto& layer = Layer();
  HWND old = layer.capture;
  if (!Find(hwnd)) return old;
  layer.capture = hwnd;
  if (old && old != hwnd) SendMessageA(old, WM_CAPTURECHANGED, 0, static_cast<LPARAM>(hwnd));
  // Reads layer.capture again because a WM_CAPTURECHANGED handler may have moved the capture on;
  // the backend hears the current holder.
  if (Backend* backend = GetBackend()) backend->CaptureChanged(layer.capture);
  return old;
}

HWND GetCapture() {
  auto& layer = Layer();
  if (layer.capture && !Find(layer.capture)) layer.capture = 0;
  return layer.capture;
}

bool ReleaseCapture() {
  auto& layer = Layer();
  HWND old = layer.capture;
  layer.capture = 0;
  if (old) {
    SendMessageA(old, WM_CAPTURECHANGED, 0, 0);
    if (Backend* backend = GetBackend()) backend->CaptureChanged(0);
  }
  return true;
}

HWND SetFocus(HWND hwnd) {
  auto& layer = Layer();
  HWND old = layer.focus;
  if (hwnd == old) return old;
  // Zero is accepted and leaves no window focused; an unknown handle changes nothing.
  if (hwnd && !Find(hwnd)) return 0;
  layer.focus = hwnd;
  NotifyAccessibleChange(old);
  NotifyAccessibleChange(hwnd);
  if (old && Find(old)) SendMessageA(old, WM_KILLFOCUS, static_cast<WPARAM>(hwnd), 0);
  // A handler of WM_KILLFOCUS may have moved the focus again; only the window that still has it is told.
  if (hwnd && layer.focus == hwnd && Find(hwnd)) SendMessageA(hwnd, WM_SETFOCUS, static_cast<WPARAM>(old), 0);
  return old;
}

HWND GetFocus() {
  auto& layer = Layer();
  if (layer.focus && !Find(layer.focus)) layer.focus = 0;
  return layer.focus;
}

bool KeyboardCuesShown(HWND hwnd) {
  const detail::WindowData* top = Find(GetTopLevel(hwnd));
  return top && top->keyboardCues;
}

void ShowKeyboardCues(HWND hwnd) {
  detail::WindowData* top = Find(GetTopLevel(hwnd));
  // The flag is set once per top-level window, so later key presses stop here and send no further
  // WM_UPDATEUISTATE.
  if (!top || top->keyboardCues) return;
  top->keyboardCues = true;
  if (HWND focus = GetFocus(); focus && GetTopLevel(focus) == top->handle) SendMessageA(focus, WM_UPDATEUISTATE, 0, 0);
}

}  // namespace qm::platform
