// SDL's own X connection used directly: the pointer grabbed for the capture, the pointer's true place, raw
// pointer events at screen pixels, and waiting on the connection.
#include <poll.h>
#include <pthread.h>
#include <signal.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <ctime>
#include <vector>

#include "platform/backend/desktop/Density.h"
#include "platform/backend/desktop/xlib/XSettings.h"
#include "platform/backend/desktop/xlib/XWindowHints.h"
#include "platform/backend/sdl/detail/SdlImpl.h"
#include "platform/core/Input.h"
#include "platform/core/LoopSources.h"

// Xlib last: its macros (None, ShiftMask, ...) would otherwise rename the run time's names.
#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <X11/extensions/XInput2.h>

namespace qm::platform {

namespace {

Display* AsDisplay(void* display) { return static_cast<Display*>(display); }

Window XWindowOf(SDL_Window* window) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!window || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return 0;
  return info.info.x11.window;
}

std::optional<MouseButton> ButtonFor(int button) {
  switch (button) {
    case Button1: return MouseButton::Left;
    case Button2: return MouseButton::Middle;
    case Button3: return MouseButton::Right;
    default: return std::nullopt;  // wheel steps and extra buttons
  }
}

// The pointer input of the connection as an event of our own type in SDL's queue: `code` is the kind (0 move,
// 1 press, 2 release) times 8 plus the button, data1 and data2 the screen point.
uint32_t pointerEventType = 0;
int inputOpcode = -1;  // the X Input extension's major opcode, -1 without it
// SDL lets go of every pointer grab of the connection when one of its windows gains or loses the keyboard.
bool focusMoved = false;

enum PointerKind { Move = 0, Press = 1, Release = 2 };

// A coordinate of the server's as a screen pixel: the wire holds 16 bits, the extension's a fixed-point double; a
// value beyond either (or none at all) is taken at the edge of what a screen can be.
intptr_t ScreenCoordinate(double value) {
  if (!(value > -32768.0)) return -32768;
  return static_cast<intptr_t>(std::floor(std::min(value, 32767.0)));
}

void Rewrite(SDL_Event* event, PointerKind kind, int button, double x, double y) {
  SDL_Event pointer{};
  pointer.type = pointerEventType;
  pointer.user.code = kind * 8 + (button & 7);
  pointer.user.data1 = reinterpret_cast<void*>(ScreenCoordinate(x));
  pointer.user.data2 = reinterpret_cast<void*>(ScreenCoordinate(y));
  *event = pointer;
}

// Runs as SDL reads each event from the connection, while an extension event's data is still at hand (SDL
// frees it before the event is taken from the queue): pointer events become ours, in their place in the
// queue; other raw events are dropped, as nothing else reads them.
int PointerFilter(void*, SDL_Event* event) {
  if (event->type != SDL_SYSWMEVENT) return 1;
  const SDL_SysWMmsg* msg = event->syswm.msg;
  if (!msg || msg->subsystem != SDL_SYSWM_X11) return 0;
  const XEvent& x = msg->msg.x11.event;
  switch (x.type) {
    case FocusIn:
    case FocusOut: focusMoved = true; return 0;
    case MotionNotify: Rewrite(event, Move, 0, x.xmotion.x_root, x.xmotion.y_root); return 1;
    case ButtonPress:
    case ButtonRelease:
      Rewrite(event, x.type == ButtonPress ? Press : Release, static_cast<int>(x.xbutton.button), x.xbutton.x_root,
              x.xbutton.y_root);
      return 1;
    case GenericEvent: {
      const XGenericEventCookie& cookie = x.xcookie;
      if (cookie.extension != inputOpcode || !cookie.data) return 0;
      const auto* device = static_cast<const XIDeviceEvent*>(cookie.data);
      switch (cookie.evtype) {
        case XI_Motion: Rewrite(event, Move, 0, device->root_x, device->root_y); return 1;
        case XI_ButtonPress:
        case XI_ButtonRelease:
          Rewrite(event, cookie.evtype == XI_ButtonPress ? Press : Release, device->detail, device->root_x,
                  device->root_y);
          return 1;
        default: return 0;
      }
    }
    default: return 0;
  }
}

}  // namespace

