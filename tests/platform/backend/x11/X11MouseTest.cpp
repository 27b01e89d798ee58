// The pointer moved and pressed on the X server (through its XTest extension): clicks reach the control under
// it, the wheel its notches, and while the run time holds the capture the server's pointer is ours.
#include <gtest/gtest.h>

#include <vector>

#include "platform/controls/Form.h"
#include "platform/controls/PushButton.h"
#include "platform/core/Window.h"
#include "tests/support/ScreenPoints.h"
// Last: it brings Xlib.
#include "tests/platform/backend/x11/OnPrivateServer.h"

#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

namespace qm::platform {
namespace {

class X11MouseTest : public test::OnPrivateServer {
 protected:
  void SetUp() override {
    OnPrivateServer::SetUp();
    if (HasFatalFailure()) return;
    form_ = std::make_unique<Form>();
    form_->Move(1500, 1500, 4500, 3000);  // 100, 100, 300 x 200 pixels at 96 DPI
    ok_ = std::make_unique<PushButton>(form_->hWnd(), u"OK");
    ok_->Move(150, 150, 1200, 375);
    ok_->SetVisible(true);
    ok_->onClick = [this] { ++clicks_; };
    form_->Show();
    Settle(form_->hWnd());
    ASSERT_NE(XWindowOf(form_->hWnd()), 0u);
  }
  void TearDown() override {
    ok_.reset();
    form_.reset();
    OnPrivateServer::TearDown();
  }

  void MoveTo(POINT at) {
    XTestFakeMotionEvent(server_.get(), -1, at.x, at.y, 0);
    XSync(server_.get(), False);
  }
  void Button(unsigned int button, bool down) {
    XTestFakeButtonEvent(server_.get(), button, down ? True : False, 0);
    XSync(server_.get(), False);
  }
  // Whether another program could take the pointer now (it takes and gives it back at once).
  bool OthersCanGrab() {
    Display* d = server_.get();
    const int status = XGrabPointer(d, DefaultRootWindow(d), False, ButtonPressMask, GrabModeAsync, GrabModeAsync, 0, 0,
                                    CurrentTime);
    if (status == GrabSuccess) XUngrabPointer(d, CurrentTime);
    XSync(d, False);
    return status == GrabSuccess;
  }

  std::unique_ptr<Form> form_;
  std::unique_ptr<PushButton> ok_;
  int clicks_ = 0;
};

TEST_F(X11MouseTest, AClickOnAButtonPressesItAndAReleaseElsewhereDoesNot) {
  MoveTo(test::CentreOf(ok_->hWnd()));
  Button(1, true);
  Button(1, false);
  EXPECT_TRUE(PumpUntil([&] { return clicks_ == 1; })) << "the click never reached the button";

  // Pressed on the button, released outside every window of ours: no click, and the button lets the pointer go.
  MoveTo(test::CentreOf(ok_->hWnd()));
  Button(1, true);
  EXPECT_TRUE(PumpUntil([&] { return GetCapture() == ok_->hWnd(); })) << "the press never reached the button";
  MoveTo(POINT{900, 700});
  Button(1, false);
  EXPECT_TRUE(PumpUntil([&] { return GetCapture() == 0; })) << "the release never reached the button";
  Settle(form_->hWnd());
  EXPECT_EQ(clicks_, 1);
}

TEST_F(X11MouseTest, TheWheelsNotchesReachTheFormWithTheShiftState) {
  struct Turn {
    int16_t delta;
    int16_t shift;
  };
  std::vector<Turn> turns;
  std::vector<POINT> where;
  form_->onMouseWheel = [&](int16_t delta, int16_t shift, POINT screen) {
    turns.push_back(Turn{delta, shift});
    where.push_back(screen);
  };
  struct Case {
    const char* name;
    unsigned int button;
    bool shifted;
    Turn turn;
  };
  const Case cases[] = {{"a notch away from the user", 4, false, {WHEEL_DELTA, 0}},
                        {"a notch towards the user", 5, false, {-WHEEL_DELTA, 0}},
                        {"with Shift held", 4, true, {WHEEL_DELTA, 1}}};
  const POINT at{250, 200};
  MoveTo(at);
  const KeyCode shiftKey = XKeysymToKeycode(server_.get(), XK_Shift_L);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    turns.clear();
    where.clear();
    if (c.shifted) XTestFakeKeyEvent(server_.get(), shiftKey, True, 0);
    Button(c.button, true);
    Button(c.button, false);
    if (c.shifted) XTestFakeKeyEvent(server_.get(), shiftKey, False, 0);
    XSync(server_.get(), False);
    ASSERT_TRUE(PumpUntil([&] { return !turns.empty(); })) << "the wheel never reached the form";
    Settle(form_->hWnd());
    ASSERT_EQ(turns.size(), 1u) << "one notch is one turn";
    EXPECT_EQ(turns[0].delta, c.turn.delta);
    EXPECT_EQ(turns[0].shift, c.turn.shift);
    EXPECT_EQ(where[0], at);
  }
}

TEST_F(X11MouseTest, WhileTheCaptureIsHeldThePointerIsOursAlsoOutsideOurWindows) {
  EXPECT_TRUE(OthersCanGrab());
  std::vector<POINT> moves;
  form_->onMouseMove = [&](int16_t, int16_t, float x, float y) {
    // Twips of the form's client area, 15 a pixel at 96 DPI.
    moves.push_back(POINT{static_cast<int32_t>(x) / 15, static_cast<int32_t>(y) / 15});
  };
  SetCapture(form_->hWnd());
  Settle(form_->hWnd());
  EXPECT_FALSE(OthersCanGrab()) << "the server's pointer is grabbed while the capture is held";

  // A move far outside the form reaches it all the same, at its place relative to the form.
  MoveTo(POINT{900, 700});
  ASSERT_TRUE(PumpUntil([&] {
    return !moves.empty() && moves.back() == POINT{800, 600};
  })) << "the move outside never reached the form with the capture";

  ReleaseCapture();
  Settle(form_->hWnd());
  EXPECT_TRUE(ServerSees([&] { return OthersCanGrab(); })) << "the grab ends with the capture";
}

int pressesSeen = 0;
// A pop-up that hides itself when pressed, as a list does when a press on it picks an entry.
LRESULT HidesWhenPressed(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg == WM_LBUTTONDOWN) {
    ++pressesSeen;
    ShowWindow(hwnd, SW_HIDE);
    return 0;
  }
  return DefWindowProcA(hwnd, msg, wParam, lParam);
}

TEST_F(X11MouseTest, AReleaseAfterThePressedWindowWentAwayStillReachesTheRunTime) {
  RegisterClassA("HidesWhenPressed", &HidesWhenPressed);
  HWND popup = CreateWindowExA(0, "HidesWhenPressed", "", WS_POPUP | WS_VISIBLE, 500, 400, 120, 80, 0);
  Settle(popup);
  ASSERT_NE(XWindowOf(popup), 0u);
  pressesSeen = 0;
  MoveTo(POINT{560, 440});
  Button(1, true);
  ASSERT_TRUE(PumpUntil([&] { return pressesSeen == 1 && !IsWindowVisible(popup); })) << "the press never came";
  Settle(form_->hWnd());
  EXPECT_NE(GetMouseButtons(), 0u) << "the button is held";
  // The server sends the release to no window of ours: the one that had the pointer is gone.
  Button(1, false);
  EXPECT_TRUE(PumpUntil([&] { return GetMouseButtons() == 0; })) << "the run time still counts the button as held";
  DestroyWindow(popup);
}

}  // namespace
}  // namespace qm::platform
