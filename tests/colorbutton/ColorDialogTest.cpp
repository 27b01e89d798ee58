// The run time's colour dialog through ChooseColorA: mouse and keyboard, custom colours, collapsed opening.
#include <array>
#include <functional>

#include "platform/backend/headless/HeadlessBackend.h"
#include "platform/controls/ColorDialog.h"
#include "platform/draw/Color.h"
#include "tests/colorbutton/DialogDriving.h"

namespace qm::colorbutton::test {
namespace {

using platform::CC_FULLOPEN;
using platform::CC_RGBINIT;
using platform::CHOOSECOLOR;
using platform::ColorDialog;
using platform::HWND;
using platform::RGB;

// Drives the colour dialog as a user would and checks what ChooseColorA returns and leaves in the
// caller's record. Each fixture test passes Run a driver; Run fills the record, installs the
// driver in the headless backend and calls ChooseColorA, which hands the driver the open dialog.
// The driver clicks, types and reads the controls, and closes the dialog by OK, Cancel, Return or
// Escape. A driver that returns without doing so counts as a cancel. Assertions after Run then
// look at the record and the custom colours, which must change only after an accepted dialog.
class ColorDialogTest : public ::testing::Test {
 protected:
  // White in each slot makes a stray write visible, since the tests' start colour and the stored
  // custom colour are not white.
  ColorDialogTest() { custom.fill(0xFFFFFF); }
  // Runs the dialog with a driver; returns what ChooseColorA returned.
  int32_t Run(uint32_t flags, std::function<void(ColorDialog&)> drive) {
    // Set anew on each run, so a second Run in one test starts from `start` and not from the
    // previous result. lStructSize is left alone, which lets a test put a wrong size in the record
    // beforehand.
    record.rgbResult = start;
    record.lpCustColors = custom.data();
    record.Flags = flags;
    // The driver is copied into the lambda because the backend holds the lambda beyond this
    // statement; `shown` counts how often a dialog really came up.
    backend.SetModalDriver([&, drive](HWND form) {
      ++shown;
      drive(DialogOf(form));
    });
    return platform::ChooseColorA(&record);
  }
  // Sends each character's code as a key code. That works for digits, whose virtual key codes
  // equal their character codes, and the callers pass only digits.
  void Type(const char* keys) {
    for (const char* k = keys; *k; ++k) backend.Type(static_cast<int16_t>(*k));
  }

