// The on-screen backend on the X server itself, through Xlib: every shown top-level window of the run time is an
// X window, with the server's input and the machine's real time. It loads no library beyond what the drawing
// already needs, so a program starts in a few milliseconds.
#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

#include "platform/backend/desktop/DesktopBackend.h"
#include "platform/core/Types.h"

namespace qm::platform {

class X11Backend final : public DesktopBackend {
 public:
  // Opens the display named by DISPLAY and installs itself as the backend, with the display's screen metrics and
  // the machine's real-time clock. SIGINT and SIGTERM then ask to quit. Throws qm::Error (NoDisplayError) with
  // the reason when there is no display.
  explicit X11Backend(DesktopOptions options = {});
  // Destroys every window of the run time, closes the display and restores the defaults and the signals.
  ~X11Backend() override;
  X11Backend(const X11Backend&) = delete;
  X11Backend& operator=(const X11Backend&) = delete;

  // DesktopBackend.
  bool QuitRequested() const override;
  int64_t Presents() const override;
  std::optional<NativeView> NativeWindow(HWND topLevel) const override;
  std::optional<uint32_t> NativePixel(HWND topLevel, int32_t x, int32_t y) const override;

  // Backend.
  void TopLevelChanged(HWND hwnd) override;
  void TopLevelDestroyed(HWND hwnd) override;
  void Invalidated(HWND topLevel) override;
  void WindowInvalidated(HWND topLevel, HWND hwnd) override;
  void AreaInvalidated(HWND topLevel, HWND hwnd, const RECT& area) override;
  void CaptureChanged(HWND hwnd) override;
  void SetTopLevelHints(HWND hwnd, const TopLevelHints& hints) override;
  bool QueryCursorPos(POINT* screen) override;

  struct Impl;

 protected:
  void SyncNatives() override;
  bool DeliverEvents(const std::function<bool()>& done) override;
  void WaitForWork() override;

 private:
  std::unique_ptr<Impl> impl_;
};

}  // namespace qm::platform
