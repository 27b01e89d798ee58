// The state of the backend on the X server: one X window per shown top-level window, and what changed since.
#pragma once
#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/backend/desktop/DirtyArea.h"
#include "platform/backend/desktop/NativeWindows.h"
#include "platform/backend/desktop/ScopedEnvironment.h"
#include "platform/backend/desktop/xlib/XWindowHints.h"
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

// The X server as the driver of the native windows, and its events.
struct X11Driver final : DesktopDriver {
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
  bool quit = false;
  bool lost = false;  // the connection broke: every request since is a no-op, and the program ends
  // Where a band of a window is painted before it goes to the server: a few rows of the widest window, so that
  // no whole picture of a window is held here.
  CairoSurfacePtr scratch;

  // Opening and closing the display.
  void Open(const DesktopOptions& options);
  void Close();
  ScreenMetrics Metrics(int32_t dpiOption) const;

  // The driver: X windows made with the server's own hints and mapped; the window manager keeps their size.
  void Create(HWND hwnd, const RECT& rect, bool popup) override;
  void SetFixedSize(Window window, const RECT& r) const;
  void Move(HWND hwnd, const RECT& from, const RECT& to) override;
  void Show(HWND hwnd, bool popup) override;
  void Raise(HWND hwnd) override;
  void Hide(HWND hwnd) override;
  void Destroy(HWND hwnd) override;
  void FreeBacking(X11Window& native) const;
  // The pointer grabbed on the server; the keyboard asked of the server, also while a window manager runs, and
  // given to a form once the server maps it.
  bool Grab(HWND hwnd) override;
  void Ungrab() override;
  bool QueryPointer(PointerState* state) override;
  Window KeyboardHolder() const;
  bool HoldsKeyboard(HWND hwnd) const override;
  void Focus(HWND hwnd) override;
  // Names and hints as properties of the X window; its icon after its next frame.
  void SetTitle(HWND hwnd, const std::string& utf8) override;
  void ApplyHints(HWND hwnd, const TopLevelHints& hints, bool mapped) override;
  // Paints what changed into the window's kept pixmap and copies that, and what was exposed, to the window.
  bool Present(HWND hwnd, int32_t width, int32_t height, const DirtyArea& area, bool exposed) override;
  // Paints one band of a window's picture into the scratch image and puts it into the window's kept picture;
  // false when painting ended the window.
  bool PaintBand(HWND hwnd, Window window, Pixmap backing, const RECT& band);
  void PutImage(Drawable target, cairo_surface_t* image, const RECT& from, POINT to) const;
  std::optional<uint32_t> Pixel(HWND topLevel, int32_t x, int32_t y) const override;
  std::optional<NativeView> View(HWND topLevel) const override;
  void Flush() override;
  // The loop on the connection: its events, a wait on it and the loop's other sources, a signal's request to end.
  bool DeliverOne() override;
  void Wait(int64_t timeoutMs) override;
  bool QuitRequested() const override;
  bool ConnectionLost() const override { return lost; }
  // The root window's AT_SPI_BUS.
  std::optional<std::string> PublishedAccessibilityBus() override;

  // A window of ours that another client destroyed: its run-time window is asked to close.
  void HandleDestroyed(HWND hwnd);
  // Events turned into the run time's input at screen pixels and into window messages.
  void Handle(XEvent& event);
  void HandleKey(XKeyEvent& event);
  void HandleButton(const XButtonEvent& event);
  void HandleConfigure(HWND hwnd, const X11Window& native, const XConfigureEvent& event);
  // The input context of a window, made at its first key: the input method opens then, not at start.
  XIC InputContextFor(X11Window& native);
  HWND FromWindow(Window window) const;
};

}  // namespace qm::platform