  // Declared first, so it is constructed before the other members and destroyed after them.
  platform::HeadlessBackend backend;
  CHOOSECOLOR record;
  uint32_t start = RGB(10, 20, 30);
  std::array<uint32_t, 16> custom{};
  int shown = 0;
};

TEST_F(ColorDialogTest, StartsFromTheGivenColourAndReturnsThePickedOne) {
  const int32_t result = Run(CC_RGBINIT | CC_FULLOPEN, [&](ColorDialog& d) {
    EXPECT_EQ(d.Color(), RGB(10, 20, 30));
    EXPECT_EQ(d.RedField().Value(), 10);
    EXPECT_EQ(d.GreenField().Value(), 20);
    EXPECT_EQ(d.BlueField().Value(), 30);
    EXPECT_EQ(d.Preview().Surface().PixelAt(5, 5), RGB(10, 20, 30));
    backend.Click(CellPoint(d.BasicGrid(), 20));
    EXPECT_EQ(d.BasicGrid().Selected(), 20);
    // A click on a swatch must also reach the number fields, not just the grid's selection.
    EXPECT_EQ(d.RedField().Value(), platform::RedOf(ColorDialog::BasicColors()[20]));
    backend.Click(MiddleOf(d.OkButton()));
  });
  EXPECT_EQ(shown, 1);
  EXPECT_EQ(result, 1);
  EXPECT_EQ(record.rgbResult, ColorDialog::BasicColors()[20]);
}

TEST_F(ColorDialogTest, RedGreenBlueTypedWithTheKeyboardAndReturnForOk) {
  const int32_t result = Run(CC_RGBINIT | CC_FULLOPEN, [&](ColorDialog& d) {
    backend.Click(MiddleOf(d.RedField()));
    // The field held 10 and must read 12, not 1012: typing after the click replaces the old
    // number. The same holds for the fields reached by Tab below.
    Type("12");
    EXPECT_EQ(d.RedField().Text(), "12");
    backend.Type(platform::VK_TAB);
    EXPECT_TRUE(d.GreenField().HasFocus());
    Type("300");  // beyond the range: the largest value
    EXPECT_EQ(d.GreenField().Text(), "255");
    backend.Type(platform::VK_TAB);
    Type("78");
    // Removes the 8 of 78 and leaves 7, which already counts as the field's value without leaving
    // the field.
    backend.Type(platform::VK_BACK);
    EXPECT_EQ(d.BlueField().Value(), 7);
    EXPECT_EQ(d.Color(), RGB(12, 255, 7));
    EXPECT_EQ(d.Preview().Surface().PixelAt(5, 5), RGB(12, 255, 7));
    // Pressed while the blue field has the focus: Return accepts the dialog from there as the OK
    // button does.
    backend.Type(platform::VK_RETURN);
  });
  EXPECT_EQ(result, 1);
  EXPECT_EQ(record.rgbResult, RGB(12, 255, 7));
}

TEST_F(ColorDialogTest, SpinArrowsAndStepKeys) {
  const int32_t result = Run(CC_RGBINIT | CC_FULLOPEN, [&](ColorDialog& d) {
    platform::NumericField& blue = d.BlueField();
    backend.Click(ClientPoint(blue, blue.UpArrowRect()));
    backend.Click(ClientPoint(blue, blue.UpArrowRect()));
    backend.Click(ClientPoint(blue, blue.DownArrowRect()));
    // Two steps up and one down from the starting blue of 30.
    EXPECT_EQ(blue.Value(), 31);
    // The clicks on the arrows gave the field the focus, so the keys act on it. Page Up adds 16:
    // 31 becomes 47.
    backend.KeyDown(platform::VK_PRIOR);
    EXPECT_EQ(blue.Value(), 47);
    backend.KeyDown(platform::VK_DOWN);
    EXPECT_EQ(blue.Value(), 46);
    // Five page steps are more than 46 can take, so the later presses must hold the value at 0 and
    // not wrap or go negative.
    for (int i = 0; i < 5; ++i) backend.KeyDown(platform::VK_NEXT);
    EXPECT_EQ(blue.Value(), 0) << "kept in the range";
    backend.Click(MiddleOf(d.OkButton()));
  });
  EXPECT_EQ(result, 1);
  EXPECT_EQ(record.rgbResult, RGB(10, 20, 0));
}

TEST_F(ColorDialogTest, ArrowKeysMoveThroughTheBasicColours) {
  const int32_t result = Run(CC_RGBINIT | CC_FULLOPEN, [&](ColorDialog& d) {
    EXPECT_TRUE(d.BasicGrid().HasFocus()) << "the grid is the first tab stop";
    backend.KeyDown(platform::VK_RIGHT);  // the first key selects cell 0
    backend.KeyDown(platform::VK_RIGHT);
    backend.KeyDown(platform::VK_RIGHT);
    backend.KeyDown(platform::VK_DOWN);
    // Three presses of Right reach cell 2, and Down adds one row of 8 cells: 2 + 8 = 10.
    EXPECT_EQ(d.BasicGrid().Selected(), 10);
    backend.KeyDown(platform::VK_UP);
    // The second Up finds no row above cell 2 and must leave the selection there.
    backend.KeyDown(platform::VK_UP);
    EXPECT_EQ(d.BasicGrid().Selected(), 2);
    backend.Type(platform::VK_RETURN);
  });
  EXPECT_EQ(result, 1);
  EXPECT_EQ(record.rgbResult, ColorDialog::BasicColors()[2]);
}

TEST_F(ColorDialogTest, CustomColoursAreShownAndWrittenBackOnlyAfterOk) {
  custom[3] = RGB(1, 2, 3);
  const int32_t cancelled = Run(CC_RGBINIT | CC_FULLOPEN, [&](ColorDialog& d) {
    EXPECT_EQ(d.CustomGrid().ColorAt(3), RGB(1, 2, 3));
    backend.Click(MiddleOf(d.AddCustomButton()));
    // No slot was selected, so the colour goes into slot 0 of the dialog's own copy. The caller's
    // array must not show it, as the check after the cancel proves.
    EXPECT_EQ(d.CustomColors()[0], RGB(10, 20, 30));
    backend.Type(platform::VK_ESCAPE);
  });
  EXPECT_EQ(cancelled, 0);
  EXPECT_EQ(custom[0], 0xFFFFFFu);
  EXPECT_EQ(record.rgbResult, RGB(10, 20, 30)) << "untouched";

  const int32_t accepted = Run(CC_RGBINIT | CC_FULLOPEN, [&](ColorDialog& d) {
    backend.Click(CellPoint(d.CustomGrid(), 3));
    EXPECT_EQ(d.Color(), RGB(1, 2, 3));
    backend.Click(CellPoint(d.CustomGrid(), 5));  // selects the slot, and takes its colour
    // Picking a basic colour must change the current colour without dropping the selected custom
    // slot 5, or the next click would store it elsewhere.
    backend.Click(CellPoint(d.BasicGrid(), 0));
    backend.Click(MiddleOf(d.AddCustomButton()));  // into the selected slot
    backend.Click(MiddleOf(d.OkButton()));
  });
  EXPECT_EQ(accepted, 1);
  EXPECT_EQ(custom[5], ColorDialog::BasicColors()[0]);
  EXPECT_EQ(custom[3], RGB(1, 2, 3));
  EXPECT_EQ(record.rgbResult, ColorDialog::BasicColors()[0]);
}

TEST_F(ColorDialogTest, WithoutFullOpenTheDefiningPartOpensOnRequest) {
  const int32_t result = Run(0, [&](ColorDialog& d) {
    // Run still puts the start colour in rgbResult, but without the flag the dialog must ignore
    // it.
    EXPECT_EQ(d.Color(), 0u) << "without CC_RGBINIT the dialog starts from black";
    EXPECT_FALSE(d.FullOpen());
    EXPECT_FALSE(d.RedField().Visible());
    const float narrow = d.Width();
    backend.Click(MiddleOf(d.DefineButton()));
    EXPECT_TRUE(d.FullOpen());
    EXPECT_TRUE(d.RedField().Visible());
    EXPECT_GT(d.Width(), narrow);
    // The part can only be opened, not folded again, so its button is disabled once used.
    EXPECT_FALSE(d.DefineButton().Enabled());
    backend.Click(MiddleOf(d.CancelButton()));
  });
  EXPECT_EQ(result, 0);
}

TEST_F(ColorDialogTest, ARecordOfAnotherSizeShowsNothing) {
  // Run keeps this size, and ChooseColorA must return 0 before any window appears, so the driver
  // is never called.
  record.lStructSize = 40;
  EXPECT_EQ(Run(CC_RGBINIT, [](ColorDialog&) {}), 0);
  EXPECT_EQ(shown, 0);
  EXPECT_EQ(platform::ChooseColorA(nullptr), 0);
}

TEST_F(ColorDialogTest, ClosingTheWindowIsACancel) {
  // The empty driver presses no button; the dialog was shown once and still gives 0.
  EXPECT_EQ(Run(CC_RGBINIT | CC_FULLOPEN, [](ColorDialog&) {}), 0);
  EXPECT_EQ(shown, 1);
}

TEST(ColorDialogColours, FortyEightDistinctBasicColoursFromWhiteToBlack) {
  const auto& basic = ColorDialog::BasicColors();
  // Compares each pair once. Distinct colours let the other tests tell from rgbResult alone which
  // cell was picked.
  for (size_t i = 0; i < basic.size(); ++i)
    for (size_t j = i + 1; j < basic.size(); ++j) EXPECT_NE(basic[i], basic[j]) << i << " and " << j;
  EXPECT_EQ(basic[8], RGB(255, 0, 0));
  EXPECT_EQ(basic[40], RGB(0, 0, 0));
  EXPECT_EQ(basic[47], RGB(255, 255, 255));
}

// Goes from the control's window to its label and reads the label's name. A missing provider gives
// an empty string, so a test fails on the comparison and not on a null pointer.
std::string LabelOf(const platform::Control& c) {
  const platform::AccessibleProvider* label = platform::GetAccessibleProvider(platform::GetAccessibleLabel(c.hWnd()));
  return label ? label->Describe().name : std::string();
}

// Readers find the dialog by its title, the fields named by their captions with their numbers in range (a value
// set by a reader is clamped and changes the colour), and each grid named by its caption with its swatches.
TEST_F(ColorDialogTest, ReadersFindTheTitleTheLabelledFieldsWithValuesAndTheSwatches) {
  // An ASSERT inside the driver leaves only the lambda; the dialog then closes as a cancel, and
  // the check of the result after Run fails too.
  const int32_t result = Run(CC_RGBINIT | CC_FULLOPEN, [&](ColorDialog& d) {
    EXPECT_EQ(d.Describe().name, "Colour");
    for (platform::NumericField* f : {&d.RedField(), &d.GreenField(), &d.BlueField()})
      ASSERT_NE(platform::GetAccessibleLabel(f->hWnd()), 0u);
    EXPECT_EQ(LabelOf(d.GreenField()), "Green:");
    const std::optional<platform::AccessibleValue> red = d.RedField().CurrentValue();
    ASSERT_TRUE(red);
    EXPECT_EQ(red->current, 10);
    EXPECT_EQ(red->minimum, 0);
    EXPECT_EQ(red->maximum, 255);
    // 300.4 is clamped to 255, and only red changes: the colour keeps its green 20 and blue 30.
    EXPECT_TRUE(d.RedField().SetCurrentValue(300.4));
    EXPECT_EQ(d.RedField().Value(), 255);
    EXPECT_EQ(d.Color(), RGB(255, 20, 30));

    EXPECT_EQ(LabelOf(d.BasicGrid()), "Basic colours:");
    ASSERT_EQ(d.BasicGrid().PartCount(), d.BasicGrid().Count());
    const uint32_t c = ColorDialog::BasicColors()[20];
    EXPECT_EQ(d.BasicGrid().DescribePart(20).name, "RGB " + std::to_string(platform::RedOf(c)) + ", " +
                                                       std::to_string(platform::GreenOf(c)) + ", " +
                                                       std::to_string(platform::BlueOf(c)));
    // The action on a part must work like a click on that swatch, replacing the colour set through
    // the red field.
    ASSERT_TRUE(d.BasicGrid().DoAction(20, 0));
    EXPECT_TRUE(d.BasicGrid().DescribePart(20).states & platform::AccessSelected);
    EXPECT_EQ(d.Color(), c);
    backend.Click(MiddleOf(d.OkButton()));
  });
  EXPECT_EQ(result, 1);
}

}  // namespace
}  // namespace qm::colorbutton::test
