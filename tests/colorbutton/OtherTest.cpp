// "Other...": a press with any button while it is highlighted opens the colour dialog; OK picks, cancel does not.
#include <array>

#include "tests/colorbutton/ColorButtonFixture.h"
#include "tests/colorbutton/DialogDriving.h"

namespace qm::colorbutton::test {
namespace {

using platform::MouseButton;

// Opens the colour dialog from the pop-up's "Other..." entry and checks what the button takes over
// from it. A test installs a modal driver first, then PressOther opens the pop-up, moves onto the
// entry and presses; the driver runs inside that press, so the dialog is finished when PressOther
// returns. The matching release is sent separately by the test.
class OtherTest : public ColorButtonTest {
 protected:
  void SetUp() override {
    ColorButtonTest::SetUp();
    PlaceForm(100, 100);
    AddButton().SetSelectedColor(0x00336699);
    // Drops whatever the set-up raised, so an empty list later speaks for the dialog alone.
    notifications.clear();
  }
  // Opens the pop-up, enters "Other..." and presses a button there (the dialog runs inside the press).
  void PressOther(MouseButton which = MouseButton::Left) {
    // A click toggles the pop-up, so it must be closed on entry or this would close it.
    ClickButton();
    ASSERT_TRUE(button->PopupOpen());
    backend.MoveTo(EntryPoint(OtherIndex));
    ASSERT_EQ(button->HotIndex(), OtherIndex);
    backend.Press(EntryPoint(OtherIndex), which);
  }
  int dialogs = 0;
};

TEST_F(OtherTest, OkSetsTheColourAndRaisesClickOnce) {
  uint32_t start = 0;
  // The starting values are the opposite of what is expected, so the checks below fail if the
  // driver never runs.
  bool fullOpen = false, popupOpen = true;
  std::array<uint32_t, 16> custom{};
  const uint32_t chosen = platform::ColorDialog::BasicColors()[13];
  backend.SetModalDriver([&](platform::HWND form) {
    platform::ColorDialog& d = DialogOf(form);
    ++dialogs;
    start = d.Color();
    fullOpen = d.FullOpen();
    custom = d.CustomColors();
    popupOpen = button->PopupOpen();
    backend.Click(CellPoint(d.BasicGrid(), 13));
    backend.Click(MiddleOf(d.OkButton()));
  });
  PressOther();
  EXPECT_EQ(dialogs, 1);
  EXPECT_EQ(start, 0x336699u) << "the dialog starts from the selected colour";
  EXPECT_TRUE(fullOpen);
  for (uint32_t c : custom) EXPECT_EQ(c, 0xFFFFFFu);
  EXPECT_FALSE(popupOpen) << "the pop-up closes before the dialog opens";
  EXPECT_EQ(button->SelectedColor(), chosen);
  EXPECT_EQ(ClickCount(), 1);
  EXPECT_TRUE(notifications.empty()) << "stored directly, without a change notification";
  // Pixel (10, 8) is at 150 by 120 twips, well inside the swatch.
  EXPECT_EQ(FacePixel(10, 8), chosen) << "the face was repainted";
  EXPECT_EQ(platform::GetFocus(), site->hWnd()) << "the focus is back on the button";

  backend.Release(EntryPoint(OtherIndex));
  EXPECT_EQ(ClickCount(), 1) << "the release after the dialog picks nothing";
  EXPECT_FALSE(button->PopupOpen());
}

TEST_F(OtherTest, AnyButtonOpensTheDialog) {
  // The driver touches nothing, so each dialog is closed as a cancel and only the number of
  // openings matters.
  backend.SetModalDriver([&](platform::HWND) { ++dialogs; });
  for (MouseButton which : {MouseButton::Left, MouseButton::Right, MouseButton::Middle}) {
    PressOther(which);
    // The same button has to be let go before the next round begins with a click of its own.
    backend.Release(EntryPoint(OtherIndex), which);
  }
  EXPECT_EQ(dialogs, 3);
}

TEST_F(OtherTest, CancelOrClosingTheDialogChangesNothing) {
  int step = 0;
  backend.SetModalDriver([&](platform::HWND form) {
    platform::ColorDialog& d = DialogOf(form);
    // A colour is picked first, so that there is something for the cancel to discard.
    backend.Click(CellPoint(d.BasicGrid(), 5));
    // The first time Cancel is pressed; the second time the driver leaves the dialog to be closed.
    if (step++ == 0) backend.Click(MiddleOf(d.CancelButton()));
  });
  PressOther();
  backend.Release(EntryPoint(OtherIndex));
  PressOther();
  EXPECT_EQ(step, 2);
  EXPECT_EQ(button->SelectedColor(), 0x336699u);
  EXPECT_EQ(ClickCount(), 0);
  EXPECT_FALSE(button->PopupOpen());
}

TEST_F(OtherTest, EveryOpeningStartsWithWhiteCustomColours) {
  std::vector<std::array<uint32_t, 16>> seen;
  backend.SetModalDriver([&](platform::HWND form) {
    platform::ColorDialog& d = DialogOf(form);
    seen.push_back(d.CustomColors());
    // Stores a colour in slot 0 and accepts, the case in which ChooseColorA writes custom colours
    // back. The second opening must still show white there.
    backend.Click(CellPoint(d.BasicGrid(), 1));
    backend.Click(MiddleOf(d.AddCustomButton()));
    EXPECT_EQ(d.CustomColors()[0], platform::ColorDialog::BasicColors()[1]);
    backend.Click(MiddleOf(d.OkButton()));
  });
  PressOther();
  backend.Release(EntryPoint(OtherIndex));
  PressOther();
  ASSERT_EQ(seen.size(), 2u);
  for (uint32_t c : seen[1]) EXPECT_EQ(c, 0xFFFFFFu);
  EXPECT_EQ(ClickCount(), 2);
}

TEST_F(OtherTest, ASystemColourStartsTheDialogResolved) {
  button->SetSelectedColor(platform::SystemColor::ButtonFace);
  // Starts at 1, a value the dialog should not report, so a driver that never ran is noticed.
  uint32_t start = 1;
  backend.SetModalDriver([&](platform::HWND form) { start = DialogOf(form).Color(); });
  PressOther();
  EXPECT_EQ(start, 0xC0C0C0u);
  // Only the dialog gets the resolved grey. After the cancel the button still holds the system
  // colour itself.
  EXPECT_EQ(button->SelectedColor(), platform::SystemColor::ButtonFace);
}

}  // namespace
}  // namespace qm::colorbutton::test
