// SDL's events turned into the run time's input at screen pixels, and window events into window messages.
#include <algorithm>
#include <string>

#include "platform/backend/sdl/detail/SdlImpl.h"
#include "platform/core/Input.h"
#include "platform/core/Messages.h"
#include "platform/core/Window.h"
#include "platform/draw/TextRenderer.h"

namespace qm::platform {

namespace {

std::optional<MouseButton> ButtonFor(uint8_t button) {
  switch (button) {
    case SDL_BUTTON_LEFT: return MouseButton::Left;
    case SDL_BUTTON_RIGHT: return MouseButton::Right;
    case SDL_BUTTON_MIDDLE: return MouseButton::Middle;
    default: return std::nullopt;
  }
}

// SDL's mask and the run time's flag of each button.
struct ButtonBits {
  MouseButton button;
  uint32_t sdlMask;
  WPARAM flag;
};
constexpr ButtonBits Buttons[] = {{MouseButton::Left, SDL_BUTTON_LMASK, MK_LBUTTON},
                                  {MouseButton::Right, SDL_BUTTON_RMASK, MK_RBUTTON},
                                  {MouseButton::Middle, SDL_BUTTON_MMASK, MK_MBUTTON}};

uint32_t SdlMaskOf(MouseButton button) {
  for (const ButtonBits& b : Buttons)
    if (b.button == button) return b.sdlMask;
  return 0;
}

}  // namespace

std::optional<int16_t> KeyCodeFor(SDL_Keycode key) {
  if (key >= SDLK_a && key <= SDLK_z) return static_cast<int16_t>('A' + (key - SDLK_a));
  if (key >= SDLK_0 && key <= SDLK_9) return static_cast<int16_t>('0' + (key - SDLK_0));
  switch (key) {
    case SDLK_LEFT: return VK_LEFT;
    case SDLK_UP: return VK_UP;
    case SDLK_RIGHT: return VK_RIGHT;
    case SDLK_DOWN: return VK_DOWN;
    case SDLK_RETURN:
    case SDLK_KP_ENTER: return VK_RETURN;
    case SDLK_ESCAPE: return VK_ESCAPE;
    case SDLK_SPACE: return VK_SPACE;
    case SDLK_TAB: return VK_TAB;
    case SDLK_BACKSPACE: return VK_BACK;
    case SDLK_PAGEUP: return VK_PRIOR;
    case SDLK_PAGEDOWN: return VK_NEXT;
    case SDLK_HOME: return VK_HOME;
    case SDLK_END: return VK_END;
    case SDLK_F4: return VK_F4;
    case SDLK_LSHIFT:
    case SDLK_RSHIFT: return VK_SHIFT;
    case SDLK_LCTRL:
    case SDLK_RCTRL: return VK_CONTROL;
    case SDLK_LALT:
    case SDLK_RALT: return VK_MENU;
    default: return std::nullopt;
  }
}

int16_t ShiftStateFor(uint16_t modifiers) {
  int16_t shift = 0;
  if (modifiers & KMOD_SHIFT) shift |= ShiftMask;
  if (modifiers & KMOD_CTRL) shift |= CtrlMask;
  if (modifiers & KMOD_ALT) shift |= AltMask;
  return shift;
}

HWND SdlDriver::FromWindowId(uint32_t id) const {
  for (const auto& [hwnd, native] : windows)
    if (native.window && SDL_GetWindowID(native.window) == id) return hwnd;
  return 0;
}

POINT SdlDriver::ToScreen(uint32_t windowId, int32_t x, int32_t y) const {
  // Events carry the pointer relative to the window SDL reports them for, which is also the window that
  // holds the pointer while a button is down; its place on the screen makes them screen points.
  SDL_Window* window = SDL_GetWindowFromID(windowId);
  if (!window) {
    int gx = 0, gy = 0;
    SDL_GetGlobalMouseState(&gx, &gy);
    return POINT{gx, gy};
  }
  int wx = 0, wy = 0;
  SDL_GetWindowPosition(window, &wx, &wy);
  return POINT{wx + x, wy + y};
}

bool SdlDriver::QueryPointer(PointerState* state) {
  // The display's own state first, then SDL's view once every event that came before that answer is in: a
  // release that reached one of our windows has then cleared SDL's button too, and is on its way.
  SDL_PumpEvents();
  int x = 0, y = 0;
  const uint32_t real = SDL_GetGlobalMouseState(&x, &y);
  SDL_PumpEvents();
  const uint32_t believed = SDL_GetMouseState(nullptr, nullptr);
  state->at = POINT{x, y};
  state->buttons = 0;
  for (const ButtonBits& b : Buttons)
    if ((real & b.sdlMask) || !(believed & b.sdlMask)) state->buttons |= b.flag;
  state->shift = ShiftStateFor(static_cast<uint16_t>(SDL_GetModState()));
  return true;
}

void SdlDriver::NoteLostRelease(MouseButton button) {
  // SDL still counts the button as held, so it will drop its next press and report only the release.
  staleButtons |= SdlMaskOf(button);
}

void SdlDriver::Handle(const SDL_Event& event) {
  if (link.IsPointerEvent(event)) {
    X11Link::DeliverPointer(event, ShiftStateFor(static_cast<uint16_t>(SDL_GetModState())));
    return;
  }
  switch (event.type) {
    case SDL_QUIT: quit = true; break;
    case SDL_WINDOWEVENT: HandleWindowEvent(event.window); break;
    case SDL_MOUSEMOTION:
      // On X the pointer arrives through the connection's own events, at screen points.
      if (link.display) break;
      InputMouseMove(ToScreen(event.motion.windowID, event.motion.x, event.motion.y),
                     ShiftStateFor(static_cast<uint16_t>(SDL_GetModState())));
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      if (link.display) break;
      std::optional<MouseButton> button = ButtonFor(event.button.button);
      if (!button) break;
      const int16_t shift = ShiftStateFor(static_cast<uint16_t>(SDL_GetModState()));
      POINT at = ToScreen(event.button.windowID, event.button.x, event.button.y);
      const uint32_t mask = SdlMaskOf(*button);
      if (event.type == SDL_MOUSEBUTTONDOWN) {
        staleButtons &= ~mask;
        InputMouseDown(at, *button, shift);
      } else {
        // The release of a press SDL dropped: the press it stands for comes first, at the same place.
        if (staleButtons & mask) InputMouseDown(at, *button, shift);
        staleButtons &= ~mask;
        InputMouseUp(at, *button, shift);
      }
      break;
    }
    case SDL_MOUSEWHEEL: {
      // A notch is one step of y; a flipped wheel reports the opposite sign.
      const int32_t steps = event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -event.wheel.y : event.wheel.y;
      if (steps == 0) break;
      int x = 0, y = 0;
      SDL_GetMouseState(&x, &y);
      InputMouseWheel(ToScreen(event.wheel.windowID, x, y),
                      static_cast<int16_t>(std::clamp(steps, -273, 273) * WHEEL_DELTA),
                      ShiftStateFor(static_cast<uint16_t>(SDL_GetModState())));
      break;
    }
    case SDL_KEYDOWN: HandleKey(event.key, true); break;
    case SDL_KEYUP: HandleKey(event.key, false); break;
    case SDL_TEXTINPUT: HandleText(event.text); break;
    default: break;
  }
}

