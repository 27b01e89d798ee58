// The form's cancel button is switched off while the pop-up is open, and only what was switched off is given back.
#include "platform/automation/Dispatch.h"
#include "tests/colorbutton/ColorButtonFixture.h"

namespace qm::colorbutton::test {
namespace {

using platform::VK_ESCAPE;

bool CancelOf(platform::ControlSite& site) {
  return platform::GetProperty(site.Control().Dispatch(), "Cancel").ToBool();
}

class CancelSiblingTest : public ColorButtonTest {
 protected:
  void SetUp() override {
    ColorButtonTest::SetUp();
    PlaceForm(100, 100);
  }
  platform::ControlSite& SiteOf(const std::string& name) { return *host.Find(name); }
};

TEST_F(CancelSiblingTest, CancelReadsFalseWhileOpenAndTrueAfterClosing) {
  // A colour button comes first: it has no "Cancel", and the error of asking it is passed over.
  auto other = ColorButton::Create();
  host.Add(other, "ctlOther", 0, 600, 735, 255);
  AddButton();
  AddCommandButton("cmdOk", false, 1500);
  AddCommandButton("cmdCancel", true, 3000);
  ClickButton();
  ASSERT_TRUE(button->PopupOpen());
  EXPECT_FALSE(CancelOf(SiteOf("cmdCancel")));
  EXPECT_FALSE(CancelOf(SiteOf("cmdOk")));
  backend.KeyDown(VK_ESCAPE);
  EXPECT_FALSE(button->PopupOpen());
  EXPECT_TRUE(CancelOf(SiteOf("cmdCancel")));
  EXPECT_FALSE(CancelOf(SiteOf("cmdOk")));
}

TEST_F(CancelSiblingTest, EscapeClosesThePopupInsteadOfPressingTheCancelButton) {
  AddButton();
  AddCommandButton("cmdCancel", true);
  ClickButton();
  backend.KeyDown(VK_ESCAPE);
  EXPECT_FALSE(button->PopupOpen());
  EXPECT_TRUE(events.empty()) << "the cancel button was not pressed";
  // Once the pop-up is closed, Escape is the cancel button's again.
  backend.KeyDown(VK_ESCAPE);
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].control, "cmdCancel");
  EXPECT_EQ(events[0].id, platform::CommandButtonClickEventId);
}

TEST_F(CancelSiblingTest, OnlyTheFirstCancelButtonIsSwitchedOff) {
  AddButton();
  AddCommandButton("cmdFirst", true, 1500);
  AddCommandButton("cmdSecond", true, 3000);
  ClickButton();
  EXPECT_FALSE(CancelOf(SiteOf("cmdFirst")));
  EXPECT_TRUE(CancelOf(SiteOf("cmdSecond")));
}

TEST_F(CancelSiblingTest, ClosingGivesBackOnlyWhatThisOpeningSwitchedOff) {
  AddButton();
  platform::CommandButton& cancel = AddCommandButton("cmdCancel", true);
  ClickButton();
  ClickButton();
  ASSERT_FALSE(button->PopupOpen());
  ASSERT_TRUE(cancel.Cancel());

  // The program switches the cancel button off itself; later openings find no cancel button and must
  // leave that alone when they close.
  cancel.SetCancel(false);
  for (int round = 0; round < 2; ++round) {
    ClickButton();
    ASSERT_TRUE(button->PopupOpen());
    ClickButton();
    ASSERT_FALSE(button->PopupOpen());
    EXPECT_FALSE(cancel.Cancel()) << "round " << round;
  }

  // Switched on again by the program, it is switched off and given back as before.
  cancel.SetCancel(true);
  ClickButton();
  EXPECT_FALSE(cancel.Cancel());
  ClickButton();
  EXPECT_TRUE(cancel.Cancel());
}

TEST_F(CancelSiblingTest, APickOrTheFocusLeavingGivesItBackToo) {
  AddButton();
  platform::CommandButton& cancel = AddCommandButton("cmdCancel", true);
  ClickButton();
  backend.MoveTo(EntryPoint(3));
  backend.Click(EntryPoint(3));
  EXPECT_EQ(button->SelectedColor(), 0xC0C0C0u);
  EXPECT_TRUE(cancel.Cancel());

  ClickButton();
  ASSERT_FALSE(cancel.Cancel());
  platform::SetFocus(cancel.Button()->hWnd());
  EXPECT_FALSE(button->PopupOpen());
  EXPECT_TRUE(cancel.Cancel());
}

TEST_F(CancelSiblingTest, AFormWithoutACancelButtonIsLeftAlone) {
  AddButton();
  platform::CommandButton& plain = AddCommandButton("cmdPlain", false);
  notifications.clear();
  ClickButton();
  ClickButton();
  EXPECT_FALSE(plain.Cancel());
  EXPECT_TRUE(notifications.empty()) << "no sibling property was set";
}

TEST_F(CancelSiblingTest, ACancelButtonRemovedWhileOpenIsNotTouched) {
  AddButton();
  AddCommandButton("cmdCancel", true);
  ClickButton();
  host.Remove(SiteOf("cmdCancel"));
  ClickButton();
  EXPECT_FALSE(button->PopupOpen());
}

TEST_F(CancelSiblingTest, RemovingTheColourButtonWhileOpenGivesItBack) {
  AddButton();
  platform::CommandButton& cancel = AddCommandButton("cmdCancel", true);
  ClickButton();
  ASSERT_FALSE(cancel.Cancel());
  const platform::HWND popup = button->picPopup().hWnd();
  host.Remove(*site);
  EXPECT_TRUE(cancel.Cancel());
  EXPECT_FALSE(platform::IsWindow(popup));
  EXPECT_EQ(platform::GetCapture(), 0u);
}

}  // namespace
}  // namespace qm::colorbutton::test
