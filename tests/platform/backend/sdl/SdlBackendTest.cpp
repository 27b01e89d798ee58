// The on-screen backend on SDL's off-screen video driver: native windows follow the run time's top-level windows.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "platform/backend/sdl/SdlBackend.h"
#include "platform/controls/Form.h"
#include "platform/controls/PushButton.h"
#include "platform/core/Error.h"
#include "platform/core/Screen.h"
#include "platform/core/Window.h"
#include "platform/draw/CairoPtr.h"
#include "platform/draw/Color.h"
#include "platform/draw/Compositor.h"

namespace qm::platform {
namespace {

class SdlBackendTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // A display of memory only: the test needs no X server and shows nothing.
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    backend_ = OpenSdlBackend(DesktopOptions{96});
  }
  void TearDown() override { backend_.reset(); }
  std::unique_ptr<DesktopBackend> backend_;
};

// Every pixel of the native window is the pixel of the run time's own picture of the window.
void ExpectPresentedAsComposited(DesktopBackend& backend, HWND hwnd) {
  const qm::platform::CairoSurfacePtr shot(SnapshotWindow(hwnd));
  cairo_surface_flush(shot.get());
  int w = cairo_image_surface_get_width(shot.get()), h = cairo_image_surface_get_height(shot.get());
  int mismatches = 0;
  for (int y = 0; y < h; ++y) {
    auto* row = reinterpret_cast<const uint32_t*>(cairo_image_surface_get_data(shot.get()) +
                                                  y * cairo_image_surface_get_stride(shot.get()));
    for (int x = 0; x < w; ++x) {
      uint32_t p = row[x];
      uint32_t expected = RGB(static_cast<uint8_t>(p >> 16), static_cast<uint8_t>(p >> 8), static_cast<uint8_t>(p));
      if (backend.NativePixel(hwnd, x, y) != expected && mismatches++ < 3) ADD_FAILURE() << "pixel " << x << ", " << y;
    }
  }
  EXPECT_EQ(mismatches, 0);
}

LRESULT PlainProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  return DefWindowProcA(hwnd, msg, wParam, lParam);
}

TEST_F(SdlBackendTest, AShownFormIsAFramedNativeWindowAtItsPlaceShowingItsPicture) {
  Form form;
  form.Move(1500, 750, 4500, 3000);  // 100, 50, 300 x 200 pixels at 96 DPI
  SetWindowTextA(form.hWnd(), "Pick a date");
  PushButton ok(form.hWnd(), u"OK");
  ok.Move(150, 150, 1200, 375);
  ok.SetVisible(true);
  backend_->RunPending();
  EXPECT_FALSE(backend_->NativeWindow(form.hWnd())) << "a hidden form has no native window";

  form.Show();
  backend_->RunPending();
  auto view = backend_->NativeWindow(form.hWnd());
  ASSERT_TRUE(view);
  EXPECT_EQ(view->rect, (RECT{100, 50, 400, 250}));
  EXPECT_FALSE(view->borderless);
  EXPECT_EQ(view->title, "Pick a date");
  EXPECT_EQ(backend_->NativePixel(form.hWnd(), 250, 150), 0xC0C0C0u);  // the form's button face
  ExpectPresentedAsComposited(*backend_, form.hWnd());

  form.Move(3000, 1500, 4500, 3000);
  SetWindowTextA(form.hWnd(), "Another title");
  backend_->RunPending();
  view = backend_->NativeWindow(form.hWnd());
  ASSERT_TRUE(view);
  EXPECT_EQ(view->rect, (RECT{200, 100, 500, 300}));
  EXPECT_EQ(view->title, "Another title");

  form.Unload();
  backend_->RunPending();
  EXPECT_FALSE(backend_->NativeWindow(form.hWnd()));
}

TEST_F(SdlBackendTest, PopupsAreBorderlessAndFollowTheirKindAndLife) {
  RegisterClassA("PlainPopup", &PlainProc);
  HWND popup = CreateWindowExA(0, "PlainPopup", "", WS_POPUP | WS_VISIBLE, 900, 700, 200, 150, 0);
  backend_->RunPending();
  auto view = backend_->NativeWindow(popup);
  ASSERT_TRUE(view);
  EXPECT_TRUE(view->borderless) << "a window that is not a form is a pop-up";
  // Placed past the screen's corner (1024 x 768), it is moved back onto it whole, and its window with it.
  EXPECT_EQ(view->rect, (RECT{824, 618, 1024, 768}));
  RECT placed;
  ASSERT_TRUE(GetWindowRect(popup, &placed));
  EXPECT_EQ(placed, view->rect);

  Form form;
  form.Move(0, 0, 1500, 1500);
  form.Show();
  backend_->RunPending();
  ASSERT_TRUE(backend_->NativeWindow(form.hWnd()));
  EXPECT_FALSE(backend_->NativeWindow(form.hWnd())->borderless);
  SetWindowLongA(form.hWnd(), GWL_EXSTYLE, WS_EX_TOOLWINDOW);
  InvalidateRect(form.hWnd());
  SetWindowPos(form.hWnd(), 0, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER);
  backend_->RunPending();
  ASSERT_TRUE(backend_->NativeWindow(form.hWnd()));
  EXPECT_TRUE(backend_->NativeWindow(form.hWnd())->borderless) << "a tool window is a pop-up even when a form";

  // A window made a child of another is no longer a native window of its own; the reverse makes one.
  SetParent(popup, form.hWnd());
  backend_->RunPending();
  EXPECT_FALSE(backend_->NativeWindow(popup));
  SetParent(popup, 0);
  backend_->RunPending();
  EXPECT_TRUE(backend_->NativeWindow(popup));
  DestroyWindow(popup);
  backend_->RunPending();
  EXPECT_FALSE(backend_->NativeWindow(popup));
}

