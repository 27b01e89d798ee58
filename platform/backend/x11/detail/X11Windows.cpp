// The X server as the driver of the native windows: X windows made, placed, grabbed, focused and presented.
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <string>

#include "platform/backend/x11/detail/X11Impl.h"

// Xlib last: its macros (None, ShiftMask, ...) would otherwise rename the run time's names.
#include <X11/Xatom.h>
#include <X11/Xutil.h>

namespace qm::platform {

namespace {

constexpr long InputEvents = KeyPressMask | KeyReleaseMask | ButtonPressMask | ButtonReleaseMask | PointerMotionMask |
                             ExposureMask | StructureNotifyMask | FocusChangeMask;

void SetAtoms(Display* display, Window window, Atom property, const std::vector<Atom>& values) {
  XChangeProperty(display, window, property, XA_ATOM, 32, PropModeReplace,
                  reinterpret_cast<const unsigned char*>(values.data()), static_cast<int>(values.size()));
}

// The program's name as desktops group its windows until the program names a class of its own.
void SetDefaultClass(Display* display, Window window) {
  std::string instance = program_invocation_short_name ? program_invocation_short_name : "qm";
  std::string cls = instance;
  if (!cls.empty()) cls[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(cls[0])));
  XClassHint classHint{instance.data(), cls.data()};
  XSetClassHint(display, window, &classHint);
}

// A place and size as the protocol carries them: positions in 16 signed bits, sizes in 16 unsigned bits and at
// least 1; the run time's own may lie beyond.
int Position(int32_t value) { return std::clamp(value, -32768, 32767); }
unsigned Size(int32_t value) { return static_cast<unsigned>(std::clamp(value, 1, 32767)); }

}  // namespace

void X11Driver::Create(HWND hwnd, const RECT& r, bool popup) {
  XSetWindowAttributes attributes{};
  attributes.background_pixmap = 0;  // none: what shows before the first present is the first present
  attributes.event_mask = InputEvents;
  attributes.override_redirect = popup ? True : False;
  attributes.colormap = colormap;
  const Window window = XCreateWindow(display, root, Position(r.left), Position(r.top), Size(r.Width()),
                                      Size(r.Height()), 0, depth, InputOutput, visual,
                                      CWBackPixmap | CWEventMask | CWOverrideRedirect | CWColormap, &attributes);
  windows[hwnd] = X11Window{};
  windows[hwnd].window = window;
  SetAtoms(display, window, atoms.wmProtocols, {atoms.wmDeleteWindow});
  const long pid = static_cast<long>(getpid());
  XChangeProperty(display, window, atoms.netWmPid, XA_CARDINAL, 32, PropModeReplace,
                  reinterpret_cast<const unsigned char*>(&pid), 1);
  char host[256] = {};
  if (gethostname(host, sizeof host - 1) == 0)
    XChangeProperty(display, window, XA_WM_CLIENT_MACHINE, XA_STRING, 8, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(host), static_cast<int>(std::strlen(host)));
  XWMHints wmHints{};
  wmHints.flags = InputHint | StateHint;
  wmHints.input = True;
  wmHints.initial_state = NormalState;
  XSetWMHints(display, window, &wmHints);
  SetDefaultClass(display, window);
  SetAtoms(display, window, atoms.netWmWindowType,
           {popup ? atoms.netWmWindowTypePopupMenu : atoms.netWmWindowTypeNormal});
  if (GetWindowLongA(hwnd, GWL_EXSTYLE) & WS_EX_TOPMOST)
    SetAtoms(display, window, atoms.netWmState, {atoms.netWmStateAbove});
  SetFixedSize(window, r);
}

void X11Driver::SetFixedSize(Window window, const RECT& r) const {
  // The run time places and sizes its windows itself: the window manager keeps the place asked for and offers
  // no resizing.
  XSizeHints size{};
  size.flags = USPosition | PPosition | PMinSize | PMaxSize;
  size.x = r.left;
  size.y = r.top;
  size.min_width = size.max_width = r.Width();
  size.min_height = size.max_height = r.Height();
  XSetWMNormalHints(display, window, &size);
}

