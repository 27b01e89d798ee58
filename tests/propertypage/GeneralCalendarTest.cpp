// The General page on real calendars placed on a form: what it shows, what it writes, notifications and repaints.
#include <memory>
#include <string>
#include <vector>

#include "calendar/Calendar.h"
#include "platform/container/FormHost.h"
#include "platform/container/PageFrame.h"
#include "platform/draw/DrawOp.h"
#include "tests/propertypage/GeneralFixture.h"

namespace qm::propertypage::test {
namespace {

using calendar::qmCalendar;

// Two calendars on a host form, the first one's drawing recorded and every change notification logged.
class GeneralOnCalendars : public ::testing::Test {
 protected:
  GeneralOnCalendars() {
    // The site's name goes in front of the property's, so a test can tell which of the two
    // calendars reported a change.
    host.onPropertyChanged = [this](platform::ControlSite& s, const std::string& name) {
      notifications.push_back(s.Name() + "." + name);
    };
    host.Add(first, "qmCalendar1", 0, 0, 2800, 2400);
    host.Add(second, "qmCalendar2", 3000, 0, 2800, 2400);
    first->picCalendar().Surface().SetRecorder(&drawing);
  }
  static std::shared_ptr<platform::IDispatch> DispatchOf(const std::shared_ptr<qmCalendar>& c) {
    // The aliasing constructor shares ownership of the calendar while pointing at its dispatch
    // object, so holding the interface keeps the whole calendar alive.
    return std::shared_ptr<platform::IDispatch>(c, &c->Dispatch());
  }
  // The seven settings as the calendar's getters give them.
  static std::vector<int32_t> Settings(platform::IDispatch& c) {
    // Booleans and colours all become int32_t in one fixed order, so a single comparison covers
    // every setting.
    std::vector<int32_t> out;
    for (const char* name : {"DblClckEvent", "SnglClckEvent", "ReturnkeyEvent", "SelectedBackColor",
                             "SelectedForeColor", "Language", "FirstDayOfWeek"})
      out.push_back(GetProperty(c, name).ToInt32());
    return out;
  }
  int Repaints() const {
    int n = 0;
    // The comparison adds 1 for a Refresh and 0 for any other operation.
    for (const platform::DrawOp& op : drawing) n += op.kind == platform::DrawKind::Refresh;
    return n;
  }

