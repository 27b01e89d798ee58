// Presenting a window on the X server: what changed of its part on the screen painted into the picture it keeps
// (memory the server shares with us where it can) and only that put into the window.
#include <sys/ipc.h>
#include <sys/shm.h>

#include <algorithm>
#include <vector>

#include "platform/backend/x11/detail/X11Impl.h"

namespace qm::platform {

namespace {

bool IsEmpty(const RECT& r) { return r.left >= r.right || r.top >= r.bottom; }

RECT Intersect(const RECT& a, const RECT& b) {
  return RECT{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
              std::min(a.bottom, b.bottom)};
}

RECT Offset(const RECT& r, int32_t dx, int32_t dy) {
  return RECT{r.left + dx, r.top + dy, r.right + dx, r.bottom + dy};
}

// Whether the server refused the request made while it was set (a segment a remote server cannot reach).
bool refused = false;
int NoteRefusal(Display*, XErrorEvent*) {
  refused = true;
  return 0;
}

}  // namespace

X11Picture::~X11Picture() {
  image.reset();
  if (!shared) return;
  XShmDetach(display, &segment);
  XSync(display, False);
  shmdt(segment.shmaddr);
}

bool X11Driver::AttachShared(X11Picture& picture, int32_t stride, int32_t height) {
  picture.segment.shmid = shmget(IPC_PRIVATE, static_cast<size_t>(stride) * static_cast<size_t>(height),
                                 IPC_CREAT | 0600);
  if (picture.segment.shmid < 0) return false;
  void* memory = shmat(picture.segment.shmid, nullptr, 0);
  // Marked for removal at once: the segment goes when the last of us and the server lets it go, also if we crash.
  shmctl(picture.segment.shmid, IPC_RMID, nullptr);
  if (memory == reinterpret_cast<void*>(-1)) return false;
  picture.segment.shmaddr = static_cast<char*>(memory);
  picture.segment.readOnly = True;
  XSync(display, False);
  refused = false;
  auto previous = XSetErrorHandler(NoteRefusal);
  const Bool attached = XShmAttach(display, &picture.segment);
  XSync(display, False);
  XSetErrorHandler(previous);
  if (!attached || refused) {
    shmdt(memory);
    return false;
  }
  return true;
}

std::shared_ptr<X11Picture> X11Driver::MakePicture(const RECT& part) {
  auto picture = std::make_shared<X11Picture>();
  picture->display = display;
  picture->part = part;
  const int32_t width = part.Width(), height = part.Height();
  const int32_t stride = cairo_format_stride_for_width(CAIRO_FORMAT_RGB24, width);
  if (sharedMemory && AttachShared(*picture, stride, height)) {
    picture->shared = true;
    picture->image = CairoSurfacePtr(
        cairo_image_surface_create_for_data(reinterpret_cast<unsigned char*>(picture->segment.shmaddr),
                                            CAIRO_FORMAT_RGB24, width, height, stride));
  } else {
    // A server that cannot share memory with us (a remote display) takes the pixels through the connection.
    sharedMemory = false;
    picture->image = CreateImage(CAIRO_FORMAT_RGB24, width, height);
  }
  return picture;
}

void X11Driver::Put(Window window, X11Picture& picture, const RECT& r) {
  // The picture is the server's own pixel format (checked when the display opened): it goes as it is.
  cairo_surface_t* image = picture.image.get();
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
  const int fromX = r.left - picture.part.left, fromY = r.top - picture.part.top;
  const auto w = static_cast<unsigned>(r.Width()), h = static_cast<unsigned>(r.Height());
  if (picture.shared) {
    ximage.obdata = reinterpret_cast<char*>(&picture.segment);
    // The server tells when it has read the pixels: until then they are not painted over.
    XShmPutImage(display, window, gc, &ximage, fromX, fromY, r.left, r.top, w, h, True);
    ++picture.pending;
  } else {
    XPutImage(display, window, gc, &ximage, fromX, fromY, r.left, r.top, w, h);
  }
}

void X11Driver::NotePutDone(const XEvent& event) {
  const auto& done = reinterpret_cast<const XShmCompletionEvent&>(event);
  for (auto& [hwnd, native] : windows)
    if (native.window == done.drawable && native.picture && native.picture->pending > 0) --native.picture->pending;
}

RECT X11Driver::PartOnScreen(HWND hwnd, int32_t width, int32_t height) const {
  const NativeState* state = natives->Find(hwnd);
  const RECT window = state ? state->rect : RECT{0, 0, width, height};
  const RECT screenRect{0, 0, DisplayWidth(display, screen), DisplayHeight(display, screen)};
  const RECT on = Offset(Intersect(RECT{window.left, window.top, window.left + width, window.top + height}, screenRect),
                         -window.left, -window.top);
  return IsEmpty(on) ? RECT{0, 0, 0, 0} : on;
}

bool X11Driver::Present(HWND hwnd, int32_t width, int32_t height, const DirtyArea& area, bool exposedToo) {
  X11Window& native = windows.at(hwnd);
  const Window window = native.window;
  // Only what lies on the screen is painted and put: the rest of a window larger than the screen never shows
  // unless the window moves, and a move paints it all again.
  const RECT part = PartOnScreen(hwnd, width, height);
  if (IsEmpty(part)) return true;
  const RECT kept = native.picture ? native.picture->part : RECT{};
  const bool fresh = !native.picture || kept.left != part.left || kept.top != part.top || kept.right != part.right ||
                     kept.bottom != part.bottom;
  if (fresh) native.picture = MakePicture(part);
  // Held here: a paint handler may end the window, and the picture with it.
  const std::shared_ptr<X11Picture> picture = native.picture;
  if (picture->pending > 0) {
    XSync(display, False);
    picture->pending = 0;
  }
  std::vector<RECT> painted;
  for (const RECT& r : fresh ? std::vector<RECT>{part} : area.Within(width, height))
    if (const RECT on = Intersect(r, part); !IsEmpty(on)) painted.push_back(on);
  for (const RECT& r : painted) {
    const RECT at = Offset(r, -part.left, -part.top);
    {
      const CairoPtr cr(cairo_create(picture->image.get()));
      cairo_rectangle(cr.get(), at.left, at.top, at.Width(), at.Height());
      cairo_set_source_rgb(cr.get(), 1, 1, 1);
      cairo_fill(cr.get());
    }
    PaintWindowTree(hwnd, picture->image.get(), POINT{-part.left, -part.top}, at);
  }
  cairo_surface_flush(picture->image.get());
  auto still = windows.find(hwnd);
  if (still == windows.end() || still->second.window != window || still->second.picture != picture) return false;
  for (const RECT& r : exposedToo || fresh ? std::vector<RECT>{part} : painted) Put(window, *picture, r);
  if (still->second.iconDue) {
    still->second.iconDue = false;
    XFlush(display);
    if (const TopLevelHints* given = natives->HintsOf(hwnd)) SetWindowIcon(display, window, given->iconName);
  }
  return true;
}

}  // namespace qm::platform
