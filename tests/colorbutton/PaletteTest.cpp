// The palette: its entries, the pop-up's painting, hot tracking over swatches and gaps, and the picks on release.
#include <algorithm>
#include <vector>

#include "tests/colorbutton/ColorButtonFixture.h"

namespace qm::colorbutton::test {
namespace {

using platform::DrawKind;
using platform::DrawLog;
using platform::MouseButton;

constexpr uint32_t Face = 0xC0C0C0, Light = 0xDFDFDF, Shadow = 0x808080;

// Entries and pop-up size are read right after the control is added, with no form shown and
// nothing opened. The backend is declared first so that it outlives the host and the control.
TEST(ColorButtonPalette, EntriesAsLaidOut) {
  platform::HeadlessBackend backend;
  platform::FormHost host;
  auto control = ColorButton::Create();
  host.Add(control, "ctlColor", 0, 0, 735, 255);
  const uint32_t colours[20] = {0xFFFFFF, 0x000000, 0xC0C0C0, 0x808080, 0x0000FF, 0x000080, 0x00FFFF,
                                0x008080, 0x00FF00, 0x008000, 0xFFFF00, 0x808000, 0xFF0000, 0x800000,
                                0xFF00FF, 0x800080, 0xC0DCC0, 0xF0CAA6, 0xF0FBFF, 0xA4A0A0};
  // Entries count from 1, the array from 0. The low byte is red, so 0x0000FF at entry 5 is red and
  // 0xFF0000 at entry 13 is blue.
  for (int16_t j = 1; j <= 20; ++j) {
    SCOPED_TRACE("entry " + std::to_string(j));
    EXPECT_EQ(control->Palette(j).Color, colours[j - 1]);
  }
  // Four columns, 22 pixels apart both ways, starting at 4. Entry 8 is column 3, row 1: left 4 + 3
  // * 22 = 70, top 4 + 22 = 26. A frame is 20 pixels square and its swatch lies 2 pixels inside.
  EXPECT_EQ(control->Palette(1).Frame, (RECT{4, 4, 24, 24}));
  EXPECT_EQ(control->Palette(1).Swatch, (RECT{6, 6, 22, 22}));
  EXPECT_EQ(control->Palette(8).Frame, (RECT{70, 26, 90, 46}));
  EXPECT_EQ(control->Palette(14).Swatch, (RECT{28, 72, 44, 88}));
  EXPECT_EQ(control->Palette(20).Frame, (RECT{70, 92, 90, 112}));
  EXPECT_EQ(control->Palette(21).Color, 0u);
  EXPECT_EQ(control->Palette(21).Frame, (RECT{4, 116, 68, 137}));
  EXPECT_EQ(control->Palette(21).Swatch, (RECT{8, 120, 64, 134}));
  // The margin of 4 repeats at the far sides: 90 + 4 = 94 wide, 137 + 4 = 141 high.
  EXPECT_FLOAT_EQ(control->picPopup().Width(), 94 * 15.0f);
  EXPECT_FLOAT_EQ(control->picPopup().Height(), 141 * 15.0f);
  EXPECT_FALSE(control->PopupOpen()) << "hidden until opened";
}

// Sets up a button with its pop-up still closed, so that a test can attach a recorder or change
// the pop-up before calling Open.
class PopupTest : public ColorButtonTest {
 protected:
  void SetUp() override {
    ColorButtonTest::SetUp();
    PlaceForm(100, 100);
    AddButton();
  }
  // Opening with the mouse leaves the pointer on the button, outside the pop-up, so no entry is
  // hot yet in a fresh fixture. A failed ASSERT here returns from Open only, not from the test.
  void Open() {
    ClickButton();
    ASSERT_TRUE(button->PopupOpen());
  }
  // The pointer goes to a pop-up point; what the pop-up draws meanwhile is returned.
  DrawLog MoveOverPopup(int32_t x, int32_t y) {
    // The surface borrows this local, so the recorder is taken off before the log is returned;
    // later painting must not write to it.
    DrawLog log;
    button->picPopup().Surface().SetRecorder(&log);
    backend.MoveTo(PopupPoint(x, y));
    button->picPopup().Surface().SetRecorder(nullptr);
    return log;
  }
  // Goes to the middle of the frame, for entry 6 the point (36, 36), well away from the gaps where
  // the hot entry would not change.
  DrawLog MoveToEntry(int16_t index) {
    const POINT c = Centre(button->Palette(index).Frame);
    return MoveOverPopup(c.x, c.y);
  }
};

TEST_F(PopupTest, OpeningPaintsEveryEntryWithoutHighlight) {
  DrawLog log;
  button->picPopup().Surface().SetRecorder(&log);
  Open();
  button->picPopup().Surface().SetRecorder(nullptr);
  // One fill per swatch and nothing else: the edges and the text of "Other..." are not recorded,
  // which is why they are checked as pixels below.
  ASSERT_EQ(log.size(), 20u);
  for (int16_t j = 1; j <= 20; ++j) {
    const RECT& s = button->Palette(j).Swatch;
    SCOPED_TRACE("entry " + std::to_string(j));
    EXPECT_EQ(log[j - 1].kind, DrawKind::FilledBox);
    EXPECT_FLOAT_EQ(log[j - 1].x1, s.left * 15.0f);
    // A RECT ends one past its last pixel, a recorded box on it. Entry 1 has bottom 22, so its
    // fill ends at 21 * 15 = 315 twips.
    EXPECT_FLOAT_EQ(log[j - 1].y2, (s.bottom - 1) * 15.0f);
    EXPECT_EQ(log[j - 1].color, button->Palette(j).Color);
  }
  EXPECT_EQ(PopupPixel(0, 0), Light) << "the raised edge of the pop-up";
  EXPECT_EQ(PopupPixel(4, 4), Shadow) << "the sunken edge of a cell";
  EXPECT_EQ(PopupPixel(25, 10), Face) << "a gap";
  EXPECT_EQ(PopupPixel(10, 10), 0xFFFFFFu);
  EXPECT_EQ(PopupPixel(4, 116), Light) << "the raised edge of \"Other...\"";
  EXPECT_EQ(platform::GetCapture(), button->picPopup().hWnd());
}

TEST_F(PopupTest, OtherIsWrittenInThePopupsTextColour) {
  // Set before opening, since it is the opening that paints the text.
  button->picPopup().Surface().SetForeColor(0x0000FF);
  Open();
  const RECT& text = button->Palette(OtherIndex).Swatch;
  int red = 0, black = 0;
  for (int32_t y = text.top; y < text.bottom; ++y) {
    for (int32_t x = text.left; x < text.right; ++x) {
      // Antialiased strokes only come near the colour: mostly red, little of anything else.
      const uint32_t p = PopupPixel(x, y);
      // Each comparison adds 0 or 1. A pixel counts as red with a low byte of at least 0xC0 and
      // the other two at most 0x40; a single black pixel would mean the text ignored the fore
      // colour.
      red += (p & 0xFF) >= 0xC0 && ((p >> 8) & 0xFF) <= 0x40 && ((p >> 16) & 0xFF) <= 0x40;
      black += PopupPixel(x, y) == 0x000000u;
    }
  }
  EXPECT_GT(red, 10);
  EXPECT_EQ(black, 0);
}

TEST_F(PopupTest, HotTrackingHighlightsTheSwatchUnderThePointer) {
  Open();
  DrawLog enter = MoveToEntry(6);
  EXPECT_EQ(button->HotIndex(), 6);
  ASSERT_EQ(enter.size(), 3u);
  // Entry 6 has the frame 26 to 46, so the outer ring runs from 26 to 45 and each further ring
  // lies one pixel inside. The innermost, 28 to 43, covers the swatch's own outermost pixels.
  const float rings[3][4] = {{26, 26, 45, 45}, {27, 27, 44, 44}, {28, 28, 43, 43}};
  const uint32_t ringColours[3] = {0x000000, 0xFFFFFF, 0x000000};
  for (size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(enter[i].kind, DrawKind::Box);
    EXPECT_FLOAT_EQ(enter[i].x1, rings[i][0] * 15);
    EXPECT_FLOAT_EQ(enter[i].y1, rings[i][1] * 15);
    EXPECT_FLOAT_EQ(enter[i].x2, rings[i][2] * 15);
    EXPECT_FLOAT_EQ(enter[i].y2, rings[i][3] * 15);
    EXPECT_EQ(enter[i].color, ringColours[i]);
  }
  EXPECT_EQ(PopupPixel(27, 27), 0xFFFFFFu);
  EXPECT_TRUE(MoveToEntry(6).empty()) << "the same entry again draws nothing";

  DrawLog next = MoveToEntry(7);
  EXPECT_EQ(button->HotIndex(), 7);
  // One refill of the swatch left behind, then three rings around the new one. The refill is
  // needed because the innermost ring had overwritten the swatch's rim.
  ASSERT_EQ(next.size(), 4u);
  EXPECT_EQ(next[0].kind, DrawKind::FilledBox) << "swatch 6 refilled";
  EXPECT_FLOAT_EQ(next[0].x1, 28 * 15);
  EXPECT_EQ(next[0].color, 0x000080u);
  // The restored edge is not recorded, so pixels show that both its rings replaced the black and
  // white ones.
  EXPECT_EQ(PopupPixel(26, 26), Shadow) << "its sunken edge is back";
  EXPECT_EQ(PopupPixel(27, 27), 0x000000u);
  EXPECT_EQ(PopupPixel(28, 28), 0x000080u);
  EXPECT_EQ(next[1].kind, DrawKind::Box);
  EXPECT_FLOAT_EQ(next[1].x1, 48 * 15);
}

TEST_F(PopupTest, GapsMarginAndOutsideKeepTheLastHighlight) {
  Open();
  MoveToEntry(10);
  // In turn: a gap between columns, a gap between rows, the corner margin, the right margin, the
  // space right of "Other...", and two points outside the pop-up.
  const POINT points[] = {{25, 30}, {10, 25}, {2, 2}, {92, 60}, {80, 120}, {-30, 50}, {300, 300}};
  for (const POINT& p : points) {
    SCOPED_TRACE("point " + std::to_string(p.x) + ", " + std::to_string(p.y));
    EXPECT_TRUE(MoveOverPopup(p.x, p.y).empty());
    EXPECT_EQ(button->HotIndex(), 10);
  }
}

TEST_F(PopupTest, OtherGetsNoHighlight) {
  Open();
  MoveToEntry(20);
  DrawLog log = MoveToEntry(OtherIndex);
  EXPECT_EQ(button->HotIndex(), OtherIndex);
  ASSERT_EQ(log.size(), 1u) << "only swatch 20 is restored";
  EXPECT_EQ(log[0].kind, DrawKind::FilledBox);
  // Three operations are the rings of entry 1 alone; a refill for the entry left would make it
  // four.
  EXPECT_TRUE(MoveToEntry(1).size() == 3u) << "leaving \"Other...\" restores nothing";
}

TEST_F(PopupTest, ReleaseOverASwatchPicksItWithClickRaisedBeforeClosing) {
  Open();
  notifications.clear();
  bool openDuringClick = false;
  OLE_COLOR colourDuringClick = 0;
  // The handler runs inside the Click, so it sees the state at that moment: the colour is already
  // stored and the pop-up still open.
  onEvent = [&](const std::string&, int32_t) {
    openDuringClick = button->PopupOpen();
    colourDuringClick = button->SelectedColor();
  };
  // The release picks the hot entry, so the pointer has to enter entry 5 first.
  backend.MoveTo(EntryPoint(5));
  backend.Click(EntryPoint(5));
  EXPECT_EQ(button->SelectedColor(), 0x0000FFu);
  EXPECT_EQ(ClickCount(), 1);
  EXPECT_TRUE(openDuringClick);
  EXPECT_EQ(colourDuringClick, 0x0000FFu);
  // SetSelectedColor would have notified, as it does on every set; a pick does not go through that
  // notification.
  EXPECT_TRUE(notifications.empty()) << "a pick stores the colour directly";
  EXPECT_FALSE(button->PopupOpen());
  EXPECT_EQ(platform::GetCapture(), 0u);
  EXPECT_EQ(FacePixel(10, 8), 0x0000FFu) << "the face shows the red picked";
}

TEST_F(PopupTest, AClickHandlerThatTakesTheButtonOffItsFormEndsItWithThePointerFree) {
  Open();
  // The form holds the only reference: the button is destroyed inside its own Click.
  onEvent = [&](const std::string&, int32_t) { host.Remove(*site); };
  backend.MoveTo(EntryPoint(5));
  backend.Click(EntryPoint(5));
  // The site is gone with the button: its clicks are counted by the name it had.
  const int clicks = std::count_if(events.begin(), events.end(), [](const RaisedEvent& e) {
    return e.control == "ctlColor" && e.id == ClickEventId;
  });
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(host.Find("ctlColor"), nullptr);
  EXPECT_EQ(platform::GetCapture(), 0u);
}

TEST_F(ColorButtonTest, ANotificationHandlerThatTakesTheButtonOffItsFormEndsIt) {
  PlaceForm(100, 100);
  AddButton();
  // The removal happens while SetSelectedColor is still running, so the setter has to finish
  // without its own object. Afterwards only the host is asked.
  host.onPropertyChanged = [&](platform::ControlSite& s, const std::string&) { host.Remove(s); };
  button->SetSelectedColor(0x0000FF);
  EXPECT_EQ(host.Find("ctlColor"), nullptr);
}

TEST_F(PopupTest, ReleaseInAGapPicksTheSwatchHighlightedLast) {
  Open();
  MoveToEntry(11);
  // The frames of entries 10 and 11 end at 46 and start at 48, so x = 47 hits neither. The pick
  // follows the hot entry, not the point of release.
  backend.Click(PopupPoint(47, 57));  // between swatches 10 and 11
  EXPECT_EQ(button->SelectedColor(), 0xFFFF00u);
  EXPECT_EQ(ClickCount(), 1);
}

// A left release inside the pop-up with a hot entry would pick; each case lacks one of these
// conditions.
struct NoPickCase {
  const char* name;
  int16_t hotEntry;  // 0: the pointer enters nothing
  MouseButton buttonReleased;
  POINT at;  // pop-up pixels
};

class NoPickTest : public PopupTest, public ::testing::WithParamInterface<NoPickCase> {};

TEST_P(NoPickTest, ClosesWithoutChoosing) {
  const NoPickCase& c = GetParam();
  Open();
  if (c.hotEntry) MoveToEntry(c.hotEntry);
  backend.Click(PopupPoint(c.at.x, c.at.y), c.buttonReleased);
  EXPECT_FALSE(button->PopupOpen());
  // White is both the default and the colour of entry 1, so the colour alone could not reveal a
  // pick of that entry; the click count does.
  EXPECT_EQ(button->SelectedColor(), 0xFFFFFFu);
  EXPECT_EQ(ClickCount(), 0);
}

INSTANTIATE_TEST_SUITE_P(NoPick, NoPickTest,
                         ::testing::Values(NoPickCase{"RightButtonOverASwatch", 5, MouseButton::Right, {14, 36}},
                                           NoPickCase{"MiddleButtonOverASwatch", 5, MouseButton::Middle, {14, 36}},
                                           NoPickCase{"OutsideThePopup", 5, MouseButton::Left, {120, 36}},
                                           NoPickCase{"JustPastTheRightEdge", 5, MouseButton::Left, {94, 36}},
                                           NoPickCase{"NothingEnteredYet", 0, MouseButton::Left, {2, 2}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PopupTest, HotIndexSurvivesClosingAndReopening) {
  Open();
  MoveToEntry(9);
  backend.KeyDown(platform::VK_ESCAPE);
  ASSERT_FALSE(button->PopupOpen());

  DrawLog reopen;
  button->picPopup().Surface().SetRecorder(&reopen);
  backend.KeyDown(platform::VK_SPACE);
  button->picPopup().Surface().SetRecorder(nullptr);
  // Entry 9 is still the hot index, yet no ring is drawn, so the index alone does not tell what is
  // highlighted on screen.
  for (const auto& op : reopen) EXPECT_NE(op.kind, DrawKind::Box) << "painted without any highlight";
  EXPECT_EQ(button->HotIndex(), 9);
  EXPECT_TRUE(MoveToEntry(9).empty()) << "entering the old hot swatch draws none";
  // A release before the pointer entered another entry picks the old one.
  backend.Click(PopupPoint(47, 57));
  EXPECT_EQ(button->SelectedColor(), 0x00FF00u);
  EXPECT_EQ(ClickCount(), 1);
}

TEST_F(PopupTest, PressOnASwatchDoesNothingUntilTheRelease) {
  Open();
  backend.MoveTo(EntryPoint(2));
  // Entry 2 is black, unlike the white default, so the pick shows in the colour once the button is
  // released.
  backend.Press(EntryPoint(2));
  EXPECT_TRUE(button->PopupOpen());
  EXPECT_EQ(platform::GetFocus(), site->hWnd()) << "the pop-up takes no focus";
  EXPECT_EQ(ClickCount(), 0);
  backend.Release(EntryPoint(2));
  EXPECT_EQ(button->SelectedColor(), 0x000000u);
}

}  // namespace
}  // namespace qm::colorbutton::test