  platform::HeadlessBackend backend;  // first: it resets the window layer the form lives in
  platform::FormHost host;
  std::shared_ptr<qmCalendar> first = qmCalendar::Create();
  std::shared_ptr<qmCalendar> second = qmCalendar::Create();
  // Must stay below first and second: members are initialised in the order of their declaration,
  // and DispatchOf dereferences the calendar.
  std::shared_ptr<platform::IDispatch> firstDispatch = DispatchOf(first), secondDispatch = DispatchOf(second);
  std::vector<std::string> notifications;
  platform::DrawLog drawing;
};

TEST_F(GeneralOnCalendars, ApplyWithoutEditsWritesTheSameValuesRepaintsAndNotifiesSixChanges) {
  PutProperty(*firstDispatch, "DblClckEvent", Variant::Boolean(true));
  PutProperty(*firstDispatch, "SelectedBackColor", Variant(int32_t{0x00C0FFEE}));
  // The value has its top bit set and is negative as int32_t; the page must hand back the same 32
  // bits, which the test reads as unsigned.
  PutProperty(*firstDispatch, "SelectedForeColor", Variant(static_cast<int32_t>(0x80000008u)));
  PutProperty(*firstDispatch, "Language", Variant(int32_t{4}));
  PutProperty(*firstDispatch, "FirstDayOfWeek", Variant(int32_t{7}));
  const std::vector<int32_t> before = Settings(*firstDispatch);

  CountingSite site;
  // Both calendars are selected, yet every notification expected below names qmCalendar1, so
  // applying writes to the first one only.
  site.selection = {firstDispatch, secondDispatch};
  General page;
  // With no frame here the test makes the frame's calls itself: the site comes first, since the
  // page gets its selection from it, and the values are loaded last.
  page.Attach(&site);
  page.PageInitialize();
  page.PageSelectionChanged();
  EXPECT_EQ(page.LanguageCombo.Text(), u"Swedish");
  EXPECT_EQ(page.FirstDayOfWeekCombo.Text(), u"Saturday");
  EXPECT_EQ(page.ctlSelForegroundColour().SelectedColor(), 0x80000008u);
  // The puts above notified and repainted as well; clearing both logs leaves what the apply
  // causes.
  notifications.clear();
  drawing.clear();
  page.PageApplyChanges();

  EXPECT_EQ(Settings(*firstDispatch), before);
  // The calendar notifies even when the value written equals the old one. FirstDayOfWeek is
  // missing from the list although it repaints.
  EXPECT_EQ(notifications, (std::vector<std::string>{"qmCalendar1.DblClckEvent", "qmCalendar1.SnglClckEvent",
                                                     "qmCalendar1.ReturnkeyEvent", "qmCalendar1.SelectedBackColor",
                                                     "qmCalendar1.SelectedForeColor", "qmCalendar1.Language"}));
  // The two colours, the language and the first weekday each repaint.
  EXPECT_EQ(Repaints(), 4);
  EXPECT_EQ(site.marks, 0);
}

TEST_F(GeneralOnCalendars, EditsInTheFrameReachOnlyTheFirstCalendar) {
  // All three boxes start ticked, so the one the driver clears stands out from the two that must
  // stay.
  for (const char* name : {"SnglClckEvent", "DblClckEvent", "ReturnkeyEvent"})
    PutProperty(*firstDispatch, name, Variant::Boolean(true));
  PutProperty(*firstDispatch, "FirstDayOfWeek", Variant(int32_t{2}));
  // Gives the second calendar a language of its own, so that copying the first one's settings over
  // it would show.
  PutProperty(*secondDispatch, "Language", Variant(int32_t{8}));
  const std::vector<int32_t> secondBefore = Settings(*secondDispatch);
  notifications.clear();

  platform::PageFrame frame;
  // The frame takes ownership of the page; the reference stays usable because the frame lives
  // until the end of the test.
  auto& page = static_cast<General&>(frame.AddPage(std::make_unique<General>()));
  frame.SetSelection({firstDispatch, secondDispatch});
  backend.SetModalDriver([&](HWND) {
    EXPECT_EQ(page.chkSnglClckEvent.Value(), 1);
    EXPECT_EQ(page.chkDblClckEvent.Value(), 1);
    EXPECT_EQ(page.chkReturnkeyEvent.Value(), 1);
    EXPECT_EQ(page.FirstDayOfWeekCombo.Text(), u"Monday");
    backend.Click(Centre(ScreenRect(page.chkDblClckEvent.hWnd())));
    backend.Click(Centre(ScreenRect(page.FirstDayOfWeekCombo.hWnd())));
    // Read after the click that opens the list, as its window's place is needed for the next
    // click.
    const RECT list = ScreenRect(page.FirstDayOfWeekCombo.ListWindow());
    const int32_t rowHeight = page.FirstDayOfWeekCombo.ItemHeight();
    // Aims at the middle of the seventh row: one pixel for the edge, six whole rows and half a
    // row. With rows 20 pixels high that is 1 + 120 + 10 = 131 below the list's top. The seventh
    // row is Saturday, stored as 7.
    backend.Click(POINT{(list.left + list.right) / 2, list.top + 1 + 6 * rowHeight + rowHeight / 2});
    EXPECT_EQ(page.FirstDayOfWeekCombo.Text(), u"Saturday");
    backend.Click(Centre(ScreenRect(frame.OkButton().hWnd())));
  });
  frame.ShowModal();

  // The edits reach the calendar when OK is clicked, so its values are read once ShowModal has
  // returned.
  EXPECT_FALSE(first->DblClckEvent());
  EXPECT_TRUE(first->SnglClckEvent());
  EXPECT_TRUE(first->ReturnkeyEvent());
  EXPECT_EQ(first->FirstDayOfWeek(), 7);
  EXPECT_EQ(Settings(*secondDispatch), secondBefore);
  // Searching backwards from position 0 can match only at the start, so this checks for the prefix
  // alone.
  for (const std::string& n : notifications) EXPECT_EQ(n.rfind("qmCalendar2.", 0), std::string::npos) << n;
}

}  // namespace
}  // namespace qm::propertypage::test