void SdlDriver::HandleKey(const SDL_KeyboardEvent& event, bool down) {
  std::optional<int16_t> code = KeyCodeFor(event.keysym.sym);
  if (!code) return;
  int16_t shift = ShiftStateFor(event.keysym.mod);
  if (!down) {
    InputKeyUp(*code, shift);
    return;
  }
  InputKeyDown(*code, shift);
  // These keys have characters of their own that the text events of the window system do not carry.
  if (*code == VK_RETURN || *code == VK_ESCAPE || *code == VK_BACK) InputChar(*code);
}

void SdlDriver::HandleText(const SDL_TextInputEvent& event) {
  for (char16_t unit : ToUtf16(event.text)) InputChar(static_cast<int16_t>(unit));
}

void SdlDriver::HandleWindowEvent(const SDL_WindowEvent& event) {
  HWND hwnd = FromWindowId(event.windowID);
  if (!hwnd) return;
  switch (event.event) {
    case SDL_WINDOWEVENT_EXPOSED: natives->Exposed(hwnd); break;
    case SDL_WINDOWEVENT_SIZE_CHANGED: natives->Invalidated(hwnd); break;
    case SDL_WINDOWEVENT_MOVED: {
      // The window manager placed the window elsewhere: the run time follows, so that screen points agree.
      RECT r;
      GetWindowRect(hwnd, &r);
      if (r.left != event.data1 || r.top != event.data2) {
        natives->Placed(hwnd, RECT{event.data1, event.data2, event.data1 + r.Width(), event.data2 + r.Height()});
        MoveWindow(hwnd, event.data1, event.data2, r.Width(), r.Height());
      }
      break;
    }
    case SDL_WINDOWEVENT_FOCUS_LOST: natives->FocusLeft(); break;
    case SDL_WINDOWEVENT_CLOSE:
      // A window kept from input by a modal form does not close, as it would not on any desktop.
      if (IsWindowEnabled(hwnd)) PostMessageA(hwnd, WM_CLOSE, 0, 0);
      break;
    default: break;
  }
}

}  // namespace qm::platform
