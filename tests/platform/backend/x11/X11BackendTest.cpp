// The on-screen backend on a private X server: X windows follow the run time's top-level windows, and what the
// server shows of them is the run time's picture.
#include <gtest/gtest.h>
#include <pthread.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "platform/backend/x11/X11Backend.h"
#include "platform/controls/Form.h"
#include "platform/controls/PushButton.h"
#include "platform/core/Error.h"
#include "platform/core/Screen.h"
#include "platform/core/Window.h"
#include "tests/platform/backend/x11/ProgramXServer.h"
// Last: they bring Xlib.
#include "tests/platform/backend/x11/OnPrivateServer.h"

namespace qm::platform {
namespace {

using test::AttributesOf;
using test::DisplayPtr;
using test::ExpectServerShowsPicture;
using test::ServerHasWindow;

using X11BackendTest = test::OnPrivateServer;

TEST_F(X11BackendTest, AShownFormIsAFramedXWindowAtItsPlaceShowingItsPicture) {
  Form form;
  form.Move(1500, 750, 4500, 3000);  // 100, 50, 300 x 200 pixels at 96 DPI
  SetWindowTextA(form.hWnd(), "Pick a date");
  PushButton ok(form.hWnd(), u"OK");
  ok.Move(150, 150, 1200, 375);
  ok.SetVisible(true);
  backend_->RunPending();
  EXPECT_FALSE(backend_->NativeWindow(form.hWnd())) << "a hidden form has no X window";

  form.Show();
  Settle(form.hWnd());
  auto view = backend_->NativeWindow(form.hWnd());
  ASSERT_TRUE(view);
  const Window window = static_cast<Window>(view->id);
  EXPECT_EQ(view->rect, (RECT{100, 50, 400, 250}));
  EXPECT_FALSE(view->borderless);
  EXPECT_EQ(view->title, "Pick a date");
  // What the server holds: a mapped window a window manager frames, named and typed as a normal window.
  const XWindowAttributes attributes = AttributesOf(server_.get(), window);
  EXPECT_EQ(attributes.map_state, IsViewable);
  EXPECT_FALSE(attributes.override_redirect);
  EXPECT_EQ((RECT{attributes.x, attributes.y, attributes.x + attributes.width, attributes.y + attributes.height}),
            (RECT{100, 50, 400, 250}));
  EXPECT_EQ(test::NetWmNameOf(server_.get(), window), "Pick a date");
  EXPECT_EQ(test::WindowTypeOf(server_.get(), window), "_NET_WM_WINDOW_TYPE_NORMAL");
  EXPECT_EQ(backend_->NativePixel(form.hWnd(), 250, 150), 0xC0C0C0u);  // the form's button face
  EXPECT_FALSE(backend_->NativePixel(form.hWnd(), 300, 0)) << "no pixel outside the window";
  ExpectServerShowsPicture(server_.get(), window, form.hWnd());

  form.Move(3000, 1500, 4500, 3000);
  SetWindowTextA(form.hWnd(), "Another title");
  Settle(form.hWnd());
  view = backend_->NativeWindow(form.hWnd());
  ASSERT_TRUE(view);
  EXPECT_EQ(view->id, window) << "a move keeps the X window";
  EXPECT_EQ(view->rect, (RECT{200, 100, 500, 300}));
  EXPECT_EQ(view->title, "Another title");
  EXPECT_EQ(test::NetWmNameOf(server_.get(), window), "Another title");

  // A new size: the same X window, its size and picture follow.
  form.Move(3000, 1500, 6000, 3750);
  ok.Move(1500, 1500, 1200, 375);
  Settle(form.hWnd());
  view = backend_->NativeWindow(form.hWnd());
  ASSERT_TRUE(view);
  EXPECT_EQ(view->id, window);
  EXPECT_EQ(view->rect, (RECT{200, 100, 600, 350}));
  ExpectServerShowsPicture(server_.get(), window, form.hWnd());

  // Hidden and shown again: the same X window, mapped again with its whole picture.
  ShowWindow(form.hWnd(), SW_HIDE);
  Settle(form.hWnd());
  EXPECT_FALSE(backend_->NativeWindow(form.hWnd()));
  EXPECT_TRUE(ServerSees([&] { return AttributesOf(server_.get(), window).map_state == IsUnmapped; }));
  ShowWindow(form.hWnd(), SW_SHOW);
  Settle(form.hWnd());
  EXPECT_EQ(XWindowOf(form.hWnd()), window);
  EXPECT_EQ(AttributesOf(server_.get(), window).map_state, IsViewable);
  ExpectServerShowsPicture(server_.get(), window, form.hWnd());

  form.Unload();
  Settle(form.hWnd());
  EXPECT_FALSE(backend_->NativeWindow(form.hWnd()));
  EXPECT_TRUE(ServerSees([&] { return AttributesOf(server_.get(), window).map_state != IsViewable; }))
      << "an unloaded form is not shown";
}

LRESULT PlainProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  return DefWindowProcA(hwnd, msg, wParam, lParam);
}

TEST_F(X11BackendTest, PopupsAreOverrideRedirectAndFollowTheirKindAndLife) {
  RegisterClassA("PlainPopup", &PlainProc);
  struct Case {
    const char* name;
    bool form;
    int32_t exStyle;
    bool popup;
  };
  const Case cases[] = {{"a form", true, 0, false},
                        {"a tool window, also when a form", true, WS_EX_TOOLWINDOW, true},
                        {"a window that is not a form", false, 0, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::unique_ptr<Form> form;
    HWND hwnd = 0;
    if (c.form) {
      form = std::make_unique<Form>();
      form->Move(0, 0, 1500, 1500);
      SetWindowLongA(form->hWnd(), GWL_EXSTYLE, c.exStyle);
      form->Show();
      hwnd = form->hWnd();
    } else {
      hwnd = CreateWindowExA(c.exStyle, "PlainPopup", "", WS_POPUP | WS_VISIBLE, 10, 20, 200, 150, 0);
    }
    Settle(hwnd);
    auto view = backend_->NativeWindow(hwnd);
    ASSERT_TRUE(view);
    EXPECT_EQ(view->borderless, c.popup);
    EXPECT_EQ(static_cast<bool>(AttributesOf(server_.get(), static_cast<Window>(view->id)).override_redirect), c.popup);
    EXPECT_EQ(test::WindowTypeOf(server_.get(), static_cast<Window>(view->id)),
              c.popup ? "_NET_WM_WINDOW_TYPE_POPUP_MENU" : "_NET_WM_WINDOW_TYPE_NORMAL");
    if (form) form->Unload();
    else DestroyWindow(hwnd);
    Settle(hwnd);
  }

  // A pop-up placed past the screen's corner (1024 x 768) is moved back onto it whole, and its window with it.
  HWND popup = CreateWindowExA(0, "PlainPopup", "", WS_POPUP | WS_VISIBLE, 900, 700, 200, 150, 0);
  Settle(popup);
  auto view = backend_->NativeWindow(popup);
  ASSERT_TRUE(view);
  EXPECT_EQ(view->rect, (RECT{824, 618, 1024, 768}));
  RECT placed;
  ASSERT_TRUE(GetWindowRect(popup, &placed));
  EXPECT_EQ(placed, view->rect);
  const Window window = static_cast<Window>(view->id);

  // A form that becomes a tool window becomes a pop-up: another X window, the framed one gone.
  Form form;
  form.Move(0, 0, 1500, 1500);
  form.Show();
  Settle(form.hWnd());
  const Window framed = XWindowOf(form.hWnd());
  ASSERT_NE(framed, 0u);
  SetWindowLongA(form.hWnd(), GWL_EXSTYLE, WS_EX_TOOLWINDOW);
  SetWindowPos(form.hWnd(), 0, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER);
  Settle(form.hWnd());
  ASSERT_TRUE(backend_->NativeWindow(form.hWnd()));
  EXPECT_TRUE(backend_->NativeWindow(form.hWnd())->borderless);
  EXPECT_TRUE(ServerSees([&] { return !ServerHasWindow(server_.get(), framed); }));

  // A window made a child of another has no X window of its own; the reverse makes one; destroying it destroys
  // the X window.
  SetParent(popup, form.hWnd());
  Settle(popup);
  EXPECT_FALSE(backend_->NativeWindow(popup));
  EXPECT_TRUE(ServerSees([&] { return !ServerHasWindow(server_.get(), window); }));
  SetParent(popup, 0);
  Settle(popup);
  const Window again = XWindowOf(popup);
  EXPECT_NE(again, 0u);
  ShowWindow(popup, SW_HIDE);
  Settle(popup);
  EXPECT_FALSE(backend_->NativeWindow(popup));
  EXPECT_TRUE(ServerSees([&] { return AttributesOf(server_.get(), again).map_state == IsUnmapped; }))
      << "a hidden pop-up is unmapped";
  DestroyWindow(popup);
  Settle(popup);
  EXPECT_TRUE(ServerSees([&] { return !ServerHasWindow(server_.get(), again); }));
}

TEST_F(X11BackendTest, OnlyInvalidatedWindowsArePresentedAgain) {
  Form form;
  form.Move(0, 0, 1500, 1500);
  form.Show();
  Settle(form.hWnd());
  const int64_t presents = backend_->Presents();
  EXPECT_GE(presents, 1);
  Settle(form.hWnd());
  EXPECT_EQ(backend_->Presents(), presents) << "nothing changed, nothing is presented";
  form.SetBackColor(0x0000FF);
  Settle(form.hWnd());
  EXPECT_EQ(backend_->Presents(), presents + 1);
  EXPECT_EQ(backend_->NativePixel(form.hWnd(), 5, 5), 0x0000FFu);
}

int countedPaints = 0;
LRESULT CountingProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg == WM_PAINT) ++countedPaints;
  return DefWindowProcA(hwnd, msg, wParam, lParam);
}

