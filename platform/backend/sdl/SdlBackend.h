// The on-screen backend: every shown top-level window of the run time is a real window, with real input and time.
#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/core/Backend.h"
#include "platform/core/Types.h"

namespace qm::platform {

struct SdlOptions {
  // Dots per inch of the run time's screen; 0 takes the display's density (snapped to 96, 120, 144, ...).
  int32_t dpi = 0;
  // The window system's input methods and compose sequences for typed text. A program whose controls take no
  // text turns them off for a faster start: plain keys still type their characters, dead keys and input
  // method editors no longer compose any.
  bool textInputMethods = true;
};

// The error number of a display that cannot be opened.
constexpr int32_t NoDisplayError = 57;

class SdlBackend final : public Backend {
 public:
  // Opens the display and installs itself as the backend, with the display's screen metrics and the
  // machine's real-time clock. Throws qm::Error (NoDisplayError) with the reason when there is no display.
  explicit SdlBackend(SdlOptions options = {});
  // Destroys every window of the run time, closes the display and restores the defaults.
  ~SdlBackend() override;
  SdlBackend(const SdlBackend&) = delete;
  SdlBackend& operator=(const SdlBackend&) = delete;

  // Runs the event loop (input, timers, posted messages, presenting) until done() is true.
  void RunUntil(const std::function<bool()>& done);
  // One turn of the loop without waiting: delivers what is pending and presents what changed.
  void RunPending();
  // The window system asked the program to quit (the last window closed, an interrupt).
  bool QuitRequested() const;
  // The number of presents of a top-level window so far, each copying what changed (for tests and diagnostics).
  int64_t Presents() const;
  // What the window system shows for a top-level window of the run time, when it has a shown native window.
  struct NativeView {
    uint32_t id = 0;         // the native window's id
    RECT rect;               // its place on the screen, pixels
    bool borderless = false;  // a pop-up without the window manager's frame
    std::string title;
  };
  std::optional<NativeView> NativeWindow(HWND topLevel) const;
  // A presented pixel of a shown native window as 0x00BBGGRR, or nothing outside it.
  std::optional<uint32_t> NativePixel(HWND topLevel, int32_t x, int32_t y) const;

  // Backend.
  void TopLevelChanged(HWND hwnd) override;
  void TopLevelDestroyed(HWND hwnd) override;
  void Invalidated(HWND topLevel) override;
  void WindowInvalidated(HWND topLevel, HWND hwnd) override;
  void CaptureChanged(HWND hwnd) override;
  void SetTopLevelHints(HWND hwnd, const TopLevelHints& hints) override;
  bool QueryCursorPos(POINT* screen) override;
  void RunModalLoop(HWND form, const std::function<bool()>& isClosed) override;

  struct Impl;

 private:
  std::unique_ptr<Impl> impl_;
};

}  // namespace qm::platform
