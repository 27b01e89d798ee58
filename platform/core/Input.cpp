// Input from a backend turned into window messages: pointer, buttons with double clicks, keys.
#include <algorithm>
#include <cstdlib>

#include "platform/core/Accessible.h"
#include "platform/core/Backend.h"
#include "platform/core/Clock.h"
#include "platform/core/Input.h"
#include "platform/core/Screen.h"
#include "platform/core/UnhandledError.h"
#include "platform/core/Window.h"
#include "platform/core/WindowContracts.h"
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

void SendMouse(HWND target, UINT msg, POINT screen, int16_t shift) {
  if (!target) return;
  POINT client = screen;
  ScreenToClient(target, &client);
  try {
    // A mouse message holds 16-bit coordinates: a point past them (the capture window hears the whole screen)
    // arrives at the edge on its own side rather than wrapped round to the other sign.
    const int32_t x = std::clamp(client.x, -32768, 32767);
    const int32_t y = std::clamp(client.y, -32768, 32767);
    SendMessageA(target, msg, MouseKeyState(Layer().buttons, shift), MAKELPARAM(x, y));
  } catch (...) {
    ReportUnhandledError(std::current_exception());
  }
}

}  // namespace

WPARAM MouseKeyState(WPARAM buttons, int16_t shift) {
  WPARAM flags = buttons;
  if (shift & ShiftMask) flags |= MK_SHIFT;
  if (shift & CtrlMask) flags |= MK_CONTROL;
  if (shift & AltMask) flags |= MouseAltFlag;
  return flags;
}

int16_t ShiftOfMouse(WPARAM keyState) {
  return static_cast<int16_t>(((keyState & MK_SHIFT) ? ShiftMask : 0) | ((keyState & MK_CONTROL) ? CtrlMask : 0) |
                              ((keyState & MouseAltFlag) ? AltMask : 0));
}

LPARAM KeyLParam(int16_t shift) {
  return static_cast<LPARAM>(static_cast<uint32_t>(shift & (ShiftMask | CtrlMask | AltMask)) << 16);
}

int16_t ShiftOfKey(LPARAM lParam) {
  return static_cast<int16_t>((static_cast<uint32_t>(lParam) >> 16) & (ShiftMask | CtrlMask | AltMask));
}

void InputMouseMove(POINT screen, int16_t shift) {
  Layer().cursor = screen;
  SendMouse(MouseTarget(screen), WM_MOUSEMOVE, screen, shift);
}

void InputMouseDown(POINT screen, MouseButton button, int16_t shift) {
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
                  std::abs(int64_t{last.point.y} - screen.y) <= DoubleClickDistance && w &&
                  (w->classStyle & CS_DBLCLKS);
  if (isDouble) {
    layer.lastClick.valid = false;
    SendMouse(target, msg + 2, screen, shift);  // the DBLCLK message follows the UP message of each button
  } else {
    layer.lastClick = {target, msg, now, screen, true};
    SendMouse(target, msg, screen, shift);
  }
}

void InputMouseUp(POINT screen, MouseButton button, int16_t shift) {
  auto& layer = Layer();
  layer.cursor = screen;
  layer.buttons &= ~ButtonFlag(button);
  SendMouse(MouseTarget(screen), DownMessage(button) + 1, screen, shift);
}

void InputMouseWheel(POINT screen, int16_t delta, int16_t shift) {
  Layer().cursor = screen;
  HWND target = MouseTarget(screen);
  if (!target || delta == 0) return;
  const WPARAM wParam = (static_cast<WPARAM>(static_cast<uint16_t>(delta)) << 16) |
                        (MouseKeyState(Layer().buttons, shift) & 0xFFFF);
  try {
    SendMessageA(target, WM_MOUSEWHEEL, wParam,
                 MAKELPARAM(std::clamp(screen.x, -32768, 32767), std::clamp(screen.y, -32768, 32767)));
  } catch (...) {
    ReportUnhandledError(std::current_exception());
  }
}

namespace {
// A key for the focus window; a top-level window that previews keys sees it first and hands back the
// code to deliver (0 swallows it).
void DeliverKey(UINT msg, WPARAM code, LPARAM lParam) {
  HWND focus = GetFocus();
  if (!focus) return;
  HWND top = GetTopLevel(focus);
  if (top != focus && GetPropA(top, KeyPreviewProperty)) {
    try {
      code = SendMessageA(top, msg, code, lParam);
    } catch (...) {
      ReportUnhandledError(std::current_exception());
      return;
    }
    if (code == 0 || GetFocus() != focus) return;
  }
  try {
    SendMessageA(focus, msg, code, lParam);
  } catch (...) {
    ReportUnhandledError(std::current_exception());
  }
}
}  // namespace

namespace {
// Whether the characters of the key last pressed are held back with it (a listener consumed the key).
bool& CharsHeldBack() {
  thread_local bool held = false;
  return held;
}

// Asks the accessibility listeners about a key; true when one consumed it.
bool ListenersConsume(bool pressed, int16_t keyCode, int16_t shift, const NativeKey* native) {
  AccessibilityObserver* observer = GetAccessibilityObserver();
  if (!observer) return false;
  try {
    return observer->KeyConsumed(pressed, keyCode, shift, native);
  } catch (...) {
    ReportUnhandledError(std::current_exception());
    return false;
  }
}
}  // namespace

void InputKeyDown(int16_t keyCode, int16_t shift, const NativeKey* native) {
  CharsHeldBack() = ListenersConsume(true, keyCode, shift, native);
  if (CharsHeldBack() || keyCode == 0) return;
  if (HWND focus = GetFocus()) {
    try {
      ShowKeyboardCues(focus);
    } catch (...) {
      ReportUnhandledError(std::current_exception());
    }
  }
  DeliverKey(WM_KEYDOWN, static_cast<uint16_t>(keyCode), KeyLParam(shift));
}

void InputKeyUp(int16_t keyCode, int16_t shift, const NativeKey* native) {
  CharsHeldBack() = false;
  if (ListenersConsume(false, keyCode, shift, native) || keyCode == 0) return;
  HWND focus = GetFocus();
  if (!focus) return;
  try {
    SendMessageA(focus, WM_KEYUP, static_cast<uint16_t>(keyCode), KeyLParam(shift));
  } catch (...) {
    ReportUnhandledError(std::current_exception());
  }
}

void InputChar(int16_t charCode) {
  if (!CharsHeldBack()) DeliverKey(WM_CHAR, static_cast<uint16_t>(charCode), 0);
}

bool GetCursorPos(POINT* point) {
  if (!point) return false;
  if (Backend* backend = GetBackend(); backend && backend->QueryCursorPos(point)) return true;
  *point = Layer().cursor;
  return true;
}

WPARAM GetMouseButtons() { return Layer().buttons; }

}  // namespace qm::platform
