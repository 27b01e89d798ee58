// Native windows for the run time's top-level windows: created when shown, placed, stacked, and presented.
#include <algorithm>

#include "platform/backend/desktop/KeptImage.h"
#include "platform/backend/sdl/detail/SdlImpl.h"
#include "platform/core/Error.h"
#include "platform/core/Messages.h"
#include "platform/core/Window.h"
#include "platform/draw/CairoPtr.h"

namespace qm::platform {

namespace {

// The window starts hidden, so its names and hints can be set before it first shows. A refusal by
// SDL throws, so the result is never null.
SDL_Window* CreateNative(HWND hwnd, const RECT& r, bool popup) {
  uint32_t flags = SDL_WINDOW_HIDDEN;
  if (popup) flags |= SDL_WINDOW_BORDERLESS | SDL_WINDOW_POPUP_MENU;
  if (GetWindowLongA(hwnd, GWL_EXSTYLE) & WS_EX_TOPMOST) flags |= SDL_WINDOW_ALWAYS_ON_TOP;
  SDL_Window* window = SDL_CreateWindow(GetWindowTextA(hwnd).c_str(), r.left, r.top, r.Width(), r.Height(), flags);
  if (!window) throw Error(NoDisplayError, std::string("cannot create a window: ") + SDL_GetError());
  return window;
}

}  // namespace

// Only sets a flag, which RestoreKeyboardFocus consumes later in Sync. It must run before the
// window is hidden or destroyed, while the window can still be matched with the keyboard's holder.
void SdlBackend::Impl::NoteKeyboardLeaving(const NativeEntry& native) {
  // SDL learns of the keyboard's moves only as it reads their events; the server knows now.
  if (native.window && (SDL_GetKeyboardFocus() == native.window || link.HasInputFocus(native.window))) refocus = true;
}

void SdlBackend::Impl::RestoreKeyboardFocus() {
  if (!refocus) return;
  refocus = false;
  SDL_Window* holder = SDL_GetKeyboardFocus();
  // A shown window that already has the keyboard keeps it. On X the server is asked, since SDL's
  // own view may lag behind.
  for (const auto& [hwnd, native] : windows)
    if (native.shown && (link.display ? link.HasInputFocus(native.window) : native.window == holder)) return;
  HWND focus = GetFocus();
  auto it = windows.find(focus ? GetTopLevel(focus) : 0);
  if (it != windows.end() && it->second.shown) SDL_SetWindowInputFocus(it->second.window);
}

void SdlBackend::Impl::DestroyNative(HWND hwnd) {
  auto it = windows.find(hwnd);
  if (it == windows.end()) return;
  // Both notes need the window still alive and its entry still in the map, so they come before the
  // destruction.
  NoteKeyboardLeaving(it->second);
  NoteGrabLeaving(hwnd);
  if (it->second.window) SDL_DestroyWindow(it->second.window);
  windows.erase(it);
  stacking.erase(std::remove(stacking.begin(), stacking.end(), hwnd), stacking.end());
}

// Brings one native window in line with its run-time window: destroyed when that is gone, hidden
// but kept when it should not show, otherwise created, moved and shown as needed.
void SdlBackend::Impl::SyncWindow(HWND hwnd) {
  RECT r;
  if (!GetWindowRect(hwnd, &r)) {
    DestroyNative(hwnd);
    return;
  }
  auto it = windows.find(hwnd);
  if (!WantsNativeWindow(hwnd, r)) {
    if (it != windows.end() && it->second.shown) {
      NoteKeyboardLeaving(it->second);
      NoteGrabLeaving(hwnd);
      SDL_HideWindow(it->second.window);
      it->second.shown = false;
    }
    return;
  }
  bool popup = IsPopupWindow(hwnd);
  // SDL takes the pop-up flags only at creation, so a window that changes kind is made anew.
  if (it != windows.end() && it->second.popup != popup) {
    DestroyNative(hwnd);
    it = windows.end();
  }
  if (it == windows.end()) {
    // The entry records the rectangle just used, so the move and resize checks below find no
    // difference for a new window.
    NativeEntry created{CreateNative(hwnd, r, popup), popup, r, GetWindowTextA(hwnd), false, nullptr};
    SDL_Window* window = created.window;
    it = windows.emplace(hwnd, std::move(created)).first;
    link.Learn(window);
    SetWindowName(window, it->second.title);
    auto given = hints.find(hwnd);
    if (given != hints.end()) ApplyTopLevelHints(window, given->second, false);
  }
  NativeEntry& native = it->second;
  // Place and size are compared separately: going from (10, 10)-(110, 60) to (30, 10)-(130, 60)
  // only moves the window, as the width stays 100.
  if (native.rect.left != r.left || native.rect.top != r.top) SDL_SetWindowPosition(native.window, r.left, r.top);
  if (native.rect.Width() != r.Width() || native.rect.Height() != r.Height())
    SDL_SetWindowSize(native.window, r.Width(), r.Height());
  native.rect = r;
  if (!native.shown) {
    if (native.popup) link.ShowWithoutFocus(native.window);
    else SDL_ShowWindow(native.window);
    native.shown = true;
  }
  dirty[hwnd].AddAll();
}

void SdlBackend::Impl::NoteGrabLeaving(HWND hwnd) {
  // The server ends a grab whose window stops being viewable; the next sync grabs again on another window.
  if (hwnd != grabHolder) return;
  // Clearing both gets SyncGrab past its early return, so it looks for a new holder.
  grabHolder = 0;
  link.grabbed = false;
}

bool SdlBackend::Impl::Shows(HWND hwnd) const {
  auto it = windows.find(hwnd);
  return it != windows.end() && it->second.shown;
}

void SdlBackend::Impl::SyncGrab() {
  HWND capture = GetCapture();
  if (!capture) {
    link.Ungrab();
    grabHolder = 0;
    return;
  }
  if (link.grabbed && grabHolder) return;
  const HWND holder = GrabHolderFor(capture, stacking, [this](HWND h) { return Shows(h); });
  // A failed grab leaves the holder unset, so the next sync tries again.
  if (holder && link.Grab(windows[holder].window)) grabHolder = holder;
}

void SdlBackend::Impl::Restack() {
  const Restacking order = platform::Restack(stacking, [this](HWND h) { return Shows(h); });
  for (HWND h : order.toRaise) SDL_RaiseWindow(windows[h].window);
  stacking = order.shown;
}

void SdlBackend::Impl::Present(HWND hwnd, NativeEntry& native, const DirtyArea& area, bool exposedToo) {
  SDL_Window* window = native.window;
  SDL_Surface* surface = SDL_GetWindowSurface(window);
  if (!surface) return;
  std::string title = GetWindowTextA(hwnd);
  if (title != native.title) {
    SDL_SetWindowTitle(window, title.c_str());
    SetWindowName(window, title);
    native.title = title;
  }
  const PaintedArea painted = PaintKeptImage(hwnd, native.image, surface->w, surface->h, area);
  const bool fresh = painted.fresh;
  // Painting may change the set of windows, so the entry is looked up again and the native
  // reference is not used from here on.
  auto still = windows.find(hwnd);
  cairo_surface_t* image = still != windows.end() ? still->second.image.get() : nullptr;
  if (image && image == painted.image && still->second.window == window &&
      (surface = SDL_GetWindowSurface(window))) {
    // SDL's window surface holds what the window system shows; only what changed is copied to it and on.
    std::vector<SDL_Rect> copied;
    // An exposed window or a fresh image needs the whole surface; otherwise a changed area (10,
    // 20)-(40, 30) is copied as x 10, y 20, width 30, height 10.
    if (exposedToo || fresh) copied.push_back(SDL_Rect{0, 0, surface->w, surface->h});
    else
      for (const RECT& r : painted.rects) copied.push_back(SDL_Rect{r.left, r.top, r.Width(), r.Height()});
    // This surface only wraps the cairo image's pixels, so freeing it later leaves the image
    // intact.
    SDL_Surface* from = copied.empty() ? nullptr
                                       : SDL_CreateRGBSurfaceWithFormatFrom(
                                             cairo_image_surface_get_data(image), cairo_image_surface_get_width(image),
                                             cairo_image_surface_get_height(image), 32,
                                             cairo_image_surface_get_stride(image), SDL_PIXELFORMAT_RGB888);
    if (from) {
      for (const SDL_Rect& r : copied) {
        // SDL writes the clipped rectangle back into the target, so copies keep the list unchanged
        // for the update below.
        SDL_Rect source = r, target = r;
        SDL_BlitSurface(from, &source, surface, &target);
      }
      SDL_FreeSurface(from);
      SDL_UpdateWindowSurfaceRects(window, copied.data(), static_cast<int>(copied.size()));
      ++presents;
    }
  }
}

void SdlBackend::Impl::Sync() {
  for (auto it = windows.begin(); it != windows.end();) {
    // The iterator moves on first, because DestroyNative erases the entry it pointed to.
    HWND hwnd = (it++)->first;
    if (!IsWindow(hwnd) || GetParent(hwnd) != 0) DestroyNative(hwnd);
  }
  std::set<HWND> toPlace;
  // Swapping empties the set first, so changes noted while placing windows wait for the next sync.
  toPlace.swap(changed);
  for (HWND hwnd : toPlace) SyncWindow(hwnd);
  // Stacking, keyboard and grab depend on which windows show, so they follow the placing.
  Restack();
  RestoreKeyboardFocus();
  SyncGrab();
  for (const auto& [hwnd, present] : TakePresents(dirty, exposed)) {
    // Presenting one window may remove another, so each is looked up afresh.
    auto it = windows.find(hwnd);
    if (it != windows.end() && it->second.shown) Present(hwnd, it->second, present.area, present.exposed);
  }
}

}  // namespace qm::platform
