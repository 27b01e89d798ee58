// The open palette by keyboard: the hot entry the arrows, Home and End lead to, drawn and told to readers, the
// colour Return or Space chooses, "Other..." reached the same way, and Return kept from the form's default button.
#include <vector>

#include "platform/controls/PushButton.h"
#include "platform/core/Accessible.h"
#include "tests/colorbutton/ColorButtonFixture.h"
#include "tests/colorbutton/DialogDriving.h"

namespace qm::colorbutton::test {
namespace {

using platform::VK_DOWN;
using platform::VK_END;
using platform::VK_HOME;
using platform::VK_LEFT;
using platform::VK_RETURN;
using platform::VK_RIGHT;
using platform::VK_SPACE;
using platform::VK_UP;

class PaletteKeysTest : public ColorButtonTest {
 protected:
  void SetUp() override {
    ColorButtonTest::SetUp();
    PlaceForm(100, 100);
    AddButton().SetSelectedColor(0x000000FF);  // red, entry 5
    platform::SetFocus(site->hWnd());
    backend.KeyDown(VK_SPACE);
    ASSERT_TRUE(button->PopupOpen());
  }
  void Keys(const std::vector<int16_t>& keys) {
    for (int16_t k : keys) backend.KeyDown(k);
  }
};

struct Walk {
  const char* name;
  std::vector<int16_t> keys;
  int16_t hot;
};

// The first key shows the selected colour's entry; then Left and Right walk in reading order, Up and Down by rows,
// with "Other..." below the last row; the edges hold.
TEST_F(PaletteKeysTest, ArrowsHomeAndEndLeadToTheirEntries) {
  const std::vector<Walk> walks{
      {"the first key shows the selected colour", {VK_RIGHT}, 5},
      {"right and down", {VK_RIGHT, VK_RIGHT, VK_DOWN}, 10},
      {"left past a row's start", {VK_DOWN, VK_LEFT}, 4},
      {"left at the first entry holds", {VK_HOME, VK_LEFT, VK_UP}, 1},
      {"down from the last row is Other", {VK_DOWN, VK_DOWN, VK_DOWN, VK_DOWN, VK_DOWN}, OtherIndex},
      {"up from Other is the last row's first", {VK_END, VK_UP}, 17},
      {"right at Other holds", {VK_END, VK_RIGHT, VK_DOWN}, OtherIndex},
  };
  for (const Walk& w : walks) {
    SCOPED_TRACE(w.name);
    backend.KeyDown(platform::VK_ESCAPE);
    backend.KeyDown(VK_SPACE);
    Keys(w.keys);
    EXPECT_EQ(button->HotIndex(), w.hot);
    EXPECT_TRUE(button->KeyHot());
    EXPECT_TRUE(button->PopupOpen());
  }
  EXPECT_EQ(ClickCount(), 0);
}

// The hot swatch carries the pointer's black-white-black rings, and the one left is painted as it was; "Other..."
// gets a dotted rectangle that goes when the keys leave it.
TEST_F(PaletteKeysTest, TheHotEntryIsDrawnAndTheLastOneRestored) {
  const RECT& f = button->Palette(6).Frame;
  const uint32_t before = PopupPixel(f.left + 1, f.top + 1);
  Keys({VK_RIGHT, VK_RIGHT});  // 5, then 6
  EXPECT_EQ(PopupPixel(f.left, f.top), 0x000000u);
  EXPECT_EQ(PopupPixel(f.left + 1, f.top + 1), 0xFFFFFFu);
  Keys({VK_RIGHT});
  EXPECT_EQ(PopupPixel(f.left + 1, f.top + 1), before) << "the swatch the keys left is painted as it was";
  const RECT& o = button->Palette(OtherIndex).Frame;
  const uint32_t plain = PopupPixel(o.left + 3, o.top + 3);
  Keys({VK_END});
  EXPECT_NE(PopupPixel(o.left + 3, o.top + 3), plain) << "no mark on Other...";
  Keys({VK_UP});
  EXPECT_EQ(PopupPixel(o.left + 3, o.top + 3), plain);
}

// Return and Space choose the hot swatch: the colour, one Click, the palette closed; with a default button on the
// form, Return never reaches it while the palette is open, nor before a key drew an entry.
TEST_F(PaletteKeysTest, ReturnOrSpaceChoosesTheHotSwatchAndReturnNeverPressesTheDefaultButton) {
  platform::PushButton ok(host.GetForm().hWnd(), u"OK");
  ok.Move(1500, 1500, 1200, 375);
  ok.SetDefault(true);
  ok.SetVisible(true);
  int pressed = 0;
  ok.onClick = [&] { ++pressed; };
  Keys({VK_RETURN});
  EXPECT_TRUE(button->PopupOpen()) << "Return before any entry was drawn";
  Keys({VK_DOWN, VK_DOWN, VK_RIGHT, VK_RETURN});  // red, then green (9), then dark green (10)
  EXPECT_FALSE(button->PopupOpen());
  EXPECT_EQ(button->SelectedColor(), 0x008000u);
  EXPECT_EQ(ClickCount(), 1);
  Keys({VK_SPACE, VK_HOME, VK_SPACE});
  EXPECT_FALSE(button->PopupOpen());
  EXPECT_EQ(button->SelectedColor(), 0xFFFFFFu);
  EXPECT_EQ(ClickCount(), 2);
  EXPECT_EQ(pressed, 0);
  EXPECT_EQ(platform::GetFocus(), site->hWnd());
}

// "Other..." by keys, and by its action, opens the colour dialog; OK there picks its colour.
TEST_F(PaletteKeysTest, OtherChosenByKeysOrByItsActionOpensTheColourDialog) {
  int dialogs = 0;
  const uint32_t chosen = platform::ColorDialog::BasicColors()[13];
  backend.SetModalDriver([&](platform::HWND form) {
    platform::ColorDialog& d = DialogOf(form);
    ++dialogs;
    backend.Click(CellPoint(d.BasicGrid(), 13));
    backend.Click(MiddleOf(d.OkButton()));
  });
  Keys({VK_END, VK_RETURN});
  EXPECT_EQ(dialogs, 1);
  EXPECT_EQ(button->SelectedColor(), chosen);
  EXPECT_EQ(ClickCount(), 1);
  EXPECT_FALSE(button->PopupOpen());

  Keys({VK_SPACE});
  platform::AccessibleProvider* palette = platform::GetAccessibleProvider(button->picPopup().hWnd());
  ASSERT_NE(palette, nullptr);
  ASSERT_TRUE(palette->DoAction(OtherIndex - 1, 0));
  EXPECT_EQ(dialogs, 2) << "the action of Other... closed the palette without the dialog";
}

// Readers hear the hot entry as the palette's focused part, named by its colour.
TEST_F(PaletteKeysTest, TheHotEntryIsTheFocusedNamedPart) {
  platform::AccessibleProvider* palette = platform::GetAccessibleProvider(button->picPopup().hWnd());
  ASSERT_NE(palette, nullptr);
  Keys({VK_RIGHT, VK_DOWN});
  std::vector<std::string> focused;
  for (int32_t part = 0; part < palette->PartCount(); ++part) {
    const platform::AccessibleNode node = palette->DescribePart(part);
    if (node.states & platform::AccessFocused) focused.push_back(node.name);
  }
  EXPECT_EQ(focused, (std::vector<std::string>{"green"}));
  EXPECT_EQ(palette->Describe().name, "green");
  Keys({VK_END});
  EXPECT_TRUE(palette->DescribePart(OtherIndex - 1).states & platform::AccessFocused);
}

}  // namespace
}  // namespace qm::colorbutton::test
