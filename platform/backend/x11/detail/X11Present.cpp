// Presenting a window on the X server: what changed of its part on the screen painted into the picture it keeps
// (memory the server shares with us where it can) and only that put into the window.
#include <sys/ipc.h>
#include <sys/shm.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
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

// White under `r` (within the image), where the windows paint: a window that paints nothing shows white.
void FillWhite(cairo_surface_t* image, const RECT& r) {
  cairo_surface_flush(image);
  unsigned char* data = cairo_image_surface_get_data(image);
  const int stride = cairo_image_surface_get_stride(image);
  for (int32_t y = r.top; y < r.bottom; ++y)
    std::fill_n(reinterpret_cast<uint32_t*>(data + static_cast<ptrdiff_t>(y) * stride) + r.left, r.Width(), 0xFFFFFFu);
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
    // No completion event: the request's number tells when the server has read the pixels (AwaitPutRead).
    picture.lastPut = NextRequest(display);
    XShmPutImage(display, window, gc, &ximage, fromX, fromY, r.left, r.top, w, h, False);
  } else {
    XPutImage(display, window, gc, &ximage, fromX, fromY, r.left, r.top, w, h);
  }
}

void X11Driver::AwaitPutRead(X11Picture& picture) {
  // The server handles one request at a time and makes no event of ours while it copies from the segment: any
  // event that tells of the put's request or a later one came after the copy. A key's event does, as a rule;
  // else what has arrived is read, and only then the server asked.
  auto read = [&] { return picture.lastPut == 0 || LastKnownRequestProcessed(display) >= picture.lastPut; };
  if (read()) return;
  XEventsQueued(display, QueuedAfterReading);
  if (!read()) XSync(display, False);
  picture.lastPut = 0;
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
  if (picture->shared) AwaitPutRead(*picture);
  std::vector<RECT> painted;
  for (const RECT& r : fresh ? std::vector<RECT>{part} : area.Within(width, height))
    if (const RECT on = Intersect(r, part); !IsEmpty(on)) painted.push_back(on);
  for (const RECT& r : painted) {
    const RECT at = Offset(r, -part.left, -part.top);
    FillWhite(picture->image.get(), at);
    PaintWindowTree(hwnd, picture->image.get(), POINT{-part.left, -part.top}, at);
  }
  cairo_surface_flush(picture->image.get());
  auto still = windows.find(hwnd);
  if (still == windows.end() || still->second.window != window || still->second.picture != picture) return false;
  const bool whole = exposedToo || fresh;
  if (whole) picture->wholePut = NextRequest(display);
  for (const RECT& r : whole ? std::vector<RECT>{part} : painted) Put(window, *picture, r);
  // On its way at once, before the loop looks for more events.
  XFlush(display);
  if (still->second.iconDue) {
    still->second.iconDue = false;
    if (const TopLevelHints* given = natives->HintsOf(hwnd)) SetWindowIcon(display, window, given->iconName);
  }
  return true;
}

}  // namespace qm::platform
