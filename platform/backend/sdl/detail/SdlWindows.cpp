// SDL as the driver of the native windows: SDL windows made, placed, grabbed, focused and presented.
#include <algorithm>

#include "platform/backend/desktop/KeptImage.h"
#include "platform/backend/sdl/detail/SdlImpl.h"
#include "platform/core/Error.h"
#include "platform/core/Messages.h"
#include "platform/core/Window.h"
#include "platform/draw/CairoPtr.h"

namespace qm::platform {

// The window starts hidden and its entry without an image. A failed creation throws before the
// entry is stored, so no handle maps to a null window from here.
void SdlDriver::Create(HWND hwnd, const RECT& r, bool popup) {
  uint32_t flags = SDL_WINDOW_HIDDEN;
  if (popup) flags |= SDL_WINDOW_BORDERLESS | SDL_WINDOW_POPUP_MENU;
  if (GetWindowLongA(hwnd, GWL_EXSTYLE) & WS_EX_TOPMOST) flags |= SDL_WINDOW_ALWAYS_ON_TOP;
  SDL_Window* window = SDL_CreateWindow(GetWindowTextA(hwnd).c_str(), r.left, r.top, r.Width(), r.Height(), flags);
  if (!window) throw Error(NoDisplayError, std::string("cannot create a window: ") + SDL_GetError());
  windows[hwnd] = NativeEntry{window, nullptr};
  // The link takes its X connection from the first X11 window it is given; later calls return at
  // once.
  link.Learn(window);
}

// An unknown handle is ignored. On a lost connection the entry still goes, only SDL's own call is
// left out.
void SdlDriver::Destroy(HWND hwnd) {
  auto it = windows.find(hwnd);
  if (it == windows.end()) return;
  // SDL waits for the server's answers to its window requests: on a broken connection, for ever.
  if (it->second.window && !link.lost) SDL_DestroyWindow(it->second.window);
  windows.erase(it);
}

// Position and size are compared apart, so a pure move sends no size request. An unknown handle
// makes `at` throw, but only while the connection holds.
void SdlDriver::Move(HWND hwnd, const RECT& from, const RECT& to) {
  if (link.lost) return;
  SDL_Window* window = windows.at(hwnd).window;
  if (from.left != to.left || from.top != to.top) SDL_SetWindowPosition(window, to.left, to.top);
  if (from.Width() != to.Width() || from.Height() != to.Height()) SDL_SetWindowSize(window, to.Width(), to.Height());
}

void SdlDriver::Show(HWND hwnd, bool popup) {
  if (link.lost) return;
  SDL_Window* window = windows.at(hwnd).window;
  // A pop-up that SDL gives the keyboard hands it back to the window that held it before.
  if (popup) link.ShowWithoutFocus(window);
  else SDL_ShowWindow(window);
}

void SdlDriver::Hide(HWND hwnd) {
  if (!link.lost) SDL_HideWindow(windows.at(hwnd).window);
}

void SdlDriver::Raise(HWND hwnd) { SDL_RaiseWindow(windows.at(hwnd).window); }

bool SdlDriver::Grab(HWND hwnd) { return link.Grab(windows.at(hwnd).window); }

void SdlDriver::Ungrab() { link.Ungrab(); }

bool SdlDriver::HoldsKeyboard(HWND hwnd) const {
  auto it = windows.find(hwnd);
  if (it == windows.end() || !it->second.window) return false;
  // SDL learns of the keyboard's moves only as it reads their events; the server knows now.
  return link.display ? link.HasInputFocus(it->second.window) : SDL_GetKeyboardFocus() == it->second.window;
}

void SdlDriver::Focus(HWND hwnd) { SDL_SetWindowInputFocus(windows.at(hwnd).window); }

void SdlDriver::SetTitle(HWND hwnd, const std::string& utf8) {
  SDL_Window* window = windows.at(hwnd).window;
  SDL_SetWindowTitle(window, utf8.c_str());
  // Writes the name to the X window directly as well; on other window systems this does nothing.
  SetWindowName(window, utf8);
}

void SdlDriver::ApplyHints(HWND hwnd, const TopLevelHints& hints, bool mapped) {
  ApplyTopLevelHints(windows.at(hwnd).window, hints, mapped);
}

// Returns true only when pixels were copied and handed on; an empty list of rectangles gives
// false.
bool SdlDriver::Present(HWND hwnd, int32_t, int32_t, const DirtyArea& area, bool exposedToo) {
  NativeEntry& native = windows.at(hwnd);
  SDL_Window* window = native.window;
  SDL_Surface* surface = SDL_GetWindowSurface(window);
  if (!surface) return false;
  const PaintedArea painted = PaintKeptImage(hwnd, native.image, surface->w, surface->h, area);
  // Looked up afresh: after painting, the entry may be gone or hold another window or image, so
  // `native` is not used past this point.
  auto still = windows.find(hwnd);
  cairo_surface_t* image = still != windows.end() ? still->second.image.get() : nullptr;
  // The surface is fetched again because SDL invalidates it when the window changes size.
  if (!image || image != painted.image || still->second.window != window || !(surface = SDL_GetWindowSurface(window)))
    return false;
  // SDL's window surface holds what the window system shows; only what changed is copied to it and on.
  std::vector<SDL_Rect> copied;
  // Otherwise edges become extents: left 10, top 20, right 50, bottom 60 is copied as x 10, y 20,
  // 40 wide, 40 high.
  if (exposedToo || painted.fresh) copied.push_back(SDL_Rect{0, 0, surface->w, surface->h});
  else
    for (const RECT& r : painted.rects) copied.push_back(SDL_Rect{r.left, r.top, r.Width(), r.Height()});
  // This wraps cairo's pixels without copying them, so the image must outlive `from`.
  SDL_Surface* from = copied.empty() ? nullptr
                                     : SDL_CreateRGBSurfaceWithFormatFrom(cairo_image_surface_get_data(image),
                                                                          cairo_image_surface_get_width(image),
                                                                          cairo_image_surface_get_height(image), 32,
                                                                          cairo_image_surface_get_stride(image),
                                                                          SDL_PIXELFORMAT_RGB888);
  if (!from) return false;
  for (const SDL_Rect& r : copied) {
    // SDL writes the clipped rectangle back into the target, so the blit gets copies and `copied`
    // stays intact for the update below.
    SDL_Rect source = r, target = r;
    SDL_BlitSurface(from, &source, surface, &target);
  }
  // Frees only the wrapper; the pixels stay cairo's.
  SDL_FreeSurface(from);
  SDL_UpdateWindowSurfaceRects(window, copied.data(), static_cast<int>(copied.size()));
  return true;
}

}  // namespace qm::platform
