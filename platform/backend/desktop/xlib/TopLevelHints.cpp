// The window system's hints of a top-level X window: dialog type, owner, modality, class and icon (from the user's
// icon theme), set through Xlib.
#include <cairo.h>
#include <sys/stat.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/backend/desktop/xlib/IconTheme.h"
#include "platform/backend/desktop/xlib/XSettings.h"
#include "platform/backend/desktop/xlib/XWindowHints.h"
#include "platform/draw/CairoPtr.h"

// Xlib last: its macros (None, ShiftMask, ...) would otherwise rename the run time's names.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace qm::platform {

namespace {

bool IsFile(const std::string& path) {
  struct stat st {};
  return stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

// The error handler in force while a window named from outside is looked at: records the error instead of
// ending the program, as Xlib's default handler does.
bool trappedError = false;
int TrapError(Display*, XErrorEvent*) {
  trappedError = true;
  return 0;
}

// The user's icon theme as the desktop's settings manager publishes it (Net/IconThemeName); "" without a manager.
std::string UserIconTheme(Display* display) {
  return XSettingsString(PublishedXSettings(display), "Net/IconThemeName").value_or("");
}

// The most pixels a side of a window icon may have: a larger picture would cost its width x height x 8 bytes (a
// 16 000 x 16 000 PNG of 1 MB, 2 GB) for what a title bar shows at 48.
constexpr uint32_t MostIconSide = 1024;

// The width and height a PNG file's header gives, read before anything is decoded; nothing when it is no PNG.
std::optional<std::pair<uint32_t, uint32_t>> PngSize(const std::string& path) {
  unsigned char header[24] = {};
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (!file) return std::nullopt;
  const size_t read = std::fread(header, 1, sizeof header, file);
  std::fclose(file);
  constexpr unsigned char Signature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  if (read != sizeof header || std::memcmp(header, Signature, sizeof Signature) != 0 ||
      std::memcmp(header + 12, "IHDR", 4) != 0)
    return std::nullopt;
  auto bigEndian = [&](size_t at) {
    return (uint32_t{header[at]} << 24) | (uint32_t{header[at + 1]} << 16) | (uint32_t{header[at + 2]} << 8) |
           uint32_t{header[at + 3]};
  };
  return std::make_pair(bigEndian(16), bigEndian(20));
}

// The icon as _NET_WM_ICON holds it (width, height, then straight-alpha ARGB pixels, each in a long), or nothing
// when the file or name gives no readable PNG.
std::vector<unsigned long> LoadIcon(Display* display, const std::string& iconName) {
  std::string path = iconName.find('/') != std::string::npos
                         ? iconName
                         : FindThemeIcon(iconName, EnvironmentIconSearch(UserIconTheme(display)));
  if (path.empty() || !IsFile(path)) return {};
  const auto size = PngSize(path);
  if (!size) return {};
  if (size->first > MostIconSide || size->second > MostIconSide) {
    std::fprintf(stderr, "%s: the window icon %s is %u x %u pixels, more than %u x %u: no icon is set\n",
                 program_invocation_short_name, path.c_str(), size->first, size->second, MostIconSide, MostIconSide);
    return {};
  }
  const CairoSurfacePtr png(cairo_image_surface_create_from_png(path.c_str()));
  if (cairo_surface_status(png.get()) != CAIRO_STATUS_SUCCESS) return {};
  const int w = cairo_image_surface_get_width(png.get()), h = cairo_image_surface_get_height(png.get());
  // cairo keeps its colours multiplied by alpha; the window system's icon holds them straight.
  const CairoSurfacePtr argb(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h));
  {
    const CairoPtr cr(cairo_create(argb.get()));
    cairo_set_source_surface(cr.get(), png.get(), 0, 0);
    cairo_set_operator(cr.get(), CAIRO_OPERATOR_SOURCE);
    cairo_paint(cr.get());
  }
  cairo_surface_flush(argb.get());
  std::vector<unsigned long> icon{static_cast<unsigned long>(w), static_cast<unsigned long>(h)};
  icon.reserve(2 + static_cast<size_t>(w) * static_cast<size_t>(h));
  const auto* from = cairo_image_surface_get_data(argb.get());
  const int stride = cairo_image_surface_get_stride(argb.get());
  for (int y = 0; y < h; ++y) {
    const auto* src = reinterpret_cast<const uint32_t*>(from + y * stride);
    for (int x = 0; x < w; ++x) {
      const uint32_t p = src[x], a = p >> 24;
      auto straight = [&](int shift) {
        const uint32_t c = (p >> shift) & 0xFF;
        return a == 0 ? 0u : std::min<uint32_t>(255, (c * 255 + a / 2) / a);
      };
      icon.push_back((a << 24) | (straight(16) << 16) | (straight(8) << 8) | straight(0));
    }
  }
  return icon;
}

// A window of the display that exists now (an id given on the command line may name none).
bool WindowExists(Display* display, Window window) {
  XSync(display, False);
  trappedError = false;
  auto previous = XSetErrorHandler(TrapError);
  XWindowAttributes attributes;
  bool found = XGetWindowAttributes(display, window, &attributes) != 0;
  XSync(display, False);
  XSetErrorHandler(previous);
  return found && !trappedError;
}

void SetAtomProperty(Display* display, Window window, const char* property, const char* value) {
  Atom atom = XInternAtom(display, value, False);
  XChangeProperty(display, window, XInternAtom(display, property, False), XA_ATOM, 32, PropModeReplace,
                  reinterpret_cast<unsigned char*>(&atom), 1);
}

// Adds a state (modal, above): before the window maps as a property the window manager reads, after it as a request.
void AddState(Display* display, Window window, const char* name, bool mapped) {
  Atom state = XInternAtom(display, "_NET_WM_STATE", False);
  Atom added = XInternAtom(display, name, False);
  if (!mapped) {
    XChangeProperty(display, window, state, XA_ATOM, 32, PropModeAppend, reinterpret_cast<unsigned char*>(&added), 1);
    return;
  }
  XEvent event{};
  event.xclient.type = ClientMessage;
  event.xclient.window = window;
  event.xclient.message_type = state;
  event.xclient.format = 32;
  event.xclient.data.l[0] = 1;  // add
  event.xclient.data.l[1] = static_cast<long>(added);
  event.xclient.data.l[3] = 1;  // a normal application
  XSendEvent(display, DefaultRootWindow(display), False, SubstructureRedirectMask | SubstructureNotifyMask, &event);
}

// Asks the window manager for no frame, through the hints window managers read for it (_MOTIF_WM_HINTS: the
// decorations field, none).
void SetUndecorated(Display* display, Window window) {
  const long hints[5] = {2 /* decorations given */, 0, 0 /* none */, 0, 0};
  const Atom atom = XInternAtom(display, "_MOTIF_WM_HINTS", False);
  XChangeProperty(display, window, atom, atom, 32, PropModeReplace, reinterpret_cast<const unsigned char*>(hints), 5);
}

}  // namespace