int32_t ResourceDpi() {
  const char* name = std::getenv("DISPLAY");
  if (!name || !*name) return 0;
  // SDL's connection exists but is out of reach until a window does; the resources are read once, on our own.
  Display* display = XOpenDisplay(name);
  if (!display) return 0;
  const char* resources = XResourceManagerString(display);
  const int32_t dpi = XftDpiOf(resources);
  XCloseDisplay(display);
  return dpi;
}

std::optional<int32_t> SdlDriver::DesktopSettingInteger(const std::string& name) {
  if (link.display) return XSettingsInteger(PublishedXSettings(AsDisplay(link.display)), name);
  const char* displayName = std::getenv("DISPLAY");
  if (!displayName || !*displayName) return std::nullopt;
  // Before a window shows SDL's connection is out of reach: the settings are read on a connection of their own.
  Display* display = XOpenDisplay(displayName);
  if (!display) return std::nullopt;
  const std::optional<int32_t> value = XSettingsInteger(PublishedXSettings(display), name);
  XCloseDisplay(display);
  return value;
}

std::string DesktopThemeName() {
  const char* displayName = std::getenv("DISPLAY");
  if (!displayName || !*displayName) return {};
  // Read before a window shows, on a connection of its own, as the settings' integers are.
  Display* display = XOpenDisplay(displayName);
  if (!display) return {};
  std::string theme = XSettingsString(PublishedXSettings(display), "Net/ThemeName").value_or("");
  XCloseDisplay(display);
  return theme;
}

bool X11Link::Learn(SDL_Window* window) {
  if (display) return true;
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!window || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return false;
  display = info.info.x11.display;
  // A connection that broke ends the program with the status of a lost display, not Xlib's (or SDL's) exit(1):
  // quietly, for the program to say why.
  XSetIOErrorHandler([](Display*) { return 0; });
  XSetIOErrorExitHandler(
      AsDisplay(display), [](Display*, void* link) { static_cast<X11Link*>(link)->lost = true; }, this);
  int event = 0, error = 0;
  if (!XQueryExtension(AsDisplay(display), "XInputExtension", &inputOpcode, &event, &error)) inputOpcode = -1;
  // Pointer input is read from the connection's own events, which carry screen coordinates even while the
  // pointer is outside every window of ours.
  if (pointerEventType == 0) pointerEventType = SDL_RegisterEvents(1);
  SDL_SetEventFilter(PointerFilter, nullptr);
  SDL_EventState(SDL_SYSWMEVENT, SDL_ENABLE);
  return true;
}

bool X11Link::GrabLost() {
  if (!focusMoved) return false;
  focusMoved = false;
  if (!grabbed) return false;
  grabbed = false;
  return true;
}

bool X11Link::IsPointerEvent(const SDL_Event& event) const {
  return display && pointerEventType != 0 && event.type == pointerEventType;
}

void X11Link::DeliverPointer(const SDL_Event& event, int16_t shift) {
  POINT at{static_cast<int32_t>(reinterpret_cast<intptr_t>(event.user.data1)),
           static_cast<int32_t>(reinterpret_cast<intptr_t>(event.user.data2))};
  const int kind = event.user.code / 8;
  if (kind == Move) {
    InputMouseMove(at, shift);
    return;
  }
  std::optional<MouseButton> button = ButtonFor(event.user.code % 8);
  if (!button) return;
  if (kind == Press) InputMouseDown(at, *button, shift);
  else InputMouseUp(at, *button, shift);
}

bool X11Link::Grab(SDL_Window* window) {
  Window xwindow = XWindowOf(window);
  if (!display || !xwindow) return false;
  // Events go to the grab window whatever lies under the pointer; their root coordinates are what counts.
  const unsigned int mask = ButtonPressMask | ButtonReleaseMask | PointerMotionMask;
  int status = XGrabPointer(AsDisplay(display), xwindow, False, mask, GrabModeAsync, GrabModeAsync, 0, 0, CurrentTime);
  XFlush(AsDisplay(display));
  grabbed = status == GrabSuccess;
  return grabbed;
}