TEST_F(X11BackendTest, AChangedChildIsPaintedAloneAndTheWindowStillShowsItsWholePicture) {
  Form form;
  form.Move(0, 0, 4500, 3000);
  PushButton ok(form.hWnd(), u"OK");
  ok.Move(150, 150, 1200, 375);
  ok.SetVisible(true);
  RegisterClassA("CountedPaints", &CountingProc);
  HWND away = CreateWindowExA(0, "CountedPaints", "", WS_CHILD | WS_VISIBLE, 200, 100, 50, 50, form.hWnd(), nullptr);
  ASSERT_TRUE(away);
  form.Show();
  Settle(form.hWnd());
  const Window window = XWindowOf(form.hWnd());
  const int paintsBefore = countedPaints;
  EXPECT_GE(paintsBefore, 1);

  ok.SetCaption(u"Done");
  Settle(form.hWnd());
  EXPECT_EQ(countedPaints, paintsBefore) << "a window away from the change is not painted again";
  ExpectServerShowsPicture(server_.get(), window, form.hWnd());

  // Hiding a child changes what lies under it: the whole window is painted, and shows the form beneath.
  ok.SetVisible(false);
  Settle(form.hWnd());
  EXPECT_GT(countedPaints, paintsBefore);
  ExpectServerShowsPicture(server_.get(), window, form.hWnd());
  DestroyWindow(away);
}

