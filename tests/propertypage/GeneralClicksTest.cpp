// The General page's edits: each user action on an editing control marks the page changed once and does nothing else.
#include <functional>
#include <string>

#include "platform/core/Messages.h"
#include "tests/propertypage/GeneralFixture.h"

namespace qm::propertypage::test {
namespace {

// The tests drive the page with mouse and keyboard input sent through the headless backend at
// screen positions, so they rely on the fixture having shown the page. Load copies the first
// fake's values into the controls; the outcome is then read from the controls, from the mark
// counter in the site and from the fakes' call logs. Loading changes the same controls as a user
// does, yet it has to leave the counter at zero.
TEST_F(GeneralTest, LoadingSetsTheControlsWithoutMarkingThePageChanged) {
  for (const char* name : {"SnglClckEvent", "DblClckEvent", "ReturnkeyEvent"}) first->Set(name, Variant::Boolean(true));
  first->Set("Language", Variant(int32_t{6}));
  Load();
  EXPECT_EQ(page->chkDblClckEvent.Value(), 1);
  // And back: the boxes clear again on a reload, with no mark either.
  for (const char* name : {"SnglClckEvent", "DblClckEvent", "ReturnkeyEvent"})
    first->Set(name, Variant::Boolean(false));
  Load();
  EXPECT_EQ(page->chkDblClckEvent.Value(), 0);
  EXPECT_EQ(site.marks, 0);
}

TEST_F(GeneralTest, EveryEditMarksThePageChangedOnceAndTouchesNoControl) {
  struct Row {
    const char* name;
    std::function<void()> edit;
    std::function<bool()> edited;  // the page's control shows the edit
  };
  // The rows run in sequence without a reload, so edits pile up. Each starts from a value that
  // differs from its target: the fake's boxes are false, its language is 0 and its first weekday
  // is 1.
  const Row rows[] = {
      {"SingleClick", [&] { Click(page->chkSnglClckEvent); }, [&] { return page->chkSnglClckEvent.Value() == 1; }},
      {"DoubleClick", [&] { Click(page->chkDblClckEvent); }, [&] { return page->chkDblClckEvent.Value() == 1; }},
      {"Return key by Space",
       [&] {
         page->chkReturnkeyEvent.SetFocus();
         backend.Type(platform::VK_SPACE);
       },
       [&] { return page->chkReturnkeyEvent.Value() == 1; }},
      {"language by mouse", [&] { PickEntry(page->LanguageCombo, 4); },
       [&] { return page->LanguageCombo.Text() == u"Swedish"; }},
      {"weekday by arrow key",
       [&] {
         page->FirstDayOfWeekCombo.SetFocus();
         // Weekday 1 shows as Sunday, entry 0, so one press of the arrow moves to entry 1, Monday.
         backend.KeyDown(platform::VK_DOWN);
       },
       [&] { return page->FirstDayOfWeekCombo.Text() == u"Monday"; }},
      {"background colour", [&] { PickSwatch(page->ctlSelBackgroundColourSite(), page->ctlSelBackgroundColour(), 3); },
       [&] {
         return page->ctlSelBackgroundColour().SelectedColor() == page->ctlSelBackgroundColour().Palette(3).Color;
       }},
      {"foreground colour", [&] { PickSwatch(page->ctlSelForegroundColourSite(), page->ctlSelForegroundColour(), 7); },
       [&] {
         return page->ctlSelForegroundColour().SelectedColor() == page->ctlSelForegroundColour().Palette(7).Color;
       }},
  };
  Load();
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    site.marks = 0;
    // Drops the reads made by the load; otherwise the check for an empty log below would fail on
    // the first row.
    first->calls.clear();
    row.edit();
    EXPECT_TRUE(row.edited());
    EXPECT_EQ(site.marks, 1);
    EXPECT_TRUE(first->calls.empty());
  }
  EXPECT_TRUE(second->calls.empty());
}

TEST_F(GeneralTest, ClicksOutsideTheEditingControlsMarkNothing) {
  Load();
  // The page's centre is bare: 5925 / 2 = 2962 twips falls between the left frames, ending at 120
  // + 2655 = 2775, and the right ones, starting at 3000.
  for (const platform::Control* c :
       std::initializer_list<const platform::Control*>{&page->lblFireEvent, &page->lblSelectedDate,
                                                       &page->lblBackground, &page->fraColour, page.get()})
    Click(*c);
  // A list opened and closed with Escape, and a palette opened and closed without a pick.
  Click(page->LanguageCombo);
  // Proves that the click reached the list, so the zero marks at the end mean something.
  EXPECT_TRUE(page->LanguageCombo.DroppedDown());
  backend.KeyDown(platform::VK_ESCAPE);
  EXPECT_FALSE(page->LanguageCombo.DroppedDown());
  Click(page->ctlSelBackgroundColourSite().hWnd());
  EXPECT_TRUE(page->ctlSelBackgroundColour().PopupOpen());
  backend.KeyDown(platform::VK_ESCAPE);
  EXPECT_FALSE(page->ctlSelBackgroundColour().PopupOpen());
  EXPECT_EQ(site.marks, 0);
}

}  // namespace
}  // namespace qm::propertypage::test
