// The state of the backend on the X server: one X window per shown top-level window, and what changed since.
#pragma once
#include <cstdint>
#include <map>
#include <memory>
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
#include <X11/extensions/XShm.h>

namespace qm::platform {

struct X11Window {
  Window window = 0;
  bool viewable = false;    // the server said it is mapped (MapNotify)
  bool focusOnMap = false;  // takes the keyboard once the server maps it
  XIC inputContext = nullptr;
  bool iconDue = false;  // the hints' icon is set after the window's next present
  // The window's picture as last presented: a present paints only what changed into it and puts only that into
  // the window, and an expose puts it again without painting.
  std::shared_ptr<struct X11Picture> picture;
};

// The picture a window keeps of its part on the screen, in memory the server shares with us where it can.
struct X11Picture {
  X11Picture() = default;
  X11Picture(const X11Picture&) = delete;
  X11Picture& operator=(const X11Picture&) = delete;
  ~X11Picture();
  Display* display = nullptr;
  RECT part;                  // the part of the window it holds, in the window's own pixels
  CairoSurfacePtr image;      // RGB24, the server's own pixel format
  XShmSegmentInfo segment{};  // the shared segment of the pixels, when `shared`
  bool shared = false;
  // The request number of the last put from the segment: the server has read the pixels once it tells of a
  // request at least as late (every event carries the last request of ours it processed).
  unsigned long lastPut = 0;
  // The request number of the last put of the whole part: an exposure the server made before it is covered.
  unsigned long wholePut = 0;
};

// The atoms the backend names, interned at once when the display opens.
struct X11Atoms {
  Atom wmProtocols = 0, wmDeleteWindow = 0, netWmPid = 0, netWmState = 0, netWmStateAbove = 0, netWmWindowType = 0,
       netWmWindowTypePopupMenu = 0, netWmWindowTypeNormal = 0;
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
  // Pictures in memory shared with the server (MIT-SHM, a local server).
  bool sharedMemory = false;

  // Opening and closing the display.
  void Open(const DesktopOptions& options) override;
  void Close() override;
  ScreenMetrics Metrics(int32_t dpiOption) const override;
  // The window manager's work area of the current desktop (_NET_WORKAREA) within the screen, else the screen.
  RECT WorkArea(const RECT& place) const override;
  std::string ThemeName() const override;

  // The driver: X windows made with the server's own hints and mapped; the window manager keeps their size.
  void Create(HWND hwnd, const RECT& rect, bool popup) override;
  void SetFixedSize(Window window, const RECT& r) const;
  void Move(HWND hwnd, const RECT& from, const RECT& to) override;
  void Show(HWND hwnd, bool popup) override;
  void Raise(HWND hwnd) override;
  void Hide(HWND hwnd) override;
  void Destroy(HWND hwnd) override;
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
  // Paints what changed of the window's part on the screen into its kept picture and puts that (all of the part
  // when it was exposed) into the window.
  bool Present(HWND hwnd, int32_t width, int32_t height, const DirtyArea& area, bool exposed) override;
  // The part of a width x height window that lies on the screen, in the window's own pixels.
  RECT PartOnScreen(HWND hwnd, int32_t width, int32_t height) const;
  std::shared_ptr<X11Picture> MakePicture(const RECT& part);
  bool AttachShared(X11Picture& picture, int32_t stride, int32_t height);
  // Puts `r` (window pixels, within the picture's part) of the picture into the window.
  void Put(Window window, X11Picture& picture, const RECT& r);
  // Waits, where it must, until the server has read the picture's last put, so that it can be painted over.
  void AwaitPutRead(X11Picture& picture);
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
  // The settings manager's integer of that name, read anew at each call.
  std::optional<int32_t> DesktopSettingInteger(const std::string& name) override;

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
