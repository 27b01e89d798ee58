// A control asked after its own handler whether it still stands: the handler destroyed the object, or its window.
#include <gtest/gtest.h>

#include <memory>

#include "platform/backend/headless/HeadlessBackend.h"
#include "platform/controls/Form.h"
#include "platform/controls/PictureBox.h"
#include "platform/core/Messages.h"
#include "platform/core/Window.h"

namespace qm::platform {
namespace {

// Checks that a witness taken from a control turns false when either the control's window or its
// object ends, and that a picture box ended by its own handler gets no further effect from that
// input. Each TEST_P runs once per Ending: SetUp shows a form and a box, the test installs a
// handler that calls End, and the headless backend sends the click or key that sets it off.
TEST(ControlLiveness, AWitnessEndsWithTheWindowOrWithTheObject) {
  HeadlessBackend backend;
  Form form;
  auto box = std::make_unique<PictureBox>(form.hWnd(), 0);
  const Liveness::Witness first = box->Watch();
  EXPECT_TRUE(first);
  DestroyWindow(box->hWnd());
  EXPECT_FALSE(first) << "the window went before its object";

  auto other = std::make_unique<PictureBox>(form.hWnd(), 0);
  const Liveness::Witness second = other->Watch();
  other.reset();
  EXPECT_FALSE(second);
}

// What the release handler of a picture box does to it: no click may follow, whichever way it ended.
enum class Ending { DestroyObject, DestroyWindow };

class PictureBoxEndedInItsHandler : public ::testing::TestWithParam<Ending> {
 protected:
  void SetUp() override {
    form.Move(0, 0, 3000, 3000);
    form.Show();
    box = std::make_unique<PictureBox>(form.hWnd(), 0);
    box->Move(0, 0, 1500, 1500);
    box->SetVisible(true);
  }
  void End() {
    // Deletes the box while its handler is still running and leaves `box` null; the other branch
    // leaves the object alive without its window.
    if (GetParam() == Ending::DestroyObject) box.reset();
    else DestroyWindow(box->hWnd());
  }
  // Members are destroyed in reverse order, so the box goes before its form and the form before
  // the backend.
  HeadlessBackend backend;
  Form form;
  std::unique_ptr<PictureBox> box;
};

TEST_P(PictureBoxEndedInItsHandler, AReleaseHandlerThatEndsItGivesNoClick) {
  int clicks = 0;
  box->onClick = [&] { ++clicks; };
  box->onMouseUp = [&](int16_t, int16_t, float, float) { End(); };
  RECT r;
  GetWindowRect(box->hWnd(), &r);
  backend.Click(POINT{r.left + 5, r.top + 5});
  EXPECT_EQ(clicks, 0);
}

TEST_P(PictureBoxEndedInItsHandler, AKeyPressHandlerThatEndsItLeavesTheKeyUnrecorded) {
  box->SetFocus();
  bool heard = false;
  box->onKeyPress = [&](int16_t& ascii) {
    heard = true;
    ascii = 'b';
    End();
  };
  backend.KeyPress('a');
  EXPECT_TRUE(heard);
  // Only the DestroyWindow ending leaves an object to ask.
  if (box) {
    EXPECT_EQ(box->LastKeyAscii(), 0) << "what the handler left is kept by no window";
  }
}

INSTANTIATE_TEST_SUITE_P(Endings, PictureBoxEndedInItsHandler,
                         ::testing::Values(Ending::DestroyObject, Ending::DestroyWindow),
                         [](const auto& info) { return info.param == Ending::DestroyObject ? "Object" : "Window"; });

}  // namespace
}  // namespace qm::platform
