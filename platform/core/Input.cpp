// Input from a backend turned into window messages: pointer, buttons with double clicks, keys.
#include <algorithm>
#include <cstdlib>

#include "platform/core/Backend.h"
#include "platform/core/Clock.h"
#include "platform/core/Input.h"
#include "platform/core/Screen.h"
#include "platform/core/UnhandledError.h"
#include "platform/core/Window.h"
#include "platform/core/detail/WindowLayer.h"

namespace qm::platform {

using detail::Find;
using detail::Layer;

namespace {

WPARAM ButtonFlag(MouseButton b) {
  switch (b) {
    case MouseButton::Left: return MK_LBUTTON;
    case MouseButton::Right: return MK_RBUTTON;
    case MouseButton::Middle: return MK_MBUTTON;
  }
  return 0;
}

UINT DownMessage(MouseButton b) {
  return b == MouseButton::Left ? WM_LBUTTONDOWN : b == MouseButton::Right ? WM_RBUTTONDOWN : WM_MBUTTONDOWN;
}

WPARAM KeyState() {
  auto& layer = Layer();
  WPARAM flags = layer.buttons;
  if (layer.shift & ShiftMask) flags |= MK_SHIFT;
  if (layer.shift & CtrlMask) flags |= MK_CONTROL;
  return flags;
}

// A window takes mouse input only while it and every window it sits in are enabled: the controls of a
// form disabled behind a modal one take none.
bool TakesMouseInput(HWND hwnd) {
  for (HWND h = hwnd; h; h = GetParent(h))
    if (!IsWindowEnabled(h)) return false;
  return true;
}

// The window that receives mouse input at a screen point: the capture window, else the one under it.
HWND MouseTarget(POINT screen) {
  HWND target = GetCapture();
  if (!target) target = WindowFromPoint(screen);
  if (target && GetCapture() != target && !TakesMouseInput(target)) return 0;
  return target;
}

void SendMouse(HWND target, UINT msg, POINT screen) {
  if (!target) return;
  POINT client = screen;
  ScreenToClient(target, &client);
  try {
    // A mouse message holds 16-bit coordinates: a point past them (the capture window hears the whole screen)
    // arrives at the edge on its own side rather than wrapped round to the other sign.
    const int32_t x = std::clamp(client.x, -32768, 32767);
    const int32_t y = std::clamp(client.y, -32768, 32767);
    SendMessageA(target, msg, KeyState(), MAKELPARAM(x, y));
  } catch (...) {
    ReportUnhandledError(std::current_exception());
  }
}

}  // namespace

void InputMouseMove(POINT screen) {
  Layer().cursor = screen;
  SendMouse(MouseTarget(screen), WM_MOUSEMOVE, screen);
}

void InputMouseDown(POINT screen, MouseButton button) {
  auto& layer = Layer();
  layer.cursor = screen;
  layer.buttons |= ButtonFlag(button);
  HWND target = MouseTarget(screen);
  if (!target) return;
  UINT msg = DownMessage(button);
  int64_t now = GetClock().NowMs();
  const detail::ClickMemory& last = layer.lastClick;
  const detail::WindowData* w = Find(target);
  bool isDouble = last.valid && last.hwnd == target && last.downMessage == msg && now - last.time <= DoubleClickMs &&
                  std::abs(int64_t{last.point.x} - screen.x) <= DoubleClickDistance &&
                  std::abs(int64_t{last.point.y} - screen.y) <= DoubleClickDistance && w && (w->classStyle & CS_DBLCLKS);
  if (isDouble) {
    layer.lastClick.valid = false;
    SendMouse(target, msg + 2, screen);  // the DBLCLK message follows the UP message of each button
  } else {
    layer.lastClick = {target, msg, now, screen, true};
    SendMouse(target, msg, screen);
  }
}

void InputMouseUp(POINT screen, MouseButton button) {
  auto& layer = Layer();
  layer.cursor = screen;
  layer.buttons &= ~ButtonFlag(button);
  SendMouse(MouseTarget(screen), DownMessage(button) + 1, screen);
}

void InputMouseWheel(POINT screen, int16_t delta) {
  Layer().cursor = screen;
  HWND target = MouseTarget(screen);
  if (!target || delta == 0) return;
  const WPARAM wParam = (static_cast<WPARAM>(static_cast<uint16_t>(delta)) << 16) | (KeyState() & 0xFFFF);
  try {
    SendMessageA(target, WM_MOUSEWHEEL, wParam, MAKELPARAM(std::clamp(screen.x, -32768, 32767), std::clamp(screen.y, -32768, 32767)));
  } catch (...) {
    ReportUnhandledError(std::current_exception());
  }
}

namespace {
// A key for the focus window; a top-level window that previews keys sees it first and hands back the
// code to deliver (0 swallows it).
void DeliverKey(UINT msg, WPARAM code) {
  HWND focus = GetFocus();
  if (!focus) return;
  HWND top = GetTopLevel(focus);
  if (top != focus && GetPropA(top, "qm.KeyPreview")) {
    try {
      code = SendMessageA(top, msg, code, 0);
    } catch (...) {
      ReportUnhandledError(std::current_exception());
      return;
    }
    if (code == 0 || GetFocus() != focus) return;
  }
  try {
    SendMessageA(focus, msg, code, 0);
  } catch (...) {
    ReportUnhandledError(std::current_exception());
  }
}
}  // namespace

void InputKeyDown(int16_t keyCode, int16_t shift) {
  Layer().shift = shift;
  DeliverKey(WM_KEYDOWN, keyCode);
}

void InputKeyUp(int16_t keyCode, int16_t shift) {
  Layer().shift = shift;
  if (HWND focus = GetFocus()) SendMessageA(focus, WM_KEYUP, keyCode, 0);
}

void InputChar(int16_t charCode) { DeliverKey(WM_CHAR, static_cast<uint16_t>(charCode)); }

int16_t GetShiftState() { return Layer().shift; }
void SetShiftState(int16_t shift) { Layer().shift = shift; }

bool GetCursorPos(POINT* point) {
  if (!point) return false;
  if (Backend* backend = GetBackend(); backend && backend->QueryCursorPos(point)) return true;
  *point = Layer().cursor;
  return true;
}

WPARAM GetMouseButtons() { return Layer().buttons; }

}  // namespace qm::platform