void SetWindowIcon(Display* display, Window xwindow, const std::string& iconName) {
  if (iconName.empty()) return;
  const std::vector<unsigned long> icon = LoadIcon(display, iconName);
  if (icon.empty()) return;
  XChangeProperty(display, xwindow, XInternAtom(display, "_NET_WM_ICON", False), XA_CARDINAL, 32, PropModeReplace,
                  reinterpret_cast<const unsigned char*>(icon.data()), static_cast<int>(icon.size()));
  XFlush(display);
}

void ApplyTopLevelHints(Display* display, Window xwindow, const TopLevelHints& hints, bool mapped) {
  if (hints.dialog) SetAtomProperty(display, xwindow, "_NET_WM_WINDOW_TYPE", "_NET_WM_WINDOW_TYPE_DIALOG");
  if (!hints.className.empty()) {
    // The instance as given (the class without one), the class capitalised, as desktops group a program's windows.
    std::string instance = hints.instanceName.empty() ? hints.className : hints.instanceName, cls = hints.className;
    cls[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(cls[0])));
    XClassHint classHint{instance.data(), cls.data()};
    XSetClassHint(display, xwindow, &classHint);
  }
  if (hints.transientFor != 0 && WindowExists(display, static_cast<Window>(hints.transientFor)))
    XSetTransientForHint(display, xwindow, static_cast<Window>(hints.transientFor));
  if (hints.modal) AddState(display, xwindow, "_NET_WM_STATE_MODAL", mapped);
  if (hints.above) AddState(display, xwindow, "_NET_WM_STATE_ABOVE", mapped);
  if (hints.undecorated) SetUndecorated(display, xwindow);
  XFlush(display);
}

}  // namespace qm::platform
