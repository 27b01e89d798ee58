// The fixture of the backend's tests: the program's private X server, a connection of the test's own to it, and
// the backend on it.
#pragma once
#include <gtest/gtest.h>
#include <unistd.h>

#include <functional>
#include <memory>
#include <string>

#include "platform/backend/x11/X11Backend.h"
#include "tests/platform/backend/x11/ProgramXServer.h"
// Last: it brings Xlib.
#include "tests/platform/backend/x11/ServerView.h"

namespace qm::test {

class OnPrivateServer : public ::testing::Test {
 protected:
  void SetUp() override {
    const std::string problem = StartProgramXServer();
    ASSERT_EQ(problem, "");
    server_ = OpenTestDisplay();
    ASSERT_TRUE(server_) << "no connection to the test's X server";
    backend_ = platform::OpenX11Backend(platform::DesktopOptions{96});
  }
  void TearDown() override { backend_.reset(); }

  // One turn of the loop, a round trip on the backend's own connection while the window shows (after which the
  // server did what the backend asked, and every event it sent the backend so far is queued), and a turn that
  // delivers them: the server and the run time agree afterwards on a shown window.
  void Settle(platform::HWND hwnd) {
    backend_->RunPending();
    backend_->NativeWindow(hwnd);
    backend_->RunPending();
    // A question the server answers on the backend's connection: every request the backend sent before it is
    // done when the test's own connection looks (a destroyed window has no view to ask about). It is not asked
    // while the pointer is grabbed or a button is down: ServerSees waits for those.
    platform::POINT pointer;
    backend_->QueryCursorPos(&pointer);
  }
  // Turns of the backend's loop until `done` holds; false when it never did (a bound, not a measure of time).
  bool PumpUntil(const std::function<bool()>& done) {
    for (int turn = 0; turn < 5000; ++turn) {
      backend_->RunPending();
      if (done()) return true;
      usleep(1000);
    }
    return false;
  }
  // Whether the server comes to hold `condition` while the backend runs. What the backend asked of the server
  // reaches it on a connection of its own, so a window hidden or destroyed a moment ago may still show on ours.
  bool ServerSees(const std::function<bool()>& condition) { return PumpUntil(condition); }
  // The X window of a shown top-level window, 0 without one.
  Window XWindowOf(platform::HWND hwnd) const {
    auto view = backend_->NativeWindow(hwnd);
    return view ? static_cast<Window>(view->id) : 0;
  }
  // Whether the server gives the keyboard to this window.
  bool HoldsKeyboard(Window window) const {
    Window focus = 0;
    int revert = 0;
    XGetInputFocus(server_.get(), &focus, &revert);
    return window != 0 && focus == window;
  }

  DisplayPtr server_;
  std::unique_ptr<platform::DesktopBackend> backend_;
};

}  // namespace qm::test
