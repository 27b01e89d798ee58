// What an on-screen backend offers the program around it: a loop of its own, the native windows it shows and their
// pixels. Both on-screen backends (directly on the X server, and on SDL) fulfil it.
#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Backend.h"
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

class DesktopBackend : public Backend {
 public:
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
  virtual bool QuitRequested() const = 0;
  // The number of presents of a top-level window so far, each copying what changed (for tests and diagnostics).
  virtual int64_t Presents() const = 0;

  // What the window system shows for a top-level window of the run time, when it has a shown native window.
  struct NativeView {
    uint32_t id = 0;          // the native window's id
    RECT rect;                // its place on the screen, pixels
    bool borderless = false;  // a pop-up without the window manager's frame
    std::string title;
  };
  virtual std::optional<NativeView> NativeWindow(HWND topLevel) const = 0;
  // A presented pixel of a shown native window as 0x00BBGGRR, or nothing outside it.
  virtual std::optional<uint32_t> NativePixel(HWND topLevel, int32_t x, int32_t y) const = 0;

 protected:
  // The steps of a turn of the loop, each backend's own.
  // Brings the native windows in line with the run time's top-level windows and presents what changed.
  virtual void SyncNatives() = 0;
  // Delivers every event waiting, until done() holds; true when there was any.
  virtual bool DeliverEvents(const std::function<bool()>& done) = 0;
  // Waits for input, a request to end or the next due message of the run time, whichever comes first.
  virtual void WaitForWork() = 0;

 private:
  // Runs what waits for the first frame once a present has happened.
  void RunAfterFirstFrame();
  std::vector<std::function<void()>> afterFirstFrame_;
};

}  // namespace qm::platform
