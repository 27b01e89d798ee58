// The General page's controls: their places, sizes and captions, what they sit in, and the tab order.
#include <string>
#include <vector>

#include "platform/container/PageFrame.h"
#include "platform/core/Messages.h"
#include "tests/propertypage/GeneralFixture.h"

namespace qm::propertypage::test {
namespace {

using platform::Control;

// Places are read back from the live page in twips, relative to the window a control sits in, and
// compared with literal numbers; a second check takes the windows' screen rectangles and works in
// pixels. Both use the page the fixture has already initialised and shown. The tab order needs a
// surrounding dialog, so that test builds its own backend and page frame and presses Tab while the
// frame runs modally.
TEST_F(GeneralTest, ThePageIsCaptionedGeneralAtItsSize) {
  EXPECT_EQ(page->Caption(), u"General");
  EXPECT_EQ(page->PageWidth(), 5925.0f);
  EXPECT_EQ(page->PageHeight(), 3495.0f);
}

// Goes through three groups: controls with a caption, the two drop-down lists, whose height is not
// a fixed number, and the colour buttons, which are measured through the sites that hold them. The
// parent is checked along with the place because Left and Top mean nothing without it.
TEST_F(GeneralTest, ControlsSitAtTheirPlacesWithTheirCaptions) {
  struct Row {
    const char* name;
    const Control& control;
    // The caption is read from the concrete control when the row is built, as the loop handles the
    // control only through its base class.
    std::u16string caption, expected;
    HWND inside;
    float left, top, width, height;
  };
  General& p = *page;
  const HWND pageWindow = p.hWnd(), dates = p.fraDateSelection.hWnd(), weekday = p.fraFirstDayOfWeek.hWnd(),
             language = p.fraLanguage.hWnd(), colour = p.fraColour.hWnd();
  const Row rows[] = {
      {"date frame", p.fraDateSelection, p.fraDateSelection.Caption(), u"Date Selection", pageWindow, 120, 240, 2655,
       1935},
      {"fire label", p.lblFireEvent, p.lblFireEvent.Caption(), u"Fire event in case of:", dates, 240, 360, 1695, 375},
      {"single", p.chkSnglClckEvent, p.chkSnglClckEvent.Caption(), u"SingleClick", dates, 480, 705, 1095, 375},
      {"double", p.chkDblClckEvent, p.chkDblClckEvent.Caption(), u"DoubleClick", dates, 480, 1095, 1695, 255},
      {"return", p.chkReturnkeyEvent, p.chkReturnkeyEvent.Caption(), u"Return/Enter key", dates, 480, 1305, 1935, 495},
      {"weekday frame", p.fraFirstDayOfWeek, p.fraFirstDayOfWeek.Caption(), u"First day of the week", pageWindow, 120,
       2280, 2655, 975},
      {"language frame", p.fraLanguage, p.fraLanguage.Caption(), u"Language", pageWindow, 3000, 240, 2655, 975},
      {"colour frame", p.fraColour, p.fraColour.Caption(), u"Colour", pageWindow, 3000, 1320, 2655, 1935},
      {"selected label", p.lblSelectedDate, p.lblSelectedDate.Caption(), u"Selected date:", colour, 120, 360, 1815,
       255},
      {"background label", p.lblBackground, p.lblBackground.Caption(), u"Background:", colour, 240, 840, 975, 255},
      {"foreground label", p.lblForeground, p.lblForeground.Caption(), u"Foreground:", colour, 240, 1275, 975, 255},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(row.caption, row.expected);
    EXPECT_EQ(row.control.Parent(), row.inside);
    EXPECT_EQ(row.control.Left(), row.left);
    EXPECT_EQ(row.control.Top(), row.top);
    EXPECT_EQ(row.control.Width(), row.width);
    EXPECT_EQ(row.control.Height(), row.height);
    EXPECT_TRUE(row.control.Visible());
  }

  // The lists keep the height their font gives, as every drop-down list does.
  platform::ComboBox reference(pageWindow);
  reference.SetFont(p.LanguageCombo.GetFont()->Clone());
  // The 315 asked for here is not the expected height. The page's lists are compared with whatever
  // height the reference ends up with, so the test holds no number that depends on the font.
  reference.Move(360, 360, 2055, 315);
  for (const auto& [list, frame] :
       {std::pair{&p.FirstDayOfWeekCombo, weekday}, std::pair{&p.LanguageCombo, language}}) {
    EXPECT_EQ(list->Parent(), frame);
    EXPECT_EQ(list->Left(), 360.0f);
    EXPECT_EQ(list->Top(), 360.0f);
    EXPECT_EQ(list->Width(), 2055.0f);
    EXPECT_EQ(list->Height(), reference.Height());
  }

  struct ButtonRow {
    const char* name;
    platform::ControlSite& site;
    float left, top, width, height;
  };
  // Neither the top of 820 nor the height of 250 is a whole number of pixels at 15 twips each
  // (54.67 and 16.67), yet the sites have to report the exact twips.
  const ButtonRow buttons[] = {{"ctlSelBackgroundColour", p.ctlSelBackgroundColourSite(), 1560, 820, 735, 255},
                               {"ctlSelForegroundColour", p.ctlSelForegroundColourSite(), 1560, 1230, 735, 250}};
  for (const ButtonRow& b : buttons) {
    SCOPED_TRACE(b.name);
    EXPECT_EQ(b.site.Name(), b.name);
    EXPECT_EQ(platform::GetParent(b.site.hWnd()), colour);
    EXPECT_EQ(b.site.Left(), b.left);
    EXPECT_EQ(b.site.Top(), b.top);
    EXPECT_EQ(b.site.Width(), b.width);
    EXPECT_EQ(b.site.Height(), b.height);
  }
}

TEST_F(GeneralTest, NestedPlacesAddUpOnTheScreen) {
  // 15 twips to the pixel: the double-click box sits at 120 + 480 = 600, 240 + 1095 = 1335 twips of the page.
  const RECT pageRect = ScreenRect(page->hWnd());
  const RECT box = ScreenRect(page->chkDblClckEvent.hWnd());
  // Distances are taken from the page's own corner, so the page's position on the screen does not
  // matter: 600 / 15 = 40 and 1335 / 15 = 89.
  EXPECT_EQ(box.left - pageRect.left, 40);
  EXPECT_EQ(box.top - pageRect.top, 89);
  EXPECT_EQ(box.right - box.left, 113);
  EXPECT_EQ(box.bottom - box.top, 17);
  // The foreground button at 3000 + 1560 = 4560, 1320 + 1230 = 2550 twips, 735 x 250 (49 x 17 pixels).
  const RECT fore = ScreenRect(page->ctlSelForegroundColourSite().hWnd());
  EXPECT_EQ(fore.left - pageRect.left, 304);
  EXPECT_EQ(fore.top - pageRect.top, 170);
  EXPECT_EQ(fore.right - fore.left, 49);
  // 250 / 15 is 16.67, which is expected to round up to 17 rather than be cut to 16.
  EXPECT_EQ(fore.bottom - fore.top, 17);
}

// The backend is declared before the frame, so it outlives the windows made in it. The expected
// list starts with the control that has the focus when the frame opens and ends with the frame's
// tab strip, after the last control of the page.
TEST(GeneralTabOrder, TabVisitsTheSwitchesBottomUpThenColoursLanguageAndWeekday) {
  platform::HeadlessBackend backend;
  platform::PageFrame frame;
  // The frame takes ownership of the page; the reference is good only as long as the frame lives.
  auto& page = static_cast<General&>(frame.AddPage(std::make_unique<General>()));
  // Gives the page a control to load from. The colour buttons are shown only by a load that runs
  // to its end, and both are among the expected stops.
  frame.SetSelection({std::make_shared<FakeCalendar>()});
  const std::vector<HWND> expected = {page.chkReturnkeyEvent.hWnd(),
                                      page.chkDblClckEvent.hWnd(),
                                      page.chkSnglClckEvent.hWnd(),
                                      page.ctlSelBackgroundColourSite().hWnd(),
                                      page.ctlSelForegroundColourSite().hWnd(),
                                      page.LanguageCombo.hWnd(),
                                      page.FirstDayOfWeekCombo.hWnd(),
                                      frame.Tabs().hWnd()};
  std::vector<HWND> visited;
  // Has to be set before ShowModal, which runs it while the frame is up; the windows visited are
  // compared after that call returns.
  backend.SetModalDriver([&](HWND) {
    visited.push_back(platform::GetFocus());
    // Starts at 1 because the opening focus is already recorded: eight expected windows take seven
    // presses.
    for (size_t i = 1; i < expected.size(); ++i) {
      backend.Type(platform::VK_TAB);
      visited.push_back(platform::GetFocus());
    }
  });
  frame.ShowModal();
  EXPECT_EQ(visited, expected);
}

}  // namespace
}  // namespace qm::propertypage::test