// A tall window is painted in parts: a change anywhere in it, across the parts' edges or cut by the window's own
// edge, shows on the server as the run time pictures it.
TEST_F(X11BackendTest, AChangeAnywhereInATallWindowShowsAsPictured) {
  Form form;
  form.Move(0, 0, 6000, 7500);  // 400 x 500 pixels
  form.Show();
  Settle(form.hWnd());
  const Window window = XWindowOf(form.hWnd());
  ASSERT_NE(window, 0u);
  struct Case {
    const char* name;
    RECT place;  // pixels in the form
  };
  const Case cases[] = {{"at the top", {5, 2, 120, 30}},
                        {"across row 160", {30, 120, 200, 200}},
                        {"one row on each side of row 320", {100, 319, 300, 321}},
                        {"cut by the bottom edge", {10, 470, 200, 530}},
                        {"cut by the right edge", {350, 250, 460, 330}},
                        {"the whole height", {200, 0, 260, 500}}};
  std::vector<std::unique_ptr<PushButton>> buttons;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    buttons.push_back(std::make_unique<PushButton>(form.hWnd(), u"Before"));
    PushButton& button = *buttons.back();
    button.Move(c.place.left * 15, c.place.top * 15, c.place.Width() * 15, c.place.Height() * 15);
    button.SetVisible(true);
    Settle(form.hWnd());
    ExpectServerShowsPicture(server_.get(), window, form.hWnd());
    button.SetCaption(u"After a change");
    Settle(form.hWnd());
    ExpectServerShowsPicture(server_.get(), window, form.hWnd());
  }
}

TEST_F(X11BackendTest, WhatAnotherWindowCoveredIsCopiedAgainWithoutAPaint) {
  Form form;
  form.Move(0, 0, 4500, 3000);
  RegisterClassA("CountedPaints", &CountingProc);
  HWND child = CreateWindowExA(0, "CountedPaints", "", WS_CHILD | WS_VISIBLE, 20, 20, 100, 100, form.hWnd(), nullptr);
  ASSERT_TRUE(child);
  form.Show();
  Settle(form.hWnd());
  const Window window = XWindowOf(form.hWnd());
  const int paintsBefore = countedPaints;
  const int64_t presents = backend_->Presents();

  // Another program's window over ours, then gone: the server lost our pixels there and asks for them again.
  Display* other = server_.get();
  XSetWindowAttributes attributes{};
  attributes.override_redirect = True;
  attributes.background_pixel = BlackPixel(other, DefaultScreen(other));
  const Window cover = XCreateWindow(other, DefaultRootWindow(other), 0, 0, 200, 150, 0, CopyFromParent, InputOutput,
                                     CopyFromParent, CWOverrideRedirect | CWBackPixel, &attributes);
  XMapRaised(other, cover);
  XSync(other, False);
  XDestroyWindow(other, cover);
  XSync(other, False);
  Settle(form.hWnd());
  EXPECT_GT(backend_->Presents(), presents) << "the lost pixels are copied again";
  EXPECT_EQ(countedPaints, paintsBefore) << "copied from the kept picture, not painted";
  ExpectServerShowsPicture(server_.get(), window, form.hWnd());
  DestroyWindow(child);
}