TEST_F(SdlBackendTest, OnlyInvalidatedWindowsArePresentedAgain) {
  Form form;
  form.Move(0, 0, 1500, 1500);
  form.Show();
  backend_->RunPending();
  int64_t presents = backend_->Presents();
  EXPECT_GE(presents, 1);
  backend_->RunPending();
  EXPECT_EQ(backend_->Presents(), presents) << "nothing changed, nothing is presented";
  form.SetBackColor(0x0000FF);
  backend_->RunPending();
  EXPECT_EQ(backend_->Presents(), presents + 1);
  EXPECT_EQ(backend_->NativePixel(form.hWnd(), 5, 5), 0x0000FFu);
}

int countedPaints = 0;
LRESULT CountingProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg == WM_PAINT) ++countedPaints;
  return DefWindowProcA(hwnd, msg, wParam, lParam);
}

TEST_F(SdlBackendTest, AChangedChildIsPaintedAloneAndTheWindowStillShowsItsWholePicture) {
  Form form;
  form.Move(0, 0, 4500, 3000);
  PushButton ok(form.hWnd(), u"OK");
  ok.Move(150, 150, 1200, 375);
  ok.SetVisible(true);
  RegisterClassA("CountedPaints", &CountingProc);
  HWND away = CreateWindowExA(0, "CountedPaints", "", WS_CHILD | WS_VISIBLE, 200, 100, 50, 50, form.hWnd(), nullptr);
  ASSERT_TRUE(away);
  form.Show();
  backend_->RunPending();
  const int paintsBefore = countedPaints;
  EXPECT_GE(paintsBefore, 1);

  ok.SetCaption(u"Done");
  backend_->RunPending();
  EXPECT_EQ(countedPaints, paintsBefore) << "a window away from the change is not painted again";
  ExpectPresentedAsComposited(*backend_, form.hWnd());

  // Hiding a child changes what lies under it: the whole window is painted, and shows the form beneath.
  ok.SetVisible(false);
  backend_->RunPending();
  EXPECT_GT(countedPaints, paintsBefore);
  ExpectPresentedAsComposited(*backend_, form.hWnd());
  DestroyWindow(away);
}

TEST_F(SdlBackendTest, AModalLoopEndsWhenItsFormUnloads) {
  Form form;
  form.Move(0, 0, 1500, 1500);
  // The form unloads itself from a posted message, as a click on its OK button would.
  form.onLoad = [&] { PostMessageA(form.hWnd(), WM_CLOSE, 0, 0); };
  ShowModal(form);
  EXPECT_FALSE(form.Loaded());
}

// Without a window system SDL would fall back to a driver without a screen, where windows show nowhere and
// a dialog waits for ever: the backend refuses that unless the driver is asked for by name.
TEST(SdlBackendDisplay, NoWindowSystemIsNoDisplayUnlessAScreenlessDriverIsAskedFor) {
  struct Case {
    const char* name;
    const char* display;  // nullptr: not set
  };
  const Case cases[] = {{"nothing set", nullptr}, {"a display nobody serves", ":qm-no-such-display"}};
  for (const Case& c : cases) {
    unsetenv("SDL_VIDEODRIVER");
    unsetenv("WAYLAND_DISPLAY");
    if (c.display) setenv("DISPLAY", c.display, 1);
    else unsetenv("DISPLAY");
    try {
      const auto backend = OpenSdlBackend(DesktopOptions{96});
      ADD_FAILURE() << c.name << ": a backend without a screen was made";
    } catch (const Error& e) {
      EXPECT_EQ(e.Number(), NoDisplayError) << c.name;
    }
  }
  setenv("SDL_VIDEODRIVER", "offscreen", 1);
  const auto asked = OpenSdlBackend(DesktopOptions{96});
  EXPECT_EQ(GetScreen().dpi, 96);
}

// Without input methods, the start-up's own settings of the environment are gone once the backend stands: the
// program's bus connections and child processes see the user's.
TEST(SdlBackendDisplay, StartingWithoutInputMethodsLeavesTheEnvironmentAsItWas) {
  setenv("SDL_VIDEODRIVER", "offscreen", 1);
  struct Case {
    const char* name;
    const char* bus;  // nullptr: not set
  };
  const Case cases[] = {{"a session bus", "unix:path=/nonexistent/qm-test-bus"}, {"no session bus", nullptr}};
  for (const Case& c : cases) {
    if (c.bus) setenv("DBUS_SESSION_BUS_ADDRESS", c.bus, 1);
    else unsetenv("DBUS_SESSION_BUS_ADDRESS");
    unsetenv("XCOMPOSEFILE");
    DesktopOptions options;
    options.dpi = 96;
    options.textInputMethods = false;
    {
      const auto backend = OpenSdlBackend(options);
      const char* bus = std::getenv("DBUS_SESSION_BUS_ADDRESS");
      if (c.bus) EXPECT_STREQ(bus, c.bus) << c.name;
      else EXPECT_EQ(bus, nullptr) << c.name;
      EXPECT_EQ(std::getenv("XCOMPOSEFILE"), nullptr) << c.name;
    }
  }
  unsetenv("DBUS_SESSION_BUS_ADDRESS");
}

}  // namespace
}  // namespace qm::platform
