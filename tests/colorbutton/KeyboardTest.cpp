// Keys on the button: Space without shifts toggles the pop-up, Escape closes it with any shift, losing the focus closes
// it.
#include <vector>

#include "tests/colorbutton/ColorButtonFixture.h"

namespace qm::colorbutton::test {
namespace {

using platform::AltMask;
using platform::CtrlMask;
using platform::ShiftMask;
using platform::VK_ESCAPE;
using platform::VK_RETURN;
using platform::VK_SPACE;

struct Key {
  int16_t code;
  int16_t shift;
};

struct KeyCase {
  const char* name;
  bool startOpen;
  std::vector<Key> keys;
  bool open;  // after the keys
};

class KeyTest : public ColorButtonTest, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(KeyTest, OpensAndClosesThePopup) {
  const KeyCase& c = GetParam();
  PlaceForm(100, 100);
  AddButton();
  platform::SetFocus(site->hWnd());
  if (c.startOpen) backend.KeyDown(VK_SPACE);
  ASSERT_EQ(button->PopupOpen(), c.startOpen);
  for (const Key& k : c.keys) backend.KeyDown(k.code, k.shift);
  EXPECT_EQ(button->PopupOpen(), c.open);
  EXPECT_EQ(platform::GetCapture(), c.open ? button->picPopup().hWnd() : 0u);
  EXPECT_EQ(platform::GetFocus(), site->hWnd()) << "the button keeps the focus";
  EXPECT_EQ(ClickCount(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Keys, KeyTest,
    ::testing::Values(KeyCase{"SpaceOpens", false, {{VK_SPACE, 0}}, true},
                      KeyCase{"SpaceAgainCloses", true, {{VK_SPACE, 0}}, false},
                      KeyCase{"ShiftSpaceDoesNothing", false, {{VK_SPACE, ShiftMask}}, false},
                      KeyCase{"CtrlSpaceLeavesItOpen", true, {{VK_SPACE, CtrlMask}}, true},
                      KeyCase{"AltSpaceDoesNothing", false, {{VK_SPACE, AltMask}}, false},
                      KeyCase{"EscapeWhileClosedDoesNothing", false, {{VK_ESCAPE, 0}}, false},
                      KeyCase{"EscapeCloses", true, {{VK_ESCAPE, 0}}, false},
                      KeyCase{"ShiftEscapeCloses", true, {{VK_ESCAPE, ShiftMask}}, false},
                      KeyCase{"OtherKeysDoNothing", true, {{VK_RETURN, 0}, {'A', 0}}, true},
                      KeyCase{"SpaceAfterEscapeOpensAgain", true, {{VK_ESCAPE, 0}, {VK_SPACE, 0}}, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ColorButtonTest, LosingTheFocusClosesThePopup) {
  PlaceForm(100, 100);
  AddButton();
  platform::CommandButton& other = AddCommandButton("cmdOther", false);
  platform::SetFocus(site->hWnd());
  ClickButton();
  ASSERT_TRUE(button->PopupOpen());
  platform::SetFocus(other.Button()->hWnd());
  EXPECT_FALSE(button->PopupOpen());
  EXPECT_EQ(platform::GetCapture(), 0u);
}

TEST_F(ColorButtonTest, ClickTogglesThePopup) {
  PlaceForm(100, 100);
  AddButton();
  ClickButton();
  EXPECT_TRUE(button->PopupOpen());
  EXPECT_EQ(platform::GetFocus(), site->hWnd());
  // With the pointer captured, the second click on the button is a press and release outside the pop-up.
  ClickButton();
  EXPECT_FALSE(button->PopupOpen());
  EXPECT_EQ(ClickCount(), 0);
}

}  // namespace
}  // namespace qm::colorbutton::test

namespace qm::colorbutton::test {
namespace {

// A cancel button the palette cannot switch off (a plain push button of the form, not a sibling control)
// still leaves Escape to the open palette.
TEST_F(ColorButtonTest, EscapeClosesThePaletteBeforeTheFormsCancelButton) {
  PlaceForm(100, 100);
  AddButton();
  platform::PushButton cancel(host.GetForm().hWnd(), u"Cancel");
  cancel.Move(1500, 1500, 1200, 375);
  cancel.SetCancel(true);
  cancel.SetVisible(true);
  int pressed = 0;
  cancel.onClick = [&] { ++pressed; };
  platform::SetFocus(site->hWnd());
  backend.KeyDown(platform::VK_SPACE);
  ASSERT_TRUE(button->PopupOpen());
  backend.KeyDown(platform::VK_ESCAPE);
  EXPECT_FALSE(button->PopupOpen());
  EXPECT_EQ(pressed, 0);
  backend.KeyDown(platform::VK_ESCAPE);  // with the palette closed the form's cancel button takes it
  EXPECT_EQ(pressed, 1);
}

}  // namespace
}  // namespace qm::colorbutton::test