TEST_F(X11BackendTest, AModalLoopEndsWhenItsFormUnloads) {
  Form form;
  form.Move(0, 0, 1500, 1500);
  // The form unloads itself from a posted message, as a click on its OK button would.
  form.onLoad = [&] { PostMessageA(form.hWnd(), WM_CLOSE, 0, 0); };
  ShowModal(form);
  EXPECT_FALSE(form.Loaded());
}

// The test's own handler of SIGINT and SIGTERM, there before the backend and after it.
volatile sig_atomic_t ownHandlerCalls = 0;
extern "C" void CountSignal(int) { ownHandlerCalls = ownHandlerCalls + 1; }

void (*HandlerOf(int signal))(int) {
  struct sigaction now {};
  sigaction(signal, nullptr, &now);
  return now.sa_handler;
}

TEST(X11BackendSignals, AnEndRequestAsksToQuitAndEndsAModalLoopAndThePreviousHandlersComeBack) {
  ASSERT_EQ(test::StartProgramXServer(), "");
  DisplayPtr server = test::OpenTestDisplay();
  ASSERT_TRUE(server);
  struct sigaction own {};
  own.sa_handler = CountSignal;
  sigemptyset(&own.sa_mask);
  struct sigaction before[2];
  const int signals[] = {SIGINT, SIGTERM};
  for (int i = 0; i < 2; ++i) sigaction(signals[i], &own, &before[i]);

  for (int signal : signals) {
    SCOPED_TRACE(signal == SIGINT ? "SIGINT" : "SIGTERM");
    ownHandlerCalls = 0;
    {
      const auto backend = OpenX11Backend(DesktopOptions{96});
      EXPECT_FALSE(backend->QuitRequested());
      kill(getpid(), signal);
      EXPECT_TRUE(backend->QuitRequested());
      EXPECT_EQ(ownHandlerCalls, 0) << "the backend takes the signal while it lives";
    }
    EXPECT_EQ(HandlerOf(SIGINT), &CountSignal);
    EXPECT_EQ(HandlerOf(SIGTERM), &CountSignal);
    kill(getpid(), signal);
    EXPECT_EQ(ownHandlerCalls, 1) << "the handler of before the backend has the signal again";
  }

  // A request to end while a modal form waits for input closes it, and a modal form it showed before it, the
  // innermost first; each loop returns.
  for (int depth : {1, 2}) {
    SCOPED_TRACE(depth == 1 ? "one modal form" : "a modal form over another");
    const auto backend = OpenX11Backend(DesktopOptions{96});
    Form outer, inner;
    outer.Move(0, 0, 1500, 1500);
    inner.Move(300, 300, 1500, 1500);
    std::thread sender;
    auto sendEnd = [&] {
      sender = std::thread([] {
        // Not this thread: the signal goes to the one that waits.
        sigset_t ending;
        sigemptyset(&ending);
        sigaddset(&ending, SIGTERM);
        pthread_sigmask(SIG_BLOCK, &ending, nullptr);
        kill(getpid(), SIGTERM);
      });
    };
    std::vector<std::string> unloads;
    outer.onUnload = [&] { unloads.push_back("outer"); };
    inner.onUnload = [&] { unloads.push_back("inner"); };
    inner.onLoad = sendEnd;
    outer.onLoad = [&] {
      if (depth == 1) sendEnd();
      else ShowModal(inner);
    };
    ShowModal(outer);
    sender.join();
    EXPECT_FALSE(outer.Loaded());
    EXPECT_FALSE(inner.Loaded());
    const std::vector<std::string> order = depth == 1 ? std::vector<std::string>{"outer"}
                                                      : std::vector<std::string>{"inner", "outer"};
    EXPECT_EQ(unloads, order);
    EXPECT_TRUE(backend->QuitRequested());
    outer.onUnload = inner.onUnload = nullptr;
  }
  for (int i = 0; i < 2; ++i) sigaction(signals[i], &before[i], nullptr);
}

