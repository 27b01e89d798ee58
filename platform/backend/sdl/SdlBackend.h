// The on-screen backend on SDL: every shown top-level window of the run time is a real window, with real input and
// time. Programs that embed the library in an SDL program of their own use it; qmcal uses the X server directly.
#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/backend/desktop/DesktopBackend.h"
#include "platform/core/Types.h"

namespace qm::platform {

class SdlBackend final : public DesktopBackend {
 public:
  // Opens the display and installs itself as the backend, with the display's screen metrics and the
  // machine's real-time clock. Throws qm::Error (NoDisplayError) with the reason when there is no display.
  explicit SdlBackend(DesktopOptions options = {});
  // Destroys every window of the run time, closes the display and restores the defaults.
  ~SdlBackend() override;
  SdlBackend(const SdlBackend&) = delete;
  SdlBackend& operator=(const SdlBackend&) = delete;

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
