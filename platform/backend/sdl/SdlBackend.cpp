// The on-screen backend's life and its event loop: opening the display, screen metrics, waiting for input.
#include "platform/backend/sdl/SdlBackend.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "platform/backend/sdl/detail/SdlImpl.h"
#include "platform/core/Clock.h"
#include "platform/core/Error.h"
#include "platform/core/Screen.h"
#include "platform/core/Window.h"

namespace qm::platform {

namespace {

// How long the loop rests while nothing happens: timers of the run time are due on the real clock, and
// input is looked for this often.
constexpr int WaitSliceMs = 10;

// The display's density as the nearest of the desktop's usual scale steps (96 at 100 %, 24 more per 25 %),
// never below 96: a display that reports 93 or 101 dots per inch is an ordinary one.
int32_t SnappedDpi(float reported) {
  if (!(reported > 0)) return 96;
  long steps = std::lround((reported - 96.0f) / 24.0f);
  return 96 + 24 * static_cast<int32_t>(steps < 0 ? 0 : steps);
}

ScreenMetrics DisplayMetrics(int32_t dpiOverride) {
  ScreenMetrics metrics;
  SDL_Rect bounds;
  if (SDL_GetDisplayBounds(0, &bounds) == 0 && bounds.w > 0 && bounds.h > 0) {
    metrics.widthPixels = bounds.x + bounds.w;
    metrics.heightPixels = bounds.y + bounds.h;
  }
  float ddpi = 0, hdpi = 0, vdpi = 0;
  if (dpiOverride > 0) metrics.dpi = dpiOverride;
  else if (SDL_GetDisplayDPI(0, &ddpi, &hdpi, &vdpi) == 0) metrics.dpi = SnappedDpi(hdpi > 0 ? hdpi : ddpi);
  else metrics.dpi = 96;
  return metrics;
}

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

SdlBackend::SdlBackend(SdlOptions options) : impl_(std::make_unique<Impl>()) {
  const char* display = std::getenv("DISPLAY");
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  if (!DriverRequested() && !(display && *display) && !(wayland && *wayland))
    throw Error(NoDisplayError, "cannot open the display: neither DISPLAY nor WAYLAND_DISPLAY is set");
  // A software window surface: without this hint SDL re-creates each window for OpenGL on the first
  // SDL_GetWindowSurface, which costs time and memory at start for nothing we use.
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  // The first click on a window that is not yet active still counts as a click.
  SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
  // The run time counts double clicks itself, on its own clock; a held button keeps the pointer's events.
  SDL_SetHint(SDL_HINT_MOUSE_AUTO_CAPTURE, "1");
  // A dialog, not a game: the desktop's compositor stays on for our windows.
  SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
  if (SDL_Init(SDL_INIT_VIDEO) != 0) {
    std::string reason = SDL_GetError();
    throw Error(NoDisplayError, "cannot open the display: " + reason);
  }
  if (!DriverRequested() && IsScreenlessDriver(SDL_GetCurrentVideoDriver())) {
    SDL_Quit();
    throw Error(NoDisplayError, std::string("cannot open the display ") + (display && *display ? display : wayland));
  }
  ResetWindowLayer();
  SetScreen(DisplayMetrics(options.dpi));
  SetClock(&RealClock());
  SetBackend(this);
  SDL_StartTextInput();
}

SdlBackend::~SdlBackend() {
  ResetWindowLayer();
  for (auto& [hwnd, native] : impl_->windows)
    if (native.window) SDL_DestroyWindow(native.window);
  impl_->windows.clear();
  SetBackend(nullptr);
  SetClock(nullptr);
  SetScreen(ScreenMetrics{});
  SDL_Quit();
}

void SdlBackend::RunPending() {
  PumpMessages();
  impl_->Sync();
  SDL_Event event;
  while (SDL_PollEvent(&event)) {
    impl_->Handle(event);
    PumpMessages();
  }
  impl_->CheckFocusLoss();
  impl_->Sync();
}

void SdlBackend::RunUntil(const std::function<bool()>& done) {
  while (true) {
    PumpMessages();
    if (done()) break;
    impl_->Sync();
    SDL_Event event;
    bool any = false;
    while (!done() && SDL_PollEvent(&event)) {
      any = true;
      impl_->Handle(event);
      PumpMessages();
    }
    impl_->CheckFocusLoss();
    if (done()) break;
    // Polled, not waited for: SDL's waiting wakes itself through a second connection to the display, whose
    // messages can reach a window destroyed meanwhile, and the display then ends the program.
    if (!any) SDL_Delay(WaitSliceMs);
  }
  impl_->Sync();
}

void SdlBackend::RunModalLoop(HWND form, const std::function<bool()>& isClosed) {
  RunUntil([&] {
    // A request to quit closes every modal form in turn, innermost first, as closing its window would.
    if (impl_->quit && !isClosed() && IsWindow(form)) SendMessageA(form, WM_CLOSE, 0, 0);
    return isClosed() || !IsWindow(form);
  });
}

bool SdlBackend::QuitRequested() const { return impl_->quit; }
int64_t SdlBackend::Presents() const { return impl_->presents; }

std::optional<SdlBackend::NativeView> SdlBackend::NativeWindow(HWND topLevel) const {
  auto it = impl_->windows.find(topLevel);
  if (it == impl_->windows.end() || !it->second.window || !it->second.shown) return std::nullopt;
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

std::optional<uint32_t> SdlBackend::NativePixel(HWND topLevel, int32_t x, int32_t y) const {
  auto it = impl_->windows.find(topLevel);
  if (it == impl_->windows.end() || !it->second.window || !it->second.shown) return std::nullopt;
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

void SdlBackend::TopLevelChanged(HWND hwnd) {
  impl_->changed.insert(hwnd);
  impl_->dirty.insert(hwnd);
}

void SdlBackend::TopLevelDestroyed(HWND hwnd) {
  impl_->changed.erase(hwnd);
  impl_->dirty.erase(hwnd);
  impl_->DestroyNative(hwnd);
}

void SdlBackend::Invalidated(HWND topLevel) { impl_->dirty.insert(topLevel); }

void SdlBackend::CaptureChanged(HWND hwnd) {
  // While the run time holds the pointer for a window, every move and release reaches it, also outside
  // our windows; SDL can only grab for a window that has the keyboard, which is ours while we are used.
  SDL_CaptureMouse(hwnd ? SDL_TRUE : SDL_FALSE);
}

}  // namespace qm::platform
