// X windows for the run time's top-level windows: created when shown, placed, stacked, grabbed and presented.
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

constexpr long InputEvents = KeyPressMask | KeyReleaseMask | ButtonPressMask | ButtonReleaseMask |
                             PointerMotionMask | ExposureMask | StructureNotifyMask | FocusChangeMask;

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

}  // namespace

Window X11Backend::Impl::CreateWindow(HWND hwnd, const RECT& r, bool popup) {
  XSetWindowAttributes attributes{};
  attributes.background_pixmap = 0;  // none: what shows before the first present is the first present
  attributes.event_mask = InputEvents;
  attributes.override_redirect = popup ? True : False;
  attributes.colormap = colormap;
  const Window window =
      XCreateWindow(display, root, r.left, r.top, static_cast<unsigned>(r.Width()), static_cast<unsigned>(r.Height()),
                    0, depth, InputOutput, visual, CWBackPixmap | CWEventMask | CWOverrideRedirect | CWColormap,
                    &attributes);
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
  if (GetWindowLongA(hwnd, GWL_EXSTYLE) & WS_EX_TOPMOST) SetAtoms(display, window, atoms.netWmState, {atoms.netWmStateAbove});
  SetFixedSize(window, r);
  return window;
}

void X11Backend::Impl::SetFixedSize(Window window, const RECT& r) const {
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

Window X11Backend::Impl::KeyboardHolder() const {
  Window focus = 0;
  int revert = 0;
  XGetInputFocus(display, &focus, &revert);
  return focus;
}

void X11Backend::Impl::NoteKeyboardLeaving(const X11Window& native) {
  if (native.viewable && KeyboardHolder() == native.window) refocus = true;
}

void X11Backend::Impl::RestoreKeyboardFocus() {
  if (!refocus) return;
  refocus = false;
  const Window holder = KeyboardHolder();
  for (const auto& [hwnd, native] : windows)
    if (native.shown && native.window == holder) return;
  auto shownNative = [this](HWND hwnd) -> X11Window* {
    auto it = windows.find(hwnd);
    return it != windows.end() && it->second.shown ? &it->second : nullptr;
  };
  // The top-level window of the run time's focus. While that shows no X window (a modal form that just closed
  // gives the focus back only once its loop has ended), the topmost shown form, as a window manager would.
  HWND focus = GetFocus();
  X11Window* target = shownNative(focus ? GetTopLevel(focus) : 0);
  for (auto it = stacking.rbegin(); !target && it != stacking.rend(); ++it)
    if (X11Window* candidate = shownNative(*it); candidate && !candidate->popup) target = candidate;
  if (!target) return;
  if (target->viewable) XSetInputFocus(display, target->window, RevertToParent, CurrentTime);
  else target->focusOnMap = true;
}

void X11Backend::Impl::DestroyNative(HWND hwnd) {
  auto it = windows.find(hwnd);
  if (it == windows.end()) return;
  NoteKeyboardLeaving(it->second);
  NoteGrabLeaving(hwnd);
  if (it->second.inputContext) XDestroyIC(it->second.inputContext);
  FreeBacking(it->second);
  XDestroyWindow(display, it->second.window);
  windows.erase(it);
  stacking.erase(std::remove(stacking.begin(), stacking.end(), hwnd), stacking.end());
}

void X11Backend::Impl::Hide(HWND hwnd, X11Window& native) {
  NoteKeyboardLeaving(native);
  NoteGrabLeaving(hwnd);
  XUnmapWindow(display, native.window);
  native.shown = false;
  native.viewable = false;
  native.focusOnMap = false;
}

void X11Backend::Impl::SyncWindow(HWND hwnd) {
  RECT r;
  if (!GetWindowRect(hwnd, &r)) {
    DestroyNative(hwnd);
    return;
  }
  auto it = windows.find(hwnd);
  if (!WantsNativeWindow(hwnd, r)) {
    if (it != windows.end() && it->second.shown) Hide(hwnd, it->second);
    return;
  }
  const bool popup = IsPopupWindow(hwnd);
  if (it != windows.end() && it->second.popup != popup) {
    DestroyNative(hwnd);
    it = windows.end();
  }
  if (it == windows.end()) {
    X11Window created;
    created.window = CreateWindow(hwnd, r, popup);
    created.popup = popup;
    created.rect = r;
    created.title = GetWindowTextA(hwnd);
    it = windows.emplace(hwnd, std::move(created)).first;
    SetWindowName(display, it->second.window, it->second.title);
    auto given = hints.find(hwnd);
    if (given != hints.end()) {
      ApplyTopLevelHints(display, it->second.window, given->second, false);
      // Reading and converting the icon waits until the window shows its first frame.
      it->second.iconDue = true;
    }
  }
  X11Window& native = it->second;
  const bool moved = native.rect.left != r.left || native.rect.top != r.top;
  const bool resized = native.rect.Width() != r.Width() || native.rect.Height() != r.Height();
  if (resized) SetFixedSize(native.window, r);
  if (moved || resized)
    XMoveResizeWindow(display, native.window, r.left, r.top, static_cast<unsigned>(r.Width()),
                      static_cast<unsigned>(r.Height()));
  native.rect = r;
  if (!native.shown) {
    XMapWindow(display, native.window);
    native.shown = true;
    // A pop-up leaves the keyboard where it is; a form takes it once the server (or the window manager) maps
    // it, as a dialog that just opened does.
    native.focusOnMap = !popup;
  }
  dirty[hwnd].AddAll();
}

void X11Backend::Impl::NoteGrabLeaving(HWND hwnd) {
  if (GetMouseButtons() != 0) holderLeft = true;
  // The server ends a grab whose window stops being viewable; the next sync grabs again on another window.
  if (hwnd != grabHolder) return;
  grabHolder = 0;
  grabbed = false;
}

bool X11Backend::Impl::Shows(HWND hwnd) const {
  auto it = windows.find(hwnd);
  return it != windows.end() && it->second.shown;
}

void X11Backend::Impl::SyncGrab() {
  HWND capture = GetCapture();
  if (!capture) {
    if (grabbed) {
      XUngrabPointer(display, CurrentTime);
      XFlush(display);
    }
    grabbed = false;
    grabHolder = 0;
    return;
  }
  if (grabbed && grabHolder) return;
  const HWND holder = GrabHolderFor(capture, stacking, [this](HWND h) { return Shows(h); });
  if (!holder) return;
  // Events go to the grab window whatever lies under the pointer; their root coordinates are what counts.
  const unsigned int mask = ButtonPressMask | ButtonReleaseMask | PointerMotionMask;
  const int status =
      XGrabPointer(display, windows[holder].window, False, mask, GrabModeAsync, GrabModeAsync, 0, 0, CurrentTime);
  XFlush(display);
  grabbed = status == GrabSuccess;
  if (grabbed) grabHolder = holder;
}

void X11Backend::Impl::Restack() {
  const Restacking order = platform::Restack(stacking, [this](HWND h) { return Shows(h); });
  for (HWND h : order.toRaise) XRaiseWindow(display, windows[h].window);
  stacking = order.shown;
}

void X11Backend::Impl::PutImage(Drawable target, cairo_surface_t* image, const RECT& from, POINT to) const {
  // The image is the server's own pixel format (checked when the display opened): it goes as it is.
  XImage ximage{};
  ximage.width = cairo_image_surface_get_width(image);
  ximage.height = cairo_image_surface_get_height(image);
  ximage.format = ZPixmap;
  ximage.data = reinterpret_cast<char*>(cairo_image_surface_get_data(image));
  ximage.byte_order = LSBFirst;
  ximage.bitmap_unit = 32;
  ximage.bitmap_bit_order = LSBFirst;
  ximage.bitmap_pad = 32;
  ximage.depth = depth;
  ximage.bytes_per_line = cairo_image_surface_get_stride(image);
  ximage.bits_per_pixel = 32;
  ximage.red_mask = visual->red_mask;
  ximage.green_mask = visual->green_mask;
  ximage.blue_mask = visual->blue_mask;
  XInitImage(&ximage);
  XPutImage(display, target, gc, &ximage, from.left, from.top, to.x, to.y, static_cast<unsigned>(from.Width()),
            static_cast<unsigned>(from.Height()));
}

void X11Backend::Impl::FreeBacking(X11Window& native) const {
  if (native.backing) XFreePixmap(display, native.backing);
  native.backing = 0;
  native.backingWidth = native.backingHeight = 0;
}

bool X11Backend::Impl::PaintBand(HWND hwnd, Window window, Pixmap backing, const RECT& band) {
  const int32_t width = band.Width(), height = band.Height();
  cairo_surface_t* held = scratch.get();
  if (!held || cairo_image_surface_get_width(held) < width || cairo_image_surface_get_height(held) < height) {
    const int32_t rows = std::max(height, held ? cairo_image_surface_get_height(held) : 0);
    const int32_t columns = std::max(width, held ? cairo_image_surface_get_width(held) : 0);
    scratch = CreateImage(CAIRO_FORMAT_RGB24, columns, rows);
  }
  // The tree paints into an image held here: a paint handler may end windows, this backend's scratch included.
  const CairoSurfacePtr image(cairo_surface_reference(scratch.get()));
  const RECT area{0, 0, width, height};
  {
    const CairoPtr cr(cairo_create(image.get()));
    cairo_rectangle(cr.get(), 0, 0, width, height);
    cairo_set_source_rgb(cr.get(), 1, 1, 1);
    cairo_fill(cr.get());
  }
  PaintWindowTree(hwnd, image.get(), POINT{-band.left, -band.top}, area);
  cairo_surface_flush(image.get());
  auto still = windows.find(hwnd);
  if (still == windows.end() || still->second.window != window || still->second.backing != backing) return false;
  PutImage(backing, image.get(), area, POINT{band.left, band.top});
  return true;
}

void X11Backend::Impl::Present(HWND hwnd, X11Window& native, const DirtyArea& area, bool exposedToo) {
  const Window window = native.window;
  std::string title = GetWindowTextA(hwnd);
  if (title != native.title) {
    SetWindowName(display, window, title);
    native.title = title;
  }
  const int32_t width = native.rect.Width(), height = native.rect.Height();
  // A window of a new size starts a new picture, painted whole.
  const bool fresh = !native.backing || native.backingWidth != width || native.backingHeight != height;
  if (fresh) {
    FreeBacking(native);
    native.backing = XCreatePixmap(display, window, static_cast<unsigned>(width), static_cast<unsigned>(height),
                                   static_cast<unsigned>(depth));
    native.backingWidth = width;
    native.backingHeight = height;
  }
  const Pixmap backing = native.backing;
  const std::vector<RECT> painted = fresh ? std::vector<RECT>{RECT{0, 0, width, height}} : area.Within(width, height);
  // Painted in bands, each put on the server as soon as it is done: a dialog's height in two (each band sends its
  // windows a paint of their own, so thinner bands cost time), and never a whole tall window held here at once.
  constexpr int32_t BandRows = 160;
  for (const RECT& r : painted)
    for (int32_t top = r.top; top < r.bottom; top += BandRows)
      if (!PaintBand(hwnd, window, backing, RECT{r.left, top, r.right, std::min(r.bottom, top + BandRows)})) return;
  auto still = windows.find(hwnd);
  if (still == windows.end() || still->second.window != window) return;
  if (exposedToo || fresh) XCopyArea(display, backing, window, gc, 0, 0, static_cast<unsigned>(width),
                                     static_cast<unsigned>(height), 0, 0);
  else
    for (const RECT& r : painted)
      XCopyArea(display, backing, window, gc, r.left, r.top, static_cast<unsigned>(r.Width()),
                static_cast<unsigned>(r.Height()), r.left, r.top);
  ++presents;
  if (still->second.iconDue) {
    still->second.iconDue = false;
    XFlush(display);
    auto given = hints.find(hwnd);
    if (given != hints.end()) SetWindowIcon(display, window, given->second.iconName);
  }
}

void X11Backend::Impl::Sync() {
  for (auto it = windows.begin(); it != windows.end();) {
    HWND hwnd = (it++)->first;
    if (!IsWindow(hwnd) || GetParent(hwnd) != 0) DestroyNative(hwnd);
  }
  std::set<HWND> toPlace;
  toPlace.swap(changed);
  for (HWND hwnd : toPlace) SyncWindow(hwnd);
  Restack();
  RestoreKeyboardFocus();
  SyncGrab();
  for (const auto& [hwnd, present] : TakePresents(dirty, exposed)) {
    auto it = windows.find(hwnd);
    if (it != windows.end() && it->second.shown) Present(hwnd, it->second, present.area, present.exposed);
  }
  XFlush(display);
}

}  // namespace qm::platform
