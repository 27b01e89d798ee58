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
#include "platform/backend/desktop/NativeStack.h"
#include "platform/core/Types.h"
#include "platform/draw/CairoPtr.h"

namespace qm::platform {

struct NativeEntry {
  SDL_Window* window = nullptr;
  bool popup = false;  // borderless, kept out of the window manager's way
  RECT rect;           // where it was last placed, screen pixels
  std::string title;
  bool shown = false;
  // The window's picture as last presented, kept between frames: a present paints only what changed into it
  // and copies only that to the screen.
  CairoSurfacePtr image;
};

// SDL's X connection, used directly where SDL falls short: the pointer's grab and true place, raw pointer
// events and waiting for input. Idle (display null) under any other video driver.
struct X11Link {
  void* display = nullptr;  // the Display of SDL's connection, learned from the first native window
  bool grabbed = false;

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

struct SdlBackend::Impl {
  std::map<HWND, NativeEntry> windows;
  std::set<HWND> changed;  // top-level windows whose place, size, visibility or kind may differ
  std::map<HWND, DirtyArea> dirty;  // top-level windows whose picture changed, and where
  std::set<HWND> exposed;  // top-level windows the window system lost the pixels of: copied again, not painted
  std::map<HWND, TopLevelHints> hints;  // as the program set them, applied to each native window made for it
  std::vector<HWND> stacking;  // shown windows as last placed, bottom first
  X11Link link;
  HWND grabHolder = 0;  // the top-level window whose native holds the pointer grab, 0 none
  bool quit = false;
  bool focusLost = false;  // one of our windows lost the keyboard in this batch of events
  bool refocus = false;    // a native window that had the keyboard was hidden or destroyed
  uint32_t staleButtons = 0;  // SDL button masks whose release SDL missed and whose next press it drops
  int64_t presents = 0;


  // Brings the native windows in line with the run time's top-level windows, then presents the dirty ones.
  void Sync();
  void SyncWindow(HWND hwnd);
  void Restack();
  bool Shows(HWND hwnd) const;
  // Paints what changed into the window's kept image and copies that, and what was exposed, to the screen.
  void Present(HWND hwnd, NativeEntry& native, const DirtyArea& area, bool exposedToo);
  void DestroyNative(HWND hwnd);
  // Before a native window goes away or hides: if it has the keyboard, it must go back to one of ours.
  void NoteKeyboardLeaving(const NativeEntry& native);
  // Gives the keyboard back to the native window of the run time's focus, when none of ours holds it after
  // one of ours that had it went away (without a window manager, nobody else would).
  void RestoreKeyboardFocus();
  // After a batch of events: a program of its own that took the keyboard also takes the mouse capture,
  // so an open list or pop-up closes as a press outside it would close it.
  void CheckFocusLoss();
  // While the run time counts a button as held: a release the display gave to no window of ours (the one
  // that held the pointer was hidden while the button was down) reaches the run time all the same.
  void CheckLostRelease();

  // Grabs the pointer while the run time's capture is held, on the capture's own native window when it shows,
  // else on another shown one of ours; lets it go when the capture is released.
  void SyncGrab();
  // Before a native window goes away or hides: if it holds the grab, the grab is gone with it.
  void NoteGrabLeaving(HWND hwnd);
  // Delivers every event waiting, until done() holds; true when there was any.
  bool DeliverEvents(const std::function<bool()>& done);
  // Waits for input or the next due message of the run time, whichever comes first.
  void WaitForWork();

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
