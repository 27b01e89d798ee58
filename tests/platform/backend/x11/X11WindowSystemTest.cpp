// What other clients of the X server (a window manager, another program) do to the backend's windows: close them,
// move them, take the keyboard; and the server's stacking of them.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "platform/controls/Form.h"
#include "platform/controls/Timer.h"
#include "platform/core/Messages.h"
#include "platform/core/Window.h"
// Last: it brings Xlib.
#include "tests/platform/backend/x11/OnPrivateServer.h"

namespace qm::platform {
namespace {

using X11WindowSystemTest = test::OnPrivateServer;

// Adds nothing to the default handling, so the popups of the stacking test behave as plain
// windows.
LRESULT PlainProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  return DefWindowProcA(hwnd, msg, wParam, lParam);
}

// Our X windows in the server's stacking order, bottom first.
std::vector<Window> ServerStacking(Display* d, const std::vector<Window>& ours) {
  Window root = 0, parent = 0, *children = nullptr;
  unsigned int count = 0;
  std::vector<Window> order;
  // XQueryTree returns zero on failure. The empty list that goes back then differs from the
  // windows the caller expects, so its comparison fails.
  if (!XQueryTree(d, DefaultRootWindow(d), &root, &parent, &children, &count)) return order;
  // The server lists the root's children from bottom to top, and the filter keeps that order while
  // dropping windows that are not in the given list. Only direct children of the root are looked
  // at, so a window placed inside a frame window would be missing from the result.
  for (unsigned int i = 0; i < count; ++i)
    if (std::find(ours.begin(), ours.end(), children[i]) != ours.end()) order.push_back(children[i]);
  // Xlib allocated the list and leaves the pointer null when there are no children.
  if (children) XFree(children);
  return order;
}

// A window manager's request to close a window: WM_DELETE_WINDOW of WM_PROTOCOLS.
void AskToClose(Display* d, Window window) {
  XEvent event{};
  event.xclient.type = ClientMessage;
  event.xclient.window = window;
  event.xclient.message_type = XInternAtom(d, "WM_PROTOCOLS", False);
  // Format 32 makes Xlib read the payload as the longs in data.l, which is why the atom goes into
  // l[0] as a long.
  event.xclient.format = 32;
  event.xclient.data.l[0] = static_cast<long>(XInternAtom(d, "WM_DELETE_WINDOW", False));
  event.xclient.data.l[1] = CurrentTime;
  // With an empty event mask the server delivers the event to the client that created the window,
  // whatever events that client selected. This is how the request reaches the backend's connection
  // although the test's connection sends it.
  XSendEvent(d, window, False, NoEventMask, &event);
  // Waits until the server has handled the send, so the request is already on its way to the
  // backend when the caller starts to pump.
  XSync(d, False);
}

TEST_F(X11WindowSystemTest, TheWindowManagersCloseClosesAFormUnlessAModalFormKeepsItFromInput) {
  struct Case {
    const char* name;
    bool enabled;
    bool closes;
  };
  const Case cases[] = {{"a form open to input", true, true}, {"a form a modal form keeps from input", false, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Form form;
    form.Move(0, 0, 1500, 1500);
    bool unloaded = false;
    form.onUnload = [&] { unloaded = true; };
    form.Show();
    Settle(form.hWnd());
    const Window window = XWindowOf(form.hWnd());
    ASSERT_NE(window, 0u);
    // The disabled state is set directly, so no second form has to run its modal loop here.
    EnableWindow(form.hWnd(), c.enabled);
    AskToClose(server_.get(), window);
    if (c.closes) {
      EXPECT_TRUE(PumpUntil([&] { return unloaded; })) << "the request to close never closed the form";
    } else {
      // The request came after everything asked before it: once the server answered a later question the
      // backend has had it.
      Settle(form.hWnd());
      Settle(form.hWnd());
      EXPECT_FALSE(unloaded);
      EXPECT_TRUE(form.Loaded());
    }
    // The flag is declared after the form and so is destroyed before it. A form still loaded, as
    // in the second case, could otherwise call the handler from its end and write to a variable
    // that is gone.
    form.onUnload = nullptr;
  }
}

TEST_F(X11WindowSystemTest, AWindowTheWindowSystemMovesIsFollowedAndStaysThere) {
  Form form;
  form.Move(1500, 1500, 4500, 3000);  // 100, 100, 300 x 200 pixels
  form.Show();
  Settle(form.hWnd());
  const Window window = XWindowOf(form.hWnd());
  ASSERT_NE(window, 0u);
  // The move is made on the test's own connection, so the run time can learn of it only from what
  // the server reports. The size stays 300 x 200, which gives the right edge 320 + 300 = 620 and
  // the bottom edge 240 + 200 = 440.
  XMoveWindow(server_.get(), window, 320, 240);
  XSync(server_.get(), False);
  EXPECT_TRUE(PumpUntil([&] {
    RECT r;
    return GetWindowRect(form.hWnd(), &r) && r == RECT{320, 240, 620, 440};
  })) << "the run time never followed the move";
  // Gives a backend that answers the move with its own old position the time to do so before the
  // rectangle is read.
  Settle(form.hWnd());
  auto view = backend_->NativeWindow(form.hWnd());
  ASSERT_TRUE(view);
  EXPECT_EQ(view->rect, (RECT{320, 240, 620, 440})) << "the backend does not move it back";
}

TEST_F(X11WindowSystemTest, AnotherProgramTakingTheKeyboardEndsTheCapture) {
  Form form;
  form.Move(0, 0, 1500, 1500);
  form.Show();
  Settle(form.hWnd());
  // The capture is to end because the keyboard leaves, so the form must really hold it first.
  ASSERT_TRUE(PumpUntil([&] { return HoldsKeyboard(XWindowOf(form.hWnd())); })) << "the form never had the keyboard";
  SetCapture(form.hWnd());
  Settle(form.hWnd());
  ASSERT_EQ(GetCapture(), form.hWnd());

  // Another program's window takes the keyboard, as a click on it through a window manager would give it.
  Display* d = server_.get();
  const Window other = XCreateSimpleWindow(d, DefaultRootWindow(d), 600, 400, 100, 100, 0, 0, 0);
  // The server refuses the input focus to a window that is not viewable, so mapping has to come
  // before XSetInputFocus.
  XMapWindow(d, other);
  XSync(d, False);
  XSetInputFocus(d, other, RevertToParent, CurrentTime);
  XSync(d, False);
  EXPECT_TRUE(PumpUntil([&] { return GetCapture() == 0; })) << "the capture outlived the keyboard's leaving";
  XDestroyWindow(d, other);
  XSync(d, False);
}

TEST_F(X11WindowSystemTest, TheServerStacksTheWindowsInTheRunTimesOrder) {
  RegisterClassA("StackedPopup", &PlainProc);
  Form form;
  form.Move(0, 0, 3000, 3000);
  form.Show();
  // Both popups are created visible after the form is shown, so the expected order from the bottom
  // is form, first, second, the same order as in the list below.
  HWND first = CreateWindowExA(0, "StackedPopup", "", WS_POPUP | WS_VISIBLE, 50, 50, 100, 100, 0);
  HWND second = CreateWindowExA(0, "StackedPopup", "", WS_POPUP | WS_VISIBLE, 80, 80, 100, 100, 0);
  Settle(form.hWnd());
  const std::vector<Window> ours = {XWindowOf(form.hWnd()), XWindowOf(first), XWindowOf(second)};
  for (Window w : ours) ASSERT_NE(w, 0u);
  EXPECT_EQ(ServerStacking(server_.get(), ours), ours) << "shown later lies higher";

  BringWindowToTop(form.hWnd());
  Settle(form.hWnd());
  // The form moves from the bottom to the end of the list, and the two popups keep their order
  // relative to each other.
  EXPECT_EQ(ServerStacking(server_.get(), ours), (std::vector<Window>{ours[1], ours[2], ours[0]}))
      << "a window brought to the top is raised on the server";
  // No object owns the popups, unlike the form, so they are ended by hand.
  DestroyWindow(second);
  DestroyWindow(first);
}

TEST_F(X11WindowSystemTest, WhenAModalFormThatHadTheKeyboardClosesTheFormBeneathHasItAgain) {
  Form first, dialog;
  first.Move(0, 0, 3000, 3000);
  dialog.Move(1500, 1500, 3000, 3000);
  first.Show();
  Settle(first.hWnd());
  const Window firstWindow = XWindowOf(first.hWnd());
  ASSERT_TRUE(PumpUntil([&] { return HoldsKeyboard(firstWindow); })) << "the first form never had the keyboard";

  // The dialog closes once the server gave it the keyboard (or after a bound of turns, failing below).
  bool dialogHadKeyboard = false;
  int ticks = 0;
  Timer poll;
  poll.SetInterval(2);
  // ShowModal returns only after the dialog has closed, so the check has to run from inside its
  // loop, on a timer that the dialog's load starts. The tick count grows only while the keyboard
  // is missing, and the 2001st such tick closes the dialog.
  poll.onTimer = [&] {
    dialogHadKeyboard = HoldsKeyboard(XWindowOf(dialog.hWnd()));
    if (dialogHadKeyboard || ++ticks > 2000) dialog.Unload();
  };
  dialog.onLoad = [&] { poll.SetEnabled(true); };
  ShowModal(dialog);
  // Without this the timer would go on ticking during the pumping below, overwriting the flag and
  // unloading the dialog again.
  poll.SetEnabled(false);
  EXPECT_TRUE(dialogHadKeyboard) << "a modal form takes the keyboard once shown";
  // This is the run time's own idea of the focus. The server's follows by way of events, so the
  // next check pumps for it.
  EXPECT_EQ(GetFocus(), first.hWnd());
  EXPECT_TRUE(PumpUntil([&] { return HoldsKeyboard(firstWindow); })) << "the keyboard went nowhere of ours";
}

TEST_F(X11WindowSystemTest, AFormWhoseWindowAnotherClientDestroysIsAskedToClose) {
  Form form;
  form.Move(0, 0, 1500, 1500);
  bool unloaded = false;
  form.onUnload = [&] { unloaded = true; };
  form.Show();
  Settle(form.hWnd());
  const Window window = XWindowOf(form.hWnd());
  ASSERT_NE(window, 0u);
  XDestroyWindow(server_.get(), window);
  XSync(server_.get(), False);
  EXPECT_TRUE(PumpUntil([&] { return unloaded; })) << "the form lived on without its window";
  // Losing one window must not be taken for losing the whole connection.
  EXPECT_FALSE(backend_->ConnectionLost());
  form.onUnload = nullptr;
}

TEST_F(X11WindowSystemTest, AConnectionAnotherClientKillsAsksToQuitAndEverythingAfterGoesQuietly) {
  Form form;
  form.Move(0, 0, 1500, 1500);
  form.Show();
  Settle(form.hWnd());
  const Window window = XWindowOf(form.hWnd());
  ASSERT_NE(window, 0u);
  // What xkill does: the server closes the connection of the window's client.
  XKillClient(server_.get(), window);
  // The test's connection is a different client from the one killed, so it can still be used here.
  XSync(server_.get(), False);
  EXPECT_TRUE(PumpUntil([&] { return backend_->ConnectionLost(); })) << "the broken connection went unnoticed";
  EXPECT_TRUE(backend_->QuitRequested());
  // The loop, the form's end and the backend's own end still run, without the server.
  form.Move(0, 0, 3000, 1500);
  InvalidateRect(form.hWnd());
  backend_->RunPending();
  ShowWindow(form.hWnd(), SW_HIDE);
  backend_->RunPending();
  // The backend ends before the form, whose destructor then runs at the end of the scope with no
  // backend left.
  backend_.reset();
}

TEST_F(X11WindowSystemTest, AWindowsNamesAreValidUtf8WhateverTheTitleHolds) {
  Form form;
  form.Move(0, 0, 1500, 1500);
  // The byte FF never occurs in UTF-8, and C3 opens a two-byte sequence that the following space
  // does not continue. Each is expected to become U+FFFD, the bytes EF BF BD, with the text around
  // it unchanged.
  SetWindowTextA(form.hWnd(), std::string("Pick \xFF a \xC3 date"));
  form.Show();
  Settle(form.hWnd());
  const Window window = XWindowOf(form.hWnd());
  ASSERT_NE(window, 0u);
  EXPECT_EQ(test::NetWmNameOf(server_.get(), window), "Pick \xEF\xBF\xBD a \xEF\xBF\xBD date");
}

}  // namespace
}  // namespace qm::platform
