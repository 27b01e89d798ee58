// What an on-screen backend offers the program around it: a loop of its own, the native windows it shows and their
// pixels. Both on-screen backends (directly on the X server, and on SDL) fulfil it.
#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/backend/desktop/NativeWindows.h"
#include "platform/core/Backend.h"
#include "platform/core/Screen.h"
#include "platform/core/Types.h"

namespace qm::platform {

struct DesktopOptions {
  // Dots per inch of the run time's screen; 0 takes the desktop's density (Xft.dpi, then GDK_SCALE or
  // QT_SCALE_FACTOR, then the display's own, snapped to 96, 120, 144, ...).
  int32_t dpi = 0;
  // The window system's input methods and compose sequences for typed text. A program whose controls take no
  // text turns them off for a faster start: plain keys still type their characters, dead keys and input
  // method editors no longer compose any.
  bool textInputMethods = true;
};

// The error number of a display that cannot be opened.
constexpr int32_t NoDisplayError = 57;

// What the window system shows for a top-level window of the run time, when it has a shown native window.
struct NativeView {
  uint32_t id = 0;          // the native window's id
  RECT rect;                // its place on the screen, pixels
  bool borderless = false;  // a pop-up without the window manager's frame
  std::string title;
};

// A window system as an on-screen backend drives it: its native windows, and its events for the loop.
class NativeWindows;

class DesktopDriver : public NativeDriver {
 public:
  // Opens the connection to the window system; throws qm::Error (NoDisplayError) with the reason when there is no
  // display to open.
  virtual void Open(const DesktopOptions& options) = 0;
  // The screen's size and density, the density option applied (ChooseDpi).
  virtual ScreenMetrics Metrics(int32_t dpiOption) const = 0;
  // The desktop's theme as its settings manager publishes it (Net/ThemeName), "" without one.
  virtual std::string ThemeName() const { return {}; }
  // Destroys the native windows left and closes the connection.
  virtual void Close() = 0;
  // Delivers one waiting event as the run time's input or messages; false when none waits.
  virtual bool DeliverOne() = 0;
  // Blocks until input comes, a request to end arrives or `timeoutMs` passes (-1: no limit).
  virtual void Wait(int64_t timeoutMs) = 0;
  // The window system or a signal asked the program to quit.
  virtual bool QuitRequested() const = 0;
  // The connection to the window system broke (it then asks to quit as well).
  virtual bool ConnectionLost() const { return false; }
  virtual std::optional<NativeView> View(HWND topLevel) const = 0;
  virtual std::optional<uint32_t> Pixel(HWND topLevel, int32_t x, int32_t y) const = 0;
  // The accessibility bus the window system publishes (Backend::PublishedAccessibilityBus).
  virtual std::optional<std::string> PublishedAccessibilityBus() { return std::nullopt; }
  // The integer setting `name` the desktop's settings manager publishes (XSETTINGS), if it publishes it.
  virtual std::optional<int32_t> DesktopSettingInteger(const std::string& name) {
    (void)name;
    return std::nullopt;
  }

  // The owner of the native windows, which drives this one; set by the backend that holds both.
  NativeWindows* natives = nullptr;
};

// The loop and the native windows of an on-screen backend over its driver. The on-screen backends differ only in
// their driver: X11Backend.h and SdlBackend.h each open one of these over theirs.
class DesktopBackend final : public Backend {
 public:
  // Opens the driver's window system and installs itself as the run time's backend, with the screen's metrics and
  // the machine's real-time clock. Throws what the driver's Open throws, with nothing installed.
  DesktopBackend(std::unique_ptr<DesktopDriver> driver, const DesktopOptions& options);
  // Destroys every window of the run time, closes the window system and restores the defaults.
  ~DesktopBackend() override;
  DesktopBackend(const DesktopBackend&) = delete;
  DesktopBackend& operator=(const DesktopBackend&) = delete;
  // Runs the event loop (input, timers, posted messages, presenting) until done() is true.
  void RunUntil(const std::function<bool()>& done);
  // One turn of the loop without waiting: delivers what is pending and presents what changed.
  void RunPending();
  // Runs the loop until the form closes; a request to quit closes every modal form in turn, innermost first, as
  // closing its window would.
  void RunModalLoop(HWND form, const std::function<bool()>& isClosed) override;
  // Runs `work` once, on the loop's turn after the first frame of a window went to the window system (at once
  // when one has): for start-up work that no frame needs to wait for, such as joining the accessibility bus.
  void AfterFirstFrame(std::function<void()> work);
  // The window system or a signal asked the program to quit (SIGINT, SIGTERM).
  bool QuitRequested() const override;
  // The connection to the window system broke: the loop closes every form, and the program should end with the
  // status of a lost display.
  bool ConnectionLost() const;
  // The number of presents of a top-level window so far, each copying what changed (for tests and diagnostics).
  int64_t Presents() const;

  using NativeView = platform::NativeView;
  std::optional<NativeView> NativeWindow(HWND topLevel) const;
  // A presented pixel of a shown native window as 0x00BBGGRR, or nothing outside it.
  std::optional<uint32_t> NativePixel(HWND topLevel, int32_t x, int32_t y) const;

  // Backend: what the run time tells of its windows goes to the owner of the native windows.
  void TopLevelChanged(HWND hwnd) final;
  void TopLevelDestroyed(HWND hwnd) final;
  void Invalidated(HWND topLevel) final;
  void WindowInvalidated(HWND topLevel, HWND hwnd) final;
  void AreaInvalidated(HWND topLevel, HWND hwnd, const RECT& area) final;
  void CaptureChanged(HWND hwnd) final;
  void SetTopLevelHints(HWND hwnd, const TopLevelHints& hints) final;
  bool QueryCursorPos(POINT* screen) final;
  std::optional<std::string> PublishedAccessibilityBus() final { return driver_->PublishedAccessibilityBus(); }
  // An integer of the desktop's settings ("Gtk/AlternativeButtonOrder"); nothing where none is published.
  std::optional<int32_t> DesktopSettingInteger(const std::string& name) { return driver_->DesktopSettingInteger(name); }

 private:
  // Delivers every event waiting, until done() holds; true when there was any.
  bool DeliverEvents(const std::function<bool()>& done);
  // Waits for input, a request to end or the next due message of the run time, whichever comes first.
  void WaitForWork();
  // Runs what waits for the first frame once a present has happened.
  void RunAfterFirstFrame();
  // Brings the native windows in line with the run time's top-level windows and presents what changed.
  void SyncNatives();
  std::vector<std::function<void()>> afterFirstFrame_;
  std::unique_ptr<DesktopDriver> driver_;
  std::unique_ptr<NativeWindows> natives_;
};

}  // namespace qm::platform
