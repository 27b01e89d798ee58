// The state of the on-screen backend: one native window per shown top-level window, and what changed since.
#pragma once
#include <SDL.h>

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/backend/sdl/SdlBackend.h"
#include "platform/backend/desktop/DirtyArea.h"
#include "platform/backend/desktop/NativeWindows.h"
#include "platform/core/Types.h"
#include "platform/draw/CairoPtr.h"

namespace qm::platform {

struct NativeEntry {
  SDL_Window* window = nullptr;
  // The window's picture as last presented, kept between frames: a present paints only what changed into it
  // and copies only that to the screen.
  CairoSurfacePtr image;
};

// SDL's X connection, used directly where SDL falls short: the pointer's grab and true place, raw pointer
// events and waiting for input. Idle (display null) under any other video driver.
struct X11Link {
  void* display = nullptr;  // the Display of SDL's connection, learned from the first native window
  bool grabbed = false;
  bool lost = false;  // the connection broke: every request since is a no-op

  // Learns the connection from a native window and turns raw events on; false under another driver.
  bool Learn(SDL_Window* window);
  // Holds the pointer for one native window: motion and buttons reach it wherever the pointer goes.
  bool Grab(SDL_Window* window);
  void Ungrab();
  // The window that has the keyboard on the server (an X window id; 0 none, 1 the one under the pointer).
  uint64_t KeyboardHolder() const;
  bool HasInputFocus(SDL_Window* window) const;
  // Shows a pop-up: the keyboard stays where it was, also where SDL would hand it to the pop-up.
  void ShowWithoutFocus(SDL_Window* window);
  // The pointer's place on the screen, pixels.
  bool QueryPointer(POINT* screen) const;
  // True once after SDL let go of the grab held (it does so when the keyboard moves between windows).
  bool GrabLost();
  // Blocks until the connection has input or timeoutMs passes (-1: until input).
  void Wait(int64_t timeoutMs) const;
  // Pointer input read from the connection, at screen points, as it waits in SDL's queue.
  bool IsPointerEvent(const SDL_Event& event) const;
  // Delivers it as the run time's input; shift is the run time's shift state at the time.
  static void DeliverPointer(const SDL_Event& event, int16_t shift);
};

// SDL as the driver of the native windows, and its events.
struct SdlDriver final : DesktopDriver {
  std::map<HWND, NativeEntry> windows;
  X11Link link;
  bool quit = false;
  uint32_t staleButtons = 0;  // SDL button masks whose release SDL missed and whose next press it drops

  // SDL's video set up for a dialog (no OpenGL surfaces, no screen saver held off), and shut down.
  void Open(const DesktopOptions& options) override;
  ScreenMetrics Metrics(int32_t dpiOption) const override;
  std::string ThemeName() const override;
  void Close() override;
  // SDL's usable bounds of the display at the place (on X, the window manager's work area).
  RECT WorkArea(const RECT& place) const override;

  // The driver: SDL windows, shown by SDL; a pop-up gives the keyboard straight back where SDL takes it.
  void Create(HWND hwnd, const RECT& rect, bool popup) override;
  void Show(HWND hwnd, bool popup) override;
  void Hide(HWND hwnd) override;
  void Move(HWND hwnd, const RECT& from, const RECT& to) override;
  void Raise(HWND hwnd) override;
  void Destroy(HWND hwnd) override;
  // SDL's title, and the X window's names and hints where SDL runs on X.
  void SetTitle(HWND hwnd, const std::string& utf8) override;
  void ApplyHints(HWND hwnd, const TopLevelHints& hints, bool mapped) override;
  // On X the pointer is grabbed and the keyboard asked on SDL's own connection; elsewhere SDL answers.
  bool Grab(HWND hwnd) override;
  void Ungrab() override;
  bool HoldsKeyboard(HWND hwnd) const override;
  void Focus(HWND hwnd) override;
  // SDL's pointer, and the release SDL missed: it drops the button's next press.
  bool QueryPointer(PointerState* state) override;
  void NoteLostRelease(MouseButton button) override;
  // Paints what changed into the window's kept image and copies that, and what was exposed, to SDL's surface.
  bool Present(HWND hwnd, int32_t width, int32_t height, const DirtyArea& area, bool exposed) override;
  std::optional<uint32_t> Pixel(HWND topLevel, int32_t x, int32_t y) const override;
  std::optional<NativeView> View(HWND topLevel) const override;
  // SDL's queue; the wait is on SDL's X connection where it has one.
  bool QuitRequested() const override;
  bool ConnectionLost() const override { return link.lost; }
  // Where SDL runs on X, the settings manager's integer, on SDL's connection once known, else on one of its own.
  std::optional<int32_t> DesktopSettingInteger(const std::string& name) override;
  bool DeliverOne() override;
  void Wait(int64_t timeoutMs) override;

  // Input and window events, turned into the run time's input at screen pixels.
  void Handle(const SDL_Event& event);
  void HandleWindowEvent(const SDL_WindowEvent& event);
  void HandleKey(const SDL_KeyboardEvent& event, bool down);
  void HandleText(const SDL_TextInputEvent& event);
  // The run time's window for a native window id, 0 for none.
  HWND FromWindowId(uint32_t id) const;
  // A point of a native window's client area in screen pixels.
  POINT ToScreen(uint32_t windowId, int32_t x, int32_t y) const;
};

// The density the desktop set for its fonts (the X resource Xft.dpi), 0 when none is set or there is no X display.
int32_t ResourceDpi();
// The desktop's theme as its settings manager publishes it (Net/ThemeName), "" without one or a display.
std::string DesktopThemeName();

// Gives a native window its title (UTF-8) as the window system's names, each in the encoding its type says.
void SetWindowName(SDL_Window* window, const std::string& utf8);

// Gives a native window the window system's hints; `mapped` tells whether it shows already.
void ApplyTopLevelHints(SDL_Window* window, const TopLevelHints& hints, bool mapped);

// Our key code for an SDL key (arrows 37..40, Return 13, Escape 27, F4 115, letters and digits as upper-case
// ASCII, ...), or nothing for a key the run time does not know.
std::optional<int16_t> KeyCodeFor(SDL_Keycode key);
// Our shift state (1 Shift, 2 Ctrl, 4 Alt) for SDL's modifier state.
int16_t ShiftStateFor(uint16_t modifiers);

}  // namespace qm::platform
