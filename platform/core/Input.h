// Input entering the window layer at screen pixels: mouse moves, presses, releases, keys with shift state.
#pragma once
#include <cstdint>

#include "platform/core/Types.h"

namespace qm::platform {

enum class MouseButton { Left = 1, Right = 2, Middle = 4 };

// Moves the pointer; WM_MOUSEMOVE reaches the capture window or the window under the pointer.
void InputMouseMove(POINT screen);
// A button goes down or up at a screen point. A second press of the same button within the double-click
// time and distance on a window whose class has CS_DBLCLKS arrives as the double-click message.
void InputMouseDown(POINT screen, MouseButton button);
void InputMouseUp(POINT screen, MouseButton button);
// The wheel turns by `delta` (WHEEL_DELTA a notch, positive away from the user) with the pointer at a screen
// point: WM_MOUSEWHEEL reaches the capture window or the window under the pointer, and its parents in turn
// while none takes it.
void InputMouseWheel(POINT screen, int16_t delta);
// Key down and character for the focus window; shift is 1 Shift, 2 Ctrl, 4 Alt.
void InputKeyDown(int16_t keyCode, int16_t shift);
void InputKeyUp(int16_t keyCode, int16_t shift);
void InputChar(int16_t charCode);
// The shift state of the last key or mouse input (1 Shift, 2 Ctrl, 4 Alt).
int16_t GetShiftState();
void SetShiftState(int16_t shift);

}  // namespace qm::platform
