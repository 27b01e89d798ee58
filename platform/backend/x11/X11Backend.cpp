// The backend on the X server: opening the display, screen metrics, the event loop and what tests may ask of it.
#include "platform/backend/x11/X11Backend.h"

#include <poll.h>
#include <pthread.h>
#include <signal.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <vector>

#include "platform/backend/desktop/Density.h"
#include "platform/backend/desktop/xlib/XSettings.h"
#include "platform/core/Error.h"
#include "platform/core/LoopSources.h"
// Last of the run time's: it brings Xlib.
#include "platform/backend/x11/detail/X11Impl.h"

// Xlib last: its macros (None, ShiftMask, ...) would otherwise rename the run time's names.
#include <X11/Xatom.h>
#include <X11/Xutil.h>

namespace qm::platform {

namespace {

// A request to end (SIGINT, SIGTERM) that arrived; the loop turns it into a request to quit.
volatile sig_atomic_t endRequested = 0;
extern "C" void NoteEndRequest(int) { endRequested = 1; }

struct sigaction previousInt, previousTerm;

void CatchEndRequests() {
  endRequested = 0;
  struct sigaction action {};
  action.sa_handler = NoteEndRequest;
  sigemptyset(&action.sa_mask);
  sigaction(SIGINT, &action, &previousInt);
  sigaction(SIGTERM, &action, &previousTerm);
}

void ReleaseEndRequests() {
  sigaction(SIGINT, &previousInt, nullptr);
  sigaction(SIGTERM, &previousTerm, nullptr);
}

// The server's errors for requests about windows that went away meanwhile (a window named on the command line,
// an owner that closed, a focus given to a window just unmapped) are no reason to end the program, which is what
// Xlib's own handler does.
int IgnoreError(Display*, XErrorEvent*) { return 0; }

// A connection that broke (the server ended, or another client killed ours) is the program's to end: Xlib's own
// handlers would print their line and exit with status 1, which a script reads as Cancel. Xlib makes every
// further request on the connection a no-op once this returns; the loop then ends the program's forms.
int QuietIoError(Display*) { return 0; }
void NoteConnectionLost(Display*, void* driver) { static_cast<X11Driver*>(driver)->lost = true; }

bool IsTrueColor24(const Visual* visual, int depth) {
  return visual && visual->c_class == TrueColor && (depth == 24 || depth == 32) && visual->red_mask == 0xFF0000 &&
         visual->green_mask == 0xFF00 && visual->blue_mask == 0xFF;
}

// Up to `most` 32-bit items of a CARDINAL property of the root window; none when it is missing or of another type.
std::vector<long> RootCardinals(Display* display, Window root, const char* name, long most) {
  std::vector<long> values;
  const Atom property = XInternAtom(display, name, True);
  if (property == 0) return values;
  Atom type = 0;
  int format = 0;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  if (XGetWindowProperty(display, root, property, 0, most, False, XA_CARDINAL, &type, &format, &count, &after, &data) ==
          Success &&
      type == XA_CARDINAL && format == 32 && data) {
    // Xlib hands 32-bit items over as longs.
    const long* items = reinterpret_cast<const long*>(data);
    values.assign(items, items + count);
  }
  if (data) XFree(data);
  return values;
}

}  // namespace

void X11Driver::Open(const DesktopOptions& options) {
  const char* name = std::getenv("DISPLAY");
  if (!name || !*name) throw Error(NoDisplayError, "cannot open the display: DISPLAY is not set");
  display = XOpenDisplay(name);
  if (!display) throw Error(NoDisplayError, std::string("cannot open the display ") + name);
  screen = DefaultScreen(display);
  root = RootWindow(display, screen);
  visual = DefaultVisual(display, screen);
  depth = DefaultDepth(display, screen);
  colormap = DefaultColormap(display, screen);
  // The pictures are 32-bit pixels with red, green and blue in bytes 2, 1 and 0: the server must take them as
  // they are.
  if (!IsTrueColor24(visual, depth)) {
    XCloseDisplay(display);
    display = nullptr;
    throw Error(NoDisplayError,
                std::string("cannot use the display ") + name + ": its screen is not of 24-bit true colour");
  }
  XSetErrorHandler(IgnoreError);
  XSetIOErrorHandler(QuietIoError);
  XSetIOErrorExitHandler(display, NoteConnectionLost, this);
  textInputMethods = options.textInputMethods;
  const char* names[] = {"WM_PROTOCOLS",
                         "WM_DELETE_WINDOW",
                         "_NET_WM_PID",
                         "_NET_WM_STATE",
                         "_NET_WM_STATE_ABOVE",
                         "_NET_WM_WINDOW_TYPE",
                         "_NET_WM_WINDOW_TYPE_POPUP_MENU",
                         "_NET_WM_WINDOW_TYPE_NORMAL"};
  Atom interned[std::size(names)];
  XInternAtoms(display, const_cast<char**>(names), static_cast<int>(std::size(names)), False, interned);
  atoms = X11Atoms{interned[0], interned[1], interned[2], interned[3],
                   interned[4], interned[5], interned[6], interned[7]};
  gc = XCreateGC(display, root, 0, nullptr);
  // Puts and copies need no word back about parts they could not draw (NoExpose on every present).
  XSetGraphicsExposures(display, gc, False);
  // Pixels through shared memory where the server offers it; whether it can reach ours shows at the first one.
  sharedMemory = XShmQueryExtension(display);
  CatchEndRequests();
}

void X11Driver::Close() {
  ReleaseEndRequests();
  for (auto& [hwnd, native] : windows) {
    if (native.inputContext) XDestroyIC(native.inputContext);
    native.picture.reset();
    XDestroyWindow(display, native.window);
  }
  windows.clear();
  if (inputMethod) XCloseIM(inputMethod);
  if (gc) XFreeGC(display, gc);
  XCloseDisplay(display);
  display = nullptr;
}

ScreenMetrics X11Driver::Metrics(int32_t dpiOption) const {
  ScreenMetrics metrics;
  metrics.widthPixels = DisplayWidth(display, screen);
  metrics.heightPixels = DisplayHeight(display, screen);
  const int widthMm = DisplayWidthMM(display, screen);
  const float reported = widthMm > 0 ? static_cast<float>(metrics.widthPixels) * 25.4f / static_cast<float>(widthMm)
                                     : 0.0f;
  // The resources came with the connection: Xft.dpi costs no request.
  metrics.dpi = ChooseDpi(dpiOption, XftDpiOf(XResourceManagerString(display)), reported);
  return metrics;
}

RECT X11Driver::WorkArea(const RECT&) const {
  const RECT screenRect{0, 0, DisplayWidth(display, screen), DisplayHeight(display, screen)};
  if (lost) return screenRect;
  constexpr long MostDesktops = 64;
  const std::vector<long> current = RootCardinals(display, root, "_NET_CURRENT_DESKTOP", 1);
  const long desktop = current.empty() || current[0] < 0 || current[0] >= MostDesktops ? 0 : current[0];
  const std::vector<long> areas = RootCardinals(display, root, "_NET_WORKAREA", 4 * MostDesktops);
  const size_t first = static_cast<size_t>(desktop) * 4;
  if (areas.size() < first + 4) return screenRect;
  const int64_t x = areas[first], y = areas[first + 1], w = areas[first + 2], h = areas[first + 3];
  const RECT area{static_cast<int32_t>(std::max<int64_t>(x, screenRect.left)),
                  static_cast<int32_t>(std::max<int64_t>(y, screenRect.top)),
                  static_cast<int32_t>(std::min<int64_t>(x + w, screenRect.right)),
                  static_cast<int32_t>(std::min<int64_t>(y + h, screenRect.bottom))};
  return area.Width() > 0 && area.Height() > 0 ? area : screenRect;
}

std::unique_ptr<DesktopBackend> OpenX11Backend(const DesktopOptions& options) {
  return std::make_unique<DesktopBackend>(std::make_unique<X11Driver>(), options);
}

bool X11Driver::DeliverOne() {
  if (lost || XPending(display) <= 0) return false;
  XEvent event;
  XNextEvent(display, &event);
  Handle(event);
  return true;
}

void X11Driver::Wait(int64_t timeout) {
  // A request to end, held back while we look for work, can only arrive inside the wait, which it then ends:
  // none is lost between the look and the wait.
  sigset_t ending, before;
  sigemptyset(&ending);
  sigaddset(&ending, SIGINT);
  sigaddset(&ending, SIGTERM);
  pthread_sigmask(SIG_BLOCK, &ending, &before);
  // Requests still buffered are sent first: their replies and the events they cause are what may wake us.
  XFlush(display);
  if (!endRequested && XEventsQueued(display, QueuedAfterReading) == 0) {
    // The loop's further connections (the accessibility bus) wake it as the display does.
    std::vector<pollfd> fds{pollfd{ConnectionNumber(display), POLLIN, 0}};
    for (int fd : LoopSourceFds()) fds.push_back(pollfd{fd, POLLIN, 0});
    const int64_t limitMs = std::min<int64_t>(timeout, INT32_MAX);
    timespec limit{static_cast<time_t>(limitMs / 1000), static_cast<long>(limitMs % 1000) * 1000000L};
    ppoll(fds.data(), static_cast<nfds_t>(fds.size()), timeout < 0 ? nullptr : &limit, &before);
  }
  pthread_sigmask(SIG_SETMASK, &before, nullptr);
}

bool X11Driver::QuitRequested() const { return quit || lost || endRequested; }

std::optional<NativeView> X11Driver::View(HWND topLevel) const {
  auto it = windows.find(topLevel);
  const NativeState* shown = natives->Find(topLevel);
  if (it == windows.end() || !shown) return std::nullopt;
  const Window window = it->second.window;
  Window rootReturn = 0, child = 0;
  int x = 0, y = 0;
  unsigned int w = 0, h = 0, border = 0, windowDepth = 0;
  if (!XGetGeometry(display, window, &rootReturn, &x, &y, &w, &h, &border, &windowDepth)) return std::nullopt;
  // Where the window lies on the screen, also inside a window manager's frame.
  XTranslateCoordinates(display, window, root, 0, 0, &x, &y, &child);
  NativeView view;
  view.id = static_cast<uint32_t>(window);
  view.rect = RECT{x, y, x + static_cast<int32_t>(w), y + static_cast<int32_t>(h)};
  view.borderless = shown->popup;
  view.title = shown->title;
  return view;
}

std::optional<uint32_t> X11Driver::Pixel(HWND topLevel, int32_t x, int32_t y) const {
  auto it = windows.find(topLevel);
  if (it == windows.end()) return std::nullopt;
  XImage* image = XGetImage(display, it->second.window, x, y, 1, 1, AllPlanes, ZPixmap);
  if (!image) return std::nullopt;
  const unsigned long pixel = XGetPixel(image, 0, 0);
  XDestroyImage(image);
  const uint32_t r = (pixel >> 16) & 0xFF, g = (pixel >> 8) & 0xFF, b = pixel & 0xFF;
  return r | (g << 8) | (b << 16);
}

// One round trip on the connection the program has anyway; an address longer than any bus's is no address.
std::string X11Driver::ThemeName() const {
  return XSettingsString(PublishedXSettings(display), "Net/ThemeName").value_or("");
}

std::optional<std::string> X11Driver::PublishedAccessibilityBus() {
  constexpr long MaxAddressWords = 1024;  // 4 KiB
  const Atom property = XInternAtom(display, "AT_SPI_BUS", True);
  if (property == 0) return std::string();
  Atom type = 0;
  int format = 0;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  std::string address;
  if (XGetWindowProperty(display, root, property, 0, MaxAddressWords, False, XA_STRING, &type, &format, &count, &after,
                         &data) == Success &&
      type == XA_STRING && format == 8 && after == 0 && data)
    address.assign(reinterpret_cast<const char*>(data), strnlen(reinterpret_cast<const char*>(data), count));
  if (data) XFree(data);
  return address;
}

std::optional<int32_t> X11Driver::DesktopSettingInteger(const std::string& name) {
  return XSettingsInteger(PublishedXSettings(display), name);
}

}  // namespace qm::platform