void X11Link::Ungrab() {
  if (!display || !grabbed) return;
  XUngrabPointer(AsDisplay(display), CurrentTime);
  XFlush(AsDisplay(display));
  grabbed = false;
}

uint64_t X11Link::KeyboardHolder() const {
  if (!display) return 0;
  Window focus = 0;
  int revert = 0;
  XGetInputFocus(AsDisplay(display), &focus, &revert);
  return focus;
}

void X11Link::ShowWithoutFocus(SDL_Window* window) {
  Window xwindow = XWindowOf(window);
  uint64_t before = KeyboardHolder();
  SDL_ShowWindow(window);
  // Without a window manager SDL gives each window it shows the keyboard; a pop-up hands it straight back,
  // or it would take the keyboard with it when it hides.
  if (!display || !xwindow || KeyboardHolder() != xwindow || before == xwindow || before <= PointerRoot) return;
  XSetInputFocus(AsDisplay(display), static_cast<Window>(before), RevertToParent, CurrentTime);
  XFlush(AsDisplay(display));
}

bool X11Link::HasInputFocus(SDL_Window* window) const {
  Window xwindow = XWindowOf(window);
  return xwindow && KeyboardHolder() == xwindow;
}

bool X11Link::QueryPointer(POINT* screen) const {
  if (!display) return false;
  Window root = 0, child = 0;
  int rootX = 0, rootY = 0, x = 0, y = 0;
  unsigned int mask = 0;
  Display* d = AsDisplay(display);
  if (!XQueryPointer(d, DefaultRootWindow(d), &root, &child, &rootX, &rootY, &x, &y, &mask)) return false;
  *screen = POINT{rootX, rootY};
  return true;
}

void X11Link::Wait(int64_t timeoutMs) const {
  if (!display) return;
  Display* d = AsDisplay(display);
  // A request to end (SIGINT, SIGTERM) becomes SDL's quit event in its pump. Held back while we look for
  // work, it can only arrive inside the wait, which it then ends: none is lost between the look and the wait.
  sigset_t ending, before;
  sigemptyset(&ending);
  sigaddset(&ending, SIGINT);
  sigaddset(&ending, SIGTERM);
  pthread_sigmask(SIG_BLOCK, &ending, &before);
  // Requests still buffered are sent first: their replies and the events they cause are what may wake us.
  SDL_PumpEvents();
  XFlush(d);
  bool ready = SDL_HasEvents(SDL_FIRSTEVENT, SDL_LASTEVENT) || XEventsQueued(d, QueuedAfterReading) > 0;
  if (!ready) {
    // The loop's further connections (the accessibility bus) wake it as the display does.
    std::vector<pollfd> fds{pollfd{ConnectionNumber(d), POLLIN, 0}};
    for (int fd : LoopSourceFds()) fds.push_back(pollfd{fd, POLLIN, 0});
    timespec limit{static_cast<time_t>(timeoutMs / 1000), static_cast<long>(timeoutMs % 1000) * 1000000L};
    ppoll(fds.data(), static_cast<nfds_t>(fds.size()), timeoutMs < 0 ? nullptr : &limit, &before);
  }
  pthread_sigmask(SIG_SETMASK, &before, nullptr);
}

}  // namespace qm::platform

namespace qm::platform {

void SetWindowName(SDL_Window* window, const std::string& utf8) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!window || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return;
  SetWindowName(info.info.x11.display, info.info.x11.window, utf8);
}

void ApplyTopLevelHints(SDL_Window* window, const TopLevelHints& hints, bool mapped) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!window || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return;
  SetWindowIcon(info.info.x11.display, info.info.x11.window, hints.iconName);
  ApplyTopLevelHints(info.info.x11.display, info.info.x11.window, hints, mapped);
}

}  // namespace qm::platform
