// Input entering the window layer at screen pixels: mouse moves, presses, releases, keys, each with its modifiers.
#pragma once
#include <cstdint>
#include <string>

#include "platform/core/RuntimeExport.h"
#include "platform/core/Types.h"

namespace qm::platform {

enum class MouseButton { Left = 1, Right = 2, Middle = 4 };

// The modifiers held with an input (`shift`: 1 Shift, 2 Ctrl, 4 Alt) travel in its message: a mouse message's
// key state (its wParam; the wheel's low word) holds MK_SHIFT, MK_CONTROL and MouseAltFlag beside the buttons,
// a key message's lParam holds them in its high word. Read them back with ShiftOfMouse and ShiftOfKey.
constexpr WPARAM MouseAltFlag = 0x0020;  // our own flag: no button of ours uses the bit
WPARAM MouseKeyState(WPARAM buttons, int16_t shift);
int16_t ShiftOfMouse(WPARAM keyState);
LPARAM KeyLParam(int16_t shift);
int16_t ShiftOfKey(LPARAM lParam);

// Moves the pointer; WM_MOUSEMOVE reaches the capture window or the window under the pointer.
QM_RUNTIME void InputMouseMove(POINT screen, int16_t shift = 0);
// A button goes down or up at a screen point. A second press of the same button within the double-click
// time and distance on a window whose class has CS_DBLCLKS arrives as the double-click message.
QM_RUNTIME void InputMouseDown(POINT screen, MouseButton button, int16_t shift = 0);
QM_RUNTIME void InputMouseUp(POINT screen, MouseButton button, int16_t shift = 0);
// The wheel turns by `delta` (WHEEL_DELTA a notch, positive away from the user) with the pointer at a screen
// point: WM_MOUSEWHEEL reaches the capture window or the window under the pointer, and its parents in turn
// while none takes it.
QM_RUNTIME void InputMouseWheel(POINT screen, int16_t delta, int16_t shift = 0);
// A key as the window system names it, for those who listen to keys in its terms (the accessibility registry's
// key listeners): its symbol, hardware code, modifier state and time, and the text it types.
struct NativeKey {
  uint32_t symbol = 0;
  uint16_t hardwareCode = 0;
  uint16_t state = 0;
  uint32_t time = 0;
  std::string text;  // UTF-8
};

// Key down and up for the focus window, and a character. While an accessibility bridge runs, each key goes to
// its listeners first (with `native` where the backend knows it); a key they consume reaches no window, nor do
// the characters it types. A key code 0 (a key the windows have no code for) is told to the listeners only.
QM_RUNTIME void InputKeyDown(int16_t keyCode, int16_t shift, const NativeKey* native = nullptr);
QM_RUNTIME void InputKeyUp(int16_t keyCode, int16_t shift, const NativeKey* native = nullptr);
QM_RUNTIME void InputChar(int16_t charCode);

}  // namespace qm::platform
