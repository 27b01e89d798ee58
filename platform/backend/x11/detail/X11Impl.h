// The state of the backend on the X server: one X window per shown top-level window, and what changed since.
#pragma once
#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/backend/desktop/DirtyArea.h"
#include "platform/backend/desktop/NativeStack.h"
#include "platform/backend/desktop/ScopedEnvironment.h"
#include "platform/backend/desktop/XWindowHints.h"
#include "platform/backend/x11/X11Backend.h"
#include "platform/core/Input.h"
#include "platform/core/Messages.h"
#include "platform/core/Screen.h"
#include "platform/core/Types.h"
#include "platform/core/Window.h"
#include "platform/draw/CairoPtr.h"
#include "platform/draw/Compositor.h"
#include "platform/draw/ImageMemory.h"
#include "platform/draw/TextRenderer.h"

namespace qm::platform {
// The run time's shift state (1 Shift, 2 Ctrl, 4 Alt) for the server's modifier state of an event.
int16_t ShiftStateOf(unsigned int state);
}  // namespace qm::platform

// Xlib last: its macros (None, ShiftMask, ...) would otherwise rename the run time's names. Every file of this
// backend includes the run time's headers through this one, before Xlib.
#include <X11/Xlib.h>

namespace qm::platform {

struct X11Window {
  Window window = 0;
  bool popup = false;      // override-redirect: no frame, and placed where the run time says, beyond its form too
  RECT rect;               // where it was last placed, screen pixels
  std::string title;
  bool shown = false;      // mapped by us
  bool viewable = false;   // the server said it is mapped (MapNotify)
  bool focusOnMap = false;  // takes the keyboard once the server maps it
  XIC inputContext = nullptr;
  bool iconDue = false;  // the hints' icon is set after the window's next present
  // The window's picture as last presented, kept on the server between frames: a present paints only what
  // changed into it and copies only that to the window, and an expose copies it again without painting.
  Pixmap backing = 0;
  int32_t backingWidth = 0, backingHeight = 0;
};

// The atoms the backend names, interned at once when the display opens.
struct X11Atoms {
  Atom wmProtocols = 0, wmDeleteWindow = 0, netWmPid = 0, netWmState = 0, netWmStateAbove = 0,
       netWmWindowType = 0, netWmWindowTypePopupMenu = 0, netWmWindowTypeNormal = 0;
};

struct X11Backend::Impl {
  Display* display = nullptr;
  int screen = 0;
  Window root = 0;
  Visual* visual = nullptr;
  int depth = 0;
  Colormap colormap = 0;
  GC gc = nullptr;
  X11Atoms atoms;
  bool textInputMethods = true;
  XIM inputMethod = nullptr;
  bool inputMethodTried = false;
  bool keyRepeatSet = false;  // the server repeats held keys as presses alone

  std::map<HWND, X11Window> windows;
  std::set<HWND> changed;               // top-level windows whose place, size, visibility or kind may differ
  std::map<HWND, DirtyArea> dirty;      // top-level windows whose picture changed, and where
  std::set<HWND> exposed;               // windows the server lost the pixels of: copied again, not painted
  std::map<HWND, TopLevelHints> hints;  // as the program set them, applied to each X window made for it
  std::vector<HWND> stacking;           // shown windows as last placed, bottom first
  HWND grabHolder = 0;                  // the top-level window whose X window holds the pointer grab, 0 none
  bool grabbed = false;
  bool quit = false;
  bool focusLost = false;  // one of our windows lost the keyboard in this batch of events
  bool refocus = false;    // an X window that had the keyboard was hidden or destroyed
  bool holderLeft = false;  // an X window of ours was hidden or destroyed while a button was down
  int64_t presents = 0;
  // Where a band of a window is painted before it goes to the server: a few rows of the widest window, so that
  // no whole picture of a window is held here.
  CairoSurfacePtr scratch;

  // Opening and closing the display.
  void Open(const DesktopOptions& options);
  void Close();
  ScreenMetrics Metrics(int32_t dpiOption) const;

  // Brings the X windows in line with the run time's top-level windows, then presents the dirty ones.
  void Sync();
  void SyncWindow(HWND hwnd);
  void Restack();
  bool Shows(HWND hwnd) const;
  Window CreateWindow(HWND hwnd, const RECT& r, bool popup);
  void SetFixedSize(Window window, const RECT& r) const;
  // Paints what changed into the window's kept picture and copies that, and what was exposed, to the screen.
  void Present(HWND hwnd, X11Window& native, const DirtyArea& area, bool exposedToo);
  // Paints one band of a window's picture into the scratch image and puts it into the window's kept picture;
  // false when painting ended the window.
  bool PaintBand(HWND hwnd, Window window, Pixmap backing, const RECT& band);
  void PutImage(Drawable target, cairo_surface_t* image, const RECT& from, POINT to) const;
  void FreeBacking(X11Window& native) const;
  void DestroyNative(HWND hwnd);
  void Hide(HWND hwnd, X11Window& native);

  // The keyboard: the window that holds it on the server, given back to ours when one that had it goes.
  Window KeyboardHolder() const;
  void NoteKeyboardLeaving(const X11Window& native);
  void RestoreKeyboardFocus();
  // After a batch of events: a program of its own that took the keyboard also takes the mouse capture, so an
  // open list or pop-up closes as a press outside it would close it.
  void CheckFocusLoss();
  // While the run time counts a button as held and one of our windows went since it was pressed: a release the
  // server gave to no window of ours (the one that held the pointer was hidden while the button was down) reaches
  // the run time all the same.
  void CheckLostRelease();

  // Grabs the pointer while the run time's capture is held, on the capture's own X window when it shows, else
  // on another shown one of ours; lets it go when the capture is released.
  void SyncGrab();
  void NoteGrabLeaving(HWND hwnd);

  // Delivers every event waiting, until done() holds; true when there was any.
  bool DeliverEvents(const std::function<bool()>& done);
  // Waits for input, a signal to end or the next due message of the run time, whichever comes first.
  void WaitForWork();

  // Events turned into the run time's input at screen pixels and into window messages.
  void Handle(XEvent& event);
  void HandleKey(XKeyEvent& event);
  void HandleButton(const XButtonEvent& event);
  void HandleConfigure(HWND hwnd, X11Window& native, const XConfigureEvent& event);
  // The input context of a window, made at its first key: the input method opens then, not at start.
  XIC InputContextFor(X11Window& native);
  HWND FromWindow(Window window) const;
};

}  // namespace qm::platform
