// The state of the on-screen backend: one native window per shown top-level window, and what changed since.
#pragma once
#include <SDL.h>

#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/backend/sdl/SdlBackend.h"
#include "platform/core/Types.h"

namespace qm::platform {

struct NativeEntry {
  SDL_Window* window = nullptr;
  bool popup = false;  // borderless, kept out of the window manager's way
  RECT rect;           // where it was last placed, screen pixels
  std::string title;
  bool shown = false;
};

struct SdlBackend::Impl {
  std::map<HWND, NativeEntry> windows;
  std::set<HWND> changed;  // top-level windows whose place, size, visibility or kind may differ
  std::set<HWND> dirty;    // top-level windows whose picture changed
  std::vector<HWND> stacking;  // shown windows as last placed, bottom first
  bool quit = false;
  bool focusLost = false;  // one of our windows lost the keyboard in this batch of events
  bool refocus = false;    // a native window that had the keyboard was hidden or destroyed
  int64_t presents = 0;

  // Brings the native windows in line with the run time's top-level windows, then presents the dirty ones.
  void Sync();
  void SyncWindow(HWND hwnd);
  void Restack();
  void Present(HWND hwnd, NativeEntry& native);
  void DestroyNative(HWND hwnd);
  // Before a native window goes away or hides: if it has the keyboard, it must go back to one of ours.
  void NoteKeyboardLeaving(const NativeEntry& native);
  // Gives the keyboard back to the native window of the run time's focus, when none of ours holds it after
  // one of ours that had it went away (without a window manager, nobody else would).
  void RestoreKeyboardFocus();
  // After a batch of events: a program of its own that took the keyboard also takes the mouse capture,
  // so an open list or pop-up closes as a press outside it would close it.
  void CheckFocusLoss();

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

// Our key code for an SDL key (arrows 37..40, Return 13, Escape 27, F4 115, letters and digits as upper-case
// ASCII, ...), or nothing for a key the run time does not know.
std::optional<int16_t> KeyCodeFor(SDL_Keycode key);
// Our shift state (1 Shift, 2 Ctrl, 4 Alt) for SDL's modifier state.
int16_t ShiftStateFor(uint16_t modifiers);

}  // namespace qm::platform