Window X11Driver::KeyboardHolder() const {
  // Over a broken connection Xlib answers from a reply that never came: nobody holds the keyboard then.
  if (lost) return 0;
  Window focus = 0;
  int revert = 0;
  if (!XGetInputFocus(display, &focus, &revert) || lost) return 0;
  return focus;
}

bool X11Driver::HoldsKeyboard(HWND hwnd) const {
  auto it = windows.find(hwnd);
  return it != windows.end() && it->second.viewable && KeyboardHolder() == it->second.window;
}

void X11Driver::Focus(HWND hwnd) {
  X11Window& native = windows.at(hwnd);
  if (native.viewable) XSetInputFocus(display, native.window, RevertToParent, CurrentTime);
  else native.focusOnMap = true;
}

void X11Driver::Destroy(HWND hwnd) {
  auto it = windows.find(hwnd);
  if (it == windows.end()) return;
  if (it->second.inputContext) XDestroyIC(it->second.inputContext);
  XDestroyWindow(display, it->second.window);
  windows.erase(it);
}

void X11Driver::Move(HWND hwnd, const RECT& from, const RECT& to) {
  const Window window = windows.at(hwnd).window;
  if (from.Width() != to.Width() || from.Height() != to.Height()) SetFixedSize(window, to);
  XMoveResizeWindow(display, window, Position(to.left), Position(to.top), Size(to.Width()), Size(to.Height()));
}

void X11Driver::Show(HWND hwnd, bool popup) {
  X11Window& native = windows.at(hwnd);
  XMapRaised(display, native.window);
  // A pop-up leaves the keyboard where it is; a form takes it once the server (or the window manager) maps it,
  // as a dialog that just opened does.
  native.focusOnMap = !popup;
}

void X11Driver::Hide(HWND hwnd) {
  X11Window& native = windows.at(hwnd);
  XUnmapWindow(display, native.window);
  native.viewable = false;
  native.focusOnMap = false;
}

void X11Driver::Raise(HWND hwnd) { XRaiseWindow(display, windows.at(hwnd).window); }

bool X11Driver::Grab(HWND hwnd) {
  // Events go to the grab window whatever lies under the pointer; their root coordinates are what counts.
  const unsigned int mask = ButtonPressMask | ButtonReleaseMask | PointerMotionMask;
  const int status = XGrabPointer(display, windows.at(hwnd).window, False, mask, GrabModeAsync, GrabModeAsync, 0, 0,
                                  CurrentTime);
  XFlush(display);
  return status == GrabSuccess;
}

void X11Driver::Ungrab() {
  XUngrabPointer(display, CurrentTime);
  XFlush(display);
}

void X11Driver::SetTitle(HWND hwnd, const std::string& utf8) { SetWindowName(display, windows.at(hwnd).window, utf8); }

void X11Driver::ApplyHints(HWND hwnd, const TopLevelHints& hints, bool mapped) {
  X11Window& native = windows.at(hwnd);
  ApplyTopLevelHints(display, native.window, hints, mapped);
  // Reading and converting the icon waits until the window shows its next frame.
  native.iconDue = true;
}

bool X11Driver::QueryPointer(PointerState* state) {
  Window rootReturn = 0, child = 0;
  int x = 0, y = 0, wx = 0, wy = 0;
  unsigned int mask = 0;
  if (lost || !XQueryPointer(display, root, &rootReturn, &child, &x, &y, &wx, &wy, &mask) || lost) return false;
  state->at = POINT{x, y};
  state->buttons = ((mask & Button1Mask) ? MK_LBUTTON : 0) | ((mask & Button2Mask) ? MK_MBUTTON : 0) |
                   ((mask & Button3Mask) ? MK_RBUTTON : 0);
  state->shift = ShiftStateOf(mask);
  // Events that came before the answer are still to be delivered: a release among them is no lost one.
  state->settled = XEventsQueued(display, QueuedAlready) == 0;
  return true;
}

void X11Driver::Flush() { XFlush(display); }

}  // namespace qm::platform
