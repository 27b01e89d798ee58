// The window system's hints of a top-level X window: dialog type, owner, modality, class and icon, set through Xlib.
#include <cairo.h>
#include <sys/stat.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdlib>
#include <string>
#include <vector>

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

// The PNG file of a standard icon name in the installed icon themes, the sizes nearest a title bar's first.
std::string FindThemeIcon(const std::string& name) {
  std::vector<std::string> roots;
  const char* dataDirs = std::getenv("XDG_DATA_DIRS");
  std::string dirs = dataDirs && *dataDirs ? dataDirs : "/usr/local/share:/usr/share";
  for (size_t start = 0; start <= dirs.size();) {
    size_t end = dirs.find(':', start);
    if (end == std::string::npos) end = dirs.size();
    if (end > start) roots.push_back(dirs.substr(start, end - start));
    start = end + 1;
  }
  constexpr std::array themes{"hicolor", "Adwaita"};
  constexpr std::array sizes{"48x48", "64x64", "32x32", "96x96", "128x128", "256x256", "24x24", "16x16"};
  constexpr std::array kinds{"apps", "mimetypes", "places", "devices", "status", "actions", "categories"};
  for (const std::string& root : roots)
    for (const char* theme : themes)
      for (const char* size : sizes)
        for (const char* kind : kinds) {
          std::string path = root + "/icons/" + theme + "/" + size + "/" + kind + "/" + name + ".png";
          if (IsFile(path)) return path;
        }
  for (const std::string& root : roots)
    if (IsFile(root + "/pixmaps/" + name + ".png")) return root + "/pixmaps/" + name + ".png";
  return {};
}

// The icon as _NET_WM_ICON holds it (width, height, then straight-alpha ARGB pixels, each in a long), or nothing
// when the file or name gives no readable PNG.
std::vector<unsigned long> LoadIcon(const std::string& iconName) {
  std::string path = iconName.find('/') != std::string::npos ? iconName : FindThemeIcon(iconName);
  if (path.empty() || !IsFile(path)) return {};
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

// The error handler in force while a window named from outside is looked at: records the error instead of
// ending the program, as Xlib's default handler does.
bool trappedError = false;
int TrapError(Display*, XErrorEvent*) {
  trappedError = true;
  return 0;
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

// Adds the modal state: before the window maps as a property the window manager reads, after it as a request.
void SetModal(Display* display, Window window, bool mapped) {
  Atom state = XInternAtom(display, "_NET_WM_STATE", False);
  Atom modal = XInternAtom(display, "_NET_WM_STATE_MODAL", False);
  if (!mapped) {
    XChangeProperty(display, window, state, XA_ATOM, 32, PropModeAppend, reinterpret_cast<unsigned char*>(&modal),
                    1);
    return;
  }
  XEvent event{};
  event.xclient.type = ClientMessage;
  event.xclient.window = window;
  event.xclient.message_type = state;
  event.xclient.format = 32;
  event.xclient.data.l[0] = 1;  // add
  event.xclient.data.l[1] = static_cast<long>(modal);
  event.xclient.data.l[3] = 1;  // a normal application
  XSendEvent(display, DefaultRootWindow(display), False, SubstructureRedirectMask | SubstructureNotifyMask, &event);
}

}  // namespace

void SetWindowIcon(Display* display, Window xwindow, const std::string& iconName) {
  if (iconName.empty()) return;
  const std::vector<unsigned long> icon = LoadIcon(iconName);
  if (icon.empty()) return;
  XChangeProperty(display, xwindow, XInternAtom(display, "_NET_WM_ICON", False), XA_CARDINAL, 32, PropModeReplace,
                  reinterpret_cast<const unsigned char*>(icon.data()), static_cast<int>(icon.size()));
  XFlush(display);
}

void ApplyTopLevelHints(Display* display, Window xwindow, const TopLevelHints& hints, bool mapped) {
  if (hints.dialog) SetAtomProperty(display, xwindow, "_NET_WM_WINDOW_TYPE", "_NET_WM_WINDOW_TYPE_DIALOG");
  if (!hints.className.empty()) {
    // The instance as given, the class capitalised, as desktops group a program's windows.
    std::string instance = hints.className, cls = hints.className;
    cls[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(cls[0])));
    XClassHint classHint{instance.data(), cls.data()};
    XSetClassHint(display, xwindow, &classHint);
  }
  if (hints.transientFor != 0 && WindowExists(display, static_cast<Window>(hints.transientFor)))
    XSetTransientForHint(display, xwindow, static_cast<Window>(hints.transientFor));
  if (hints.modal) SetModal(display, xwindow, mapped);
  XFlush(display);
}

}  // namespace qm::platform
