// What assistive technologies read of the colour button and its palette: colours by name or RGB value, the entry
// under the pointer, and presses that act as clicks.
#include <gtest/gtest.h>

#include "platform/core/Accessible.h"
#include "tests/colorbutton/ColorButtonFixture.h"

namespace qm::colorbutton::test {
namespace {

TEST(ColorNameTest, PaletteColoursByNameOthersByValueSystemColoursAsShown) {
  struct Row {
    OLE_COLOR color;
    const char* name;
  };
  const Row rows[] = {
      {0x00FFFFFF, "white"},          {0x000000FF, "red"},
      {0x00F0CAA6, "sky blue"},       {0x00A4A0A0, "medium grey"},
      {0x00123456, "RGB 86, 52, 18"}, {0x00FFFFFE, "RGB 254, 255, 255"},
      {0x80000012, "black"},  // the button text colour shows black
  };
  for (const Row& row : rows) EXPECT_EQ(ColorName(row.color), row.name) << std::hex << row.color;
}

TEST_F(ColorButtonTest, TheButtonReadsAsItsColourAndThePaletteAsTheEntryUnderThePointer) {
  PlaceForm(100, 100);
  AddButton(300, 300);
  button->SetSelectedColor(0x00123456);
  platform::AccessibleProvider* face = platform::GetAccessibleProvider(site->hWnd());
  ASSERT_NE(face, nullptr);
  EXPECT_EQ(face->Describe().role, platform::AccessRole::PushButton);
  EXPECT_EQ(face->Describe().name, "RGB 86, 52, 18");

  ASSERT_TRUE(face->DoAction(-1, 0));  // as a click: the palette opens
  ASSERT_TRUE(button->PopupOpen());
  platform::AccessibleProvider* palette = platform::GetAccessibleProvider(button->picPopup().hWnd());
  ASSERT_NE(palette, nullptr);
  ASSERT_EQ(palette->PartCount(), 21);
  EXPECT_EQ(palette->DescribePart(5 - 1).name, "red");
  EXPECT_EQ(palette->DescribePart(20).name, "Other...");
  backend.MoveTo(EntryPoint(18));
  EXPECT_EQ(palette->Describe().name, "sky blue");
  EXPECT_TRUE(palette->DescribePart(18 - 1).states & platform::AccessSelected);
  EXPECT_FALSE(palette->DescribePart(5 - 1).states & platform::AccessSelected);

  // Choosing an entry picks its colour and raises Click, as the pointer's release over it does.
  ASSERT_TRUE(palette->DoAction(12 - 1, 0));
  EXPECT_FALSE(button->PopupOpen());
  EXPECT_EQ(button->SelectedColor(), 0x00808000u);
  EXPECT_EQ(ClickCount(), 1);
  EXPECT_EQ(face->Describe().name, "teal");
}

}  // namespace
}  // namespace qm::colorbutton::test