// A display number no server holds, kept from every server that starts meanwhile: its socket in the abstract
// namespace, where a server listens first, is bound by the test and never listened on, so a server takes another
// number and a client is refused there (and finds no socket file either).
class UnservedDisplay {
 public:
  UnservedDisplay() {
    for (int n = 1000; n < 2000 && name_.empty(); ++n) {
      const std::string path = "/tmp/.X11-unix/X" + std::to_string(n);
      const std::string lock = "/tmp/.X" + std::to_string(n) + "-lock";
      if (access(path.c_str(), F_OK) == 0 || access(lock.c_str(), F_OK) == 0) continue;
      const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
      if (fd < 0) return;
      sockaddr_un address{};
      address.sun_family = AF_UNIX;
      std::memcpy(address.sun_path + 1, path.data(), path.size());  // sun_path[0] == 0: the abstract namespace
      const auto length = static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + 1 + path.size());
      if (bind(fd, reinterpret_cast<const sockaddr*>(&address), length) != 0) {
        close(fd);
        continue;
      }
      held_ = fd;
      name_ = ":" + std::to_string(n);
    }
  }
  ~UnservedDisplay() {
    if (held_ >= 0) close(held_);
  }
  UnservedDisplay(const UnservedDisplay&) = delete;
  UnservedDisplay& operator=(const UnservedDisplay&) = delete;
  const std::string& Name() const { return name_; }

 private:
  int held_ = -1;
  std::string name_;
};

TEST(X11BackendDisplay, NoServerIsNoDisplayError) {
  ASSERT_EQ(test::StartProgramXServer(), "");
  const std::string served = std::getenv("DISPLAY") ? std::getenv("DISPLAY") : "";
  const UnservedDisplay unserved;
  ASSERT_NE(unserved.Name(), "") << "no display number is free";
  struct Case {
    const char* name;
    const char* display;  // nullptr: not set
  };
  const Case cases[] = {{"DISPLAY not set", nullptr},
                        {"DISPLAY empty", ""},
                        {"a display name nobody serves", ":qm-no-such-display"},
                        {"a display of the right form that no server holds", unserved.Name().c_str()}};
  for (const Case& c : cases) {
    if (c.display) setenv("DISPLAY", c.display, 1);
    else unsetenv("DISPLAY");
    try {
      const auto backend = OpenX11Backend(DesktopOptions{96});
      ADD_FAILURE() << c.name << ": a backend without a display was made";
    } catch (const Error& e) {
      EXPECT_EQ(e.Number(), NoDisplayError) << c.name;
    }
  }
  setenv("DISPLAY", served.c_str(), 1);
  const auto backend = OpenX11Backend(DesktopOptions{96});
  EXPECT_EQ(GetScreen().dpi, 96);
}

// The desktop's font density, as the server's resources hold it, is the run time's unless the option gives one.
TEST(X11BackendDisplay, TheDensityComesFromXftDpiOnTheServerAndTheOptionOverIt) {
  ASSERT_EQ(test::StartProgramXServer(), "");
  DisplayPtr server = test::OpenTestDisplay();
  ASSERT_TRUE(server);
  const Window root = DefaultRootWindow(server.get());
  const Atom resourceManager = XInternAtom(server.get(), "RESOURCE_MANAGER", False);
  unsetenv("GDK_SCALE");
  unsetenv("QT_SCALE_FACTOR");
  struct Case {
    const char* name;
    const char* resources;  // nullptr: none on the server
    int32_t option;
    int32_t dpi;
  };
  const Case cases[] = {{"no resources: the server's own (96)", nullptr, 0, 96},
                        {"Xft.dpi", "Xft.dpi:\t144\n", 0, 144},
                        {"Xft.dpi among other resources", "Xcursor.size:\t24\nXft.dpi:\t120\nXft.hinting:\t1\n", 0,
                         120},
                        {"the option over Xft.dpi", "Xft.dpi:\t144\n", 120, 120}};
  for (const Case& c : cases) {
    if (c.resources)
      XChangeProperty(server.get(), root, resourceManager, XA_STRING, 8, PropModeReplace,
                      reinterpret_cast<const unsigned char*>(c.resources), static_cast<int>(std::strlen(c.resources)));
    else XDeleteProperty(server.get(), root, resourceManager);
    XSync(server.get(), False);
    const auto backend = OpenX11Backend(DesktopOptions{c.option});
    EXPECT_EQ(GetScreen().dpi, c.dpi) << c.name;
  }
  XDeleteProperty(server.get(), root, resourceManager);
  XSync(server.get(), False);
}

}  // namespace
}  // namespace qm::platform
