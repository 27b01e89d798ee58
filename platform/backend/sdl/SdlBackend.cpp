// The on-screen backend's life and its event loop: opening the display, screen metrics, waiting for input.
#include "platform/backend/sdl/SdlBackend.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "platform/backend/desktop/ScopedEnvironment.h"
#include "platform/backend/desktop/Density.h"
#include "platform/backend/sdl/detail/SdlImpl.h"
#include "platform/core/Error.h"
#include "platform/core/LoopSources.h"
#include "platform/core/Screen.h"
#include "platform/core/Window.h"

namespace qm::platform {

namespace {

// SDL falls back to its drivers without a screen when no window system answers; the windows would then
// show nowhere and wait for input that never comes. Only a program that asks for such a driver by name
// (SDL_VIDEODRIVER) gets one.
bool IsScreenlessDriver(const char* driver) {
  return driver && (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0);
}

bool DriverRequested() {
  const char* requested = std::getenv("SDL_VIDEODRIVER");
  return requested && *requested;
}

}  // namespace

std::unique_ptr<DesktopBackend> OpenSdlBackend(const DesktopOptions& options) {
  return std::make_unique<DesktopBackend>(std::make_unique<SdlDriver>(), options);
}

void SdlDriver::Open(const DesktopOptions& options) {
  const char* display = std::getenv("DISPLAY");
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  if (!DriverRequested() && !(display && *display) && !(wayland && *wayland))
    throw Error(NoDisplayError, "cannot open the display: neither DISPLAY nor WAYLAND_DISPLAY is set");
  // A software window surface: without this hint SDL re-creates each window for OpenGL on the first
  // SDL_GetWindowSurface, which costs time and memory at start for nothing we use.
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  // The first click on a window that is not yet active still counts as a click.
  SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
  // The run time counts double clicks itself, on its own clock. The backend grabs the pointer itself while the
  // run time's capture is held; SDL's own grab for a held button would end that grab at the release.
  SDL_SetHint(SDL_HINT_MOUSE_AUTO_CAPTURE, "0");
  // A dialog keeps the screen saver as the desktop set it; SDL would otherwise hold it off while we run.
  SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
  // A dialog, not a game: the desktop's compositor stays on for our windows.
  SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
  int initialised = 0;
  {
    // SDL 2.26 has no hint for these; its set-up reads them from the environment, given back right after.
    ScopedEnvironment setUp;
    if (!options.textInputMethods) {
      // Xlib's input method reads the locale's compose table (thousands of sequences) as SDL opens it, twice;
      // an empty table leaves plain keys typing as before.
      setUp.Set("XCOMPOSEFILE", "/dev/null");
      // SDL joins the session bus at start for input methods and the screen saver's inhibition, neither used
      // then (the screen saver is left to the desktop); without a bus it would try to launch one. An address
      // of no transport fails at once, and SDL does not ask again. The program's own bus connections read
      // the environment after this and are not touched.
      setUp.Set("DBUS_SESSION_BUS_ADDRESS", "disabled:");
    }
    initialised = SDL_Init(SDL_INIT_VIDEO);
  }
  if (initialised != 0) {
    std::string reason = SDL_GetError();
    throw Error(NoDisplayError, "cannot open the display: " + reason);
  }
  if (!DriverRequested() && IsScreenlessDriver(SDL_GetCurrentVideoDriver())) {
    SDL_Quit();
    throw Error(NoDisplayError, std::string("cannot open the display ") + (display && *display ? display : wayland));
  }
  SDL_StartTextInput();
}

std::string SdlDriver::ThemeName() const { return DesktopThemeName(); }

ScreenMetrics SdlDriver::Metrics(int32_t dpiOption) const {
  ScreenMetrics metrics;
  SDL_Rect bounds;
  if (SDL_GetDisplayBounds(0, &bounds) == 0 && bounds.w > 0 && bounds.h > 0) {
    metrics.widthPixels = bounds.x + bounds.w;
    metrics.heightPixels = bounds.y + bounds.h;
  }
  float ddpi = 0, hdpi = 0, vdpi = 0;
  const float reported = SDL_GetDisplayDPI(0, &ddpi, &hdpi, &vdpi) == 0 ? (hdpi > 0 ? hdpi : ddpi) : 0.0f;
  metrics.dpi = ChooseDpi(dpiOption, ResourceDpi(), reported);
  return metrics;
}

RECT SdlDriver::WorkArea(const RECT& place) const {
  const SDL_Point corner{place.left, place.top};
  const int index = std::max(0, SDL_GetPointDisplayIndex(&corner));
  SDL_Rect area{0, 0, 0, 0};
  if (SDL_GetDisplayUsableBounds(index, &area) != 0) SDL_GetDisplayBounds(index, &area);
  return RECT{area.x, area.y, area.x + area.w, area.y + area.h};
}

void SdlDriver::Close() {
  for (auto& [hwnd, native] : windows)
    if (native.window && !link.lost) SDL_DestroyWindow(native.window);
  windows.clear();
  SDL_SetEventFilter(nullptr, nullptr);
  // SDL's shutdown waits for the server's answers, which a broken connection never gives: the process ends as it is.
  if (!link.lost) SDL_Quit();
}

bool SdlDriver::DeliverOne() {
  SDL_Event event;
  if (link.lost || !SDL_PollEvent(&event)) return false;
  // SDL reads every event the connection holds before it hands out the first; a grab it dropped meanwhile is
  // taken again before any of them is delivered.
  if (link.GrabLost()) natives->GrabLost();
  Handle(event);
  return true;
}

void SdlDriver::Wait(int64_t timeout) {
  // On X the loop sleeps in the connection itself: no second connection wakes it, so nothing can reach a
  // window destroyed meanwhile. Other drivers wait in SDL.
  const int limit = timeout < 0 ? -1 : static_cast<int>(std::min<int64_t>(timeout, INT32_MAX));
  if (link.display) link.Wait(timeout);
  else if (!LoopSourceFds().empty()) WaitForLoopSources(limit < 0 ? INT32_MAX : limit);
  else SDL_WaitEventTimeout(nullptr, limit);
}

bool SdlDriver::QuitRequested() const { return quit || link.lost; }

std::optional<NativeView> SdlDriver::View(HWND topLevel) const {
  auto it = windows.find(topLevel);
  if (it == windows.end() || !it->second.window) return std::nullopt;
  SDL_Window* window = it->second.window;
  NativeView view;
  view.id = SDL_GetWindowID(window);
  int x = 0, y = 0, w = 0, h = 0;
  SDL_GetWindowPosition(window, &x, &y);
  SDL_GetWindowSize(window, &w, &h);
  view.rect = RECT{x, y, x + w, y + h};
  view.borderless = (SDL_GetWindowFlags(window) & SDL_WINDOW_BORDERLESS) != 0;
  view.title = SDL_GetWindowTitle(window);
  return view;
}

std::optional<uint32_t> SdlDriver::Pixel(HWND topLevel, int32_t x, int32_t y) const {
  auto it = windows.find(topLevel);
  if (it == windows.end() || !it->second.window) return std::nullopt;
  SDL_Surface* surface = SDL_GetWindowSurface(it->second.window);
  if (!surface || x < 0 || y < 0 || x >= surface->w || y >= surface->h) return std::nullopt;
  if (SDL_MUSTLOCK(surface)) SDL_LockSurface(surface);
  const auto* row = static_cast<const uint8_t*>(surface->pixels) + y * surface->pitch;
  uint32_t raw = 0;
  std::memcpy(&raw, row + x * surface->format->BytesPerPixel,
              static_cast<size_t>(std::min<int>(4, surface->format->BytesPerPixel)));
  if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
  uint8_t r = 0, g = 0, b = 0;
  SDL_GetRGB(raw, surface->format, &r, &g, &b);
  return static_cast<uint32_t>(r) | (static_cast<uint32_t>(g) << 8) | (static_cast<uint32_t>(b) << 16);
}

}  // namespace qm::platform
