// The modifiers held with an input travel in its message and reach the handlers of the window it is for.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "platform/backend/headless/HeadlessBackend.h"
#include "platform/controls/Form.h"
#include "platform/controls/PictureBox.h"
#include "platform/core/Input.h"
#include "platform/core/Messages.h"
#include "platform/core/Window.h"

namespace qm::platform {
namespace {

// Modifiers are checked twice over: packed into the mouse and key message parameters and unpacked
// again, then sent through the headless backend or the input functions to the event handlers of
// real controls. The fixture's handlers append each message with its shift value to one list,
// which a test clears, fills by one action and compares whole, so a missing, extra or misordered
// event fails too.
TEST(InputModifiers, EveryShiftStateSurvivesBothMessageForms) {
  // Counting up to the OR of the three masks passes through every combination of them, and through
  // none held.
  for (int16_t shift = 0; shift <= (ShiftMask | CtrlMask | AltMask); ++shift) {
    SCOPED_TRACE(shift);
    EXPECT_EQ(ShiftOfMouse(MouseKeyState(MK_LBUTTON | MK_MBUTTON, shift)), shift);
    EXPECT_EQ(MouseKeyState(MK_LBUTTON | MK_MBUTTON, shift) & (MK_LBUTTON | MK_RBUTTON | MK_MBUTTON),
              MK_LBUTTON | MK_MBUTTON)
        << "the buttons stay as they are";
    EXPECT_EQ(ShiftOfKey(KeyLParam(shift)), shift);
  }
}

// A picture box on a shown form, and what its handlers heard of the modifiers.
class PictureBoxModifiers : public ::testing::Test {
 protected:
  void SetUp() override {
    form.Move(0, 0, 3000, 3000);
    form.Show();
    box.Move(0, 0, 1500, 1500);
    box.SetVisible(true);
    box.onMouseDown = [this](int16_t, int16_t shift, float, float) { heard.push_back({WM_LBUTTONDOWN, shift}); };
    box.onMouseUp = [this](int16_t, int16_t shift, float, float) { heard.push_back({WM_LBUTTONUP, shift}); };
    box.onMouseMove = [this](int16_t, int16_t shift, float, float) { heard.push_back({WM_MOUSEMOVE, shift}); };
    box.onKeyDown = [this](int16_t&, int16_t shift) { heard.push_back({WM_KEYDOWN, shift}); };
    RECT r;
    GetWindowRect(box.hWnd(), &r);
    inside = POINT{r.left + 5, r.top + 5};
  }
  struct Heard {
    UINT message;
    int16_t shift;
    bool operator==(const Heard&) const = default;
  };
  HeadlessBackend backend;
  Form form;
  // The box is built from the form's handle, so the form must stay declared before it.
  PictureBox box{form.hWnd(), 0};
  POINT inside{};
  std::vector<Heard> heard;
};

TEST_F(PictureBoxModifiers, EachInputCarriesItsOwnModifiers) {
  struct Row {
    const char* name;
    std::function<void(HeadlessBackend&, POINT)> act;
    std::vector<Heard> expected;
  };
  const std::vector<Row> rows = {
      {"ShiftPress",
       [](HeadlessBackend& b, POINT p) { b.Press(p, MouseButton::Left, ShiftMask); },
       {{WM_MOUSEMOVE, ShiftMask}, {WM_LBUTTONDOWN, ShiftMask}}},
      {"CtrlAltRelease",
       [](HeadlessBackend& b, POINT p) { b.Release(p, MouseButton::Left, CtrlMask | AltMask); },
       {{WM_LBUTTONUP, CtrlMask | AltMask}}},
      {"PlainMoveAfterAShiftedKey",
       [](HeadlessBackend& b, POINT p) {
         // Shift comes with the key only; the 0 expected from the move after it shows that
         // modifiers are not remembered between inputs.
         b.KeyDown(VK_RIGHT, ShiftMask);
         b.MoveTo(POINT{p.x + 1, p.y});
       },
       {{WM_KEYDOWN, ShiftMask}, {WM_MOUSEMOVE, 0}}},
      {"CtrlKey", [](HeadlessBackend& b, POINT) { b.KeyDown(VK_LEFT, CtrlMask); }, {{WM_KEYDOWN, CtrlMask}}},
  };
  // Keys go to the focus window, so the key rows depend on this.
  box.SetFocus();
  // The rows share one box and run in order: the release ends the press of the row before it.
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    heard.clear();
    row.act(backend, inside);
    EXPECT_EQ(heard, row.expected);
  }
}

TEST_F(PictureBoxModifiers, TheWheelOverTheFormCarriesItsModifiers) {
  // No combination of masks gives -1, so a handler that never ran is told from one that heard 0.
  int16_t wheelShift = -1;
  form.onMouseWheel = [&](int16_t, int16_t shift, POINT) { wheelShift = shift; };
  RECT r;
  GetWindowRect(form.hWnd(), &r);
  // The box covers only the upper left quarter of the form, so a point near the lower right corner
  // is over the form itself.
  InputMouseWheel(POINT{r.right - 5, r.bottom - 5}, WHEEL_DELTA, ShiftMask | CtrlMask);
  EXPECT_EQ(wheelShift, ShiftMask | CtrlMask);
}

}  // namespace
}  // namespace qm::platform
