// The calendar's state after initialisation, its events by reference, its class registration and bad values.
#include <gtest/gtest.h>

#include <vector>

#include "platform/container/ControlRegistry.h"
#include "platform/core/Error.h"
#include "platform/core/Window.h"
#include "subclass/Subclass.h"
#include "tests/calendar/CalendarFixture.h"

namespace qm::calendar::test {
namespace {

using platform::Variant;

// Checks the calendar's stored state directly, below the level of mouse and keyboard. The
// fixture's today is 15 March 2001 unless Restart is given another date, as here with a leap day,
// and Place gives the control its size before anything painted is examined. The event tests attach
// a spy to the host, call the raise methods and compare what the handler received with what its
// answers changed. The remaining tests store values no calendar has, repaint through Show, and
// read the cells of the last redraw.
TEST_F(CalendarTest, ANewCalendarHoldsTodayWhiteOnBlueAndWeeksFromSunday) {
  Restart(96, {29, 2, 2004});
  Place(4200, 3600);
  const CalendarState& s = State();
  EXPECT_EQ(s.SelectedDateDay, 29);
  EXPECT_EQ(s.SelectedDateMonth, 2);
  EXPECT_EQ(s.SelectedDateYear, 2004);
  EXPECT_EQ(s.SelectedForeColor, White);
  EXPECT_EQ(s.SelectedBackColor, Blue);
  EXPECT_EQ(s.HeaderBackColor, ButtonFace);
  EXPECT_EQ(s.HeaderForeColor, Black);
  EXPECT_EQ(s.HeaderFontBold, False16);
  EXPECT_EQ(s.FirstDayOfWeek, 1);
  EXPECT_EQ(s.Language, 0);
  EXPECT_EQ(s.DayClicked, False16);
  EXPECT_EQ(s.SnglClckEvent, False16);
  EXPECT_EQ(s.DblClckEvent, False16);
  EXPECT_EQ(s.ReturnkeyEvent, False16);
  EXPECT_EQ(s.ListMonth, 0);
  EXPECT_EQ(s.ListYear, 0);
  EXPECT_EQ(s.ListHeight, 0);
  EXPECT_EQ(s.ListWindow, 0u);
  EXPECT_EQ(s.Marks.MarkCount(), 0);
  // An empty list still holds one default entry, so its size is one more than the mark count.
  EXPECT_EQ(s.Marks.Marks().size(), 1u);
  EXPECT_EQ(s.Marks.Marks()[0], MarkedDate{});
  EXPECT_EQ(calendar->DropdownTimer().Interval(), 250);
  EXPECT_FALSE(calendar->DropdownTimer().Enabled());
  EXPECT_FALSE(calendar->MonthYearCombo().Visible());
  EXPECT_EQ(calendar->MonthYearCombo().ListCount(), 0);
  EXPECT_TRUE(calendar->picCalendar().Visible());
  EXPECT_EQ(Surface().BackColor(), White);
  ASSERT_NE(calendar->Subclass1(), nullptr);
  // hwnd() and hWnd() differ in case but are two members: the first must be 0 at this point, the
  // second gives a window that must not be visible.
  EXPECT_EQ(calendar->Subclass1()->hwnd(), 0u);
  EXPECT_EQ(calendar->Subclass1()->MessageCount(), 0);
  EXPECT_FALSE(platform::IsWindowVisible(calendar->Subclass1()->hWnd()));
  EXPECT_EQ(LastRedraw().cells[6 + 29].fill.color, Blue);  // 1 February 2004 is a Sunday: the 29th in cell 35
}

// Builds a second control that is initialised but never sized. Its day is already 15, which proves
// that initialisation ran, while the layout fields still wait for a resize.
TEST_F(CalendarTest, InitialisationLeavesTheLayoutZeroUntilTheFirstResize) {
  auto bare = TestCalendar::Create();
  platform::ControlSite siteWithoutSize(*host, bare, "bare");
  bare->Initialize();
  const CalendarState& s = bare->State();
  EXPECT_EQ(s.SelectedDateDay, 15);
  for (int16_t field : {s.GridLeft, s.GridTop, s.HeaderHeight, s.CellWidth, s.CellHeight, s.CalendarFontSize})
    EXPECT_EQ(field, 0);
  EXPECT_EQ(s.ListWidth, 0);
}

TEST_F(CalendarTest, TheClassIsRegisteredUnderItsName) {
  // Registration has to come first, because CreateControl finds the class by its name.
  RegisterCalendarClass();
  std::shared_ptr<platform::UserControl> control = platform::CreateControl("qmCalendar");
  ASSERT_NE(control, nullptr);
  EXPECT_EQ(control->ClassName(), "qmCalendar");
  EXPECT_NE(std::dynamic_pointer_cast<qmCalendar>(control), nullptr);
}

// What the host's handler saw, and what it wrote back.
struct EventSpy {
  struct Raised {
    int32_t id;
    std::vector<int16_t> values;
    // True when no argument came by value; one plain value turns it false for the whole event.
    bool byRef;
  };
  std::vector<Raised> raised;
  // Matched to the arguments by position. A shorter reply leaves the remaining arguments alone,
  // and surplus entries are ignored.
  std::vector<int16_t> reply;  // assigned to the arguments, when not empty

  // The handler keeps a pointer to this spy, so the spy must outlive any event the host raises.
  void Attach(platform::FormHost& host) {
    host.onEvent = [this](platform::ControlSite&, int32_t id, std::vector<Variant>& args) {
      Raised r{id, {}, true};
      for (const Variant& a : args) {
        // Values are copied before the reply is written, so they show what arrived and not what
        // the spy answered.
        r.values.push_back(a.ToInt16());
        r.byRef = r.byRef && a.IsByRef();
      }
      raised.push_back(r);
      for (size_t i = 0; i < reply.size() && i < args.size(); ++i) args[i].Assign(Variant(reply[i]));
    };
  }
};

// The arguments refer to the state's own fields: the handler receives 15, 3, 2001, and its reply
// of 1, 4, 2002 becomes the stored selection.
TEST_F(CalendarTest, EventsOnTheStoredSelectionWriteBackIntoIt) {
  Place(4200, 3600);
  EventSpy spy;
  spy.Attach(*host);
  spy.reply = {1, 4, 2002};
  calendar->RaiseOnSelection(CalendarEvent::DateChanged);
  ASSERT_EQ(spy.raised.size(), 1u);
  EXPECT_EQ(spy.raised[0].id, 2);
  EXPECT_EQ(spy.raised[0].values, (std::vector<int16_t>{15, 3, 2001}));
  EXPECT_TRUE(spy.raised[0].byRef);
  EXPECT_EQ(State().SelectedDateDay, 1);
  EXPECT_EQ(State().SelectedDateMonth, 4);
  EXPECT_EQ(State().SelectedDateYear, 2002);
}

// The handler still gets references, but to copies: the reply of 9, 9, 1999 is lost and the
// selection stays 15 March 2001.
TEST_F(CalendarTest, EventsOnCopiesCarryTheGivenDateAndDropWhatTheHandlerWrites) {
  Place(4200, 3600);
  EventSpy spy;
  spy.Attach(*host);
  spy.reply = {9, 9, 1999};
  calendar->RaiseOnCopies(CalendarEvent::DateSelected, {27, 2, 2001});
  ASSERT_EQ(spy.raised.size(), 1u);
  EXPECT_EQ(spy.raised[0].id, 1);
  EXPECT_EQ(spy.raised[0].values, (std::vector<int16_t>{27, 2, 2001}));
  EXPECT_TRUE(spy.raised[0].byRef);
  EXPECT_EQ(State().SelectedDateDay, 15);
  EXPECT_EQ(State().SelectedDateMonth, 3);
  EXPECT_EQ(State().SelectedDateYear, 2001);
}

TEST_F(CalendarTest, KeyPressPassesTheCharacterCodeItselfByReference) {
  Place(4200, 3600);
  EventSpy spy;
  spy.Attach(*host);
  spy.reply = {0};
  int16_t keyAscii = 13;
  calendar->RaiseKeyPress(keyAscii);
  ASSERT_EQ(spy.raised.size(), 1u);
  EXPECT_EQ(spy.raised[0].id, 3);
  EXPECT_EQ(spy.raised[0].values, (std::vector<int16_t>{13}));
  // The handler's 0 has replaced the 13 in the caller's own variable.
  EXPECT_EQ(keyAscii, 0);
}

// The raise method must let the handler's error through instead of swallowing it.
TEST_F(CalendarTest, AHandlerFailureReachesTheCaller) {
  Place(4200, 3600);
  host->onEvent = [](platform::ControlSite&, int32_t, std::vector<Variant>&) {
    throw Error(ErrorNumber::InvalidPropertyValue, "Invalid property value");
  };
  EXPECT_THROW(calendar->RaiseOnSelection(CalendarEvent::DateChanged), Error);
}

// A month outside 1..12 has no name and no days: the title is the year alone after a space, and every day cell
// is plain white. Painting neither fails nor reads outside a table.
TEST_F(CalendarTest, AMonthOutside1To12PaintsAYearTitleAndABlankGrid) {
  Place(4200, 3600);
  for (int16_t month : {int16_t{0}, int16_t{13}, int16_t{-1}, int16_t{32767}}) {
    SCOPED_TRACE(month);
    Show(15, month, 2001);
    const RedrawOps r = LastRedraw();
    EXPECT_EQ(r.title.text, u" 2001");
    EXPECT_EQ(r.cells[0].text.text, u"Su");
    // Cells 0 to 6 hold the weekday names; 7 to 48 are the six weeks of seven days.
    for (int cell = 7; cell < 49; ++cell) {
      EXPECT_EQ(r.cells[static_cast<size_t>(cell)].text.text, u"") << cell;
      EXPECT_EQ(r.cells[static_cast<size_t>(cell)].fill.color, White) << cell;
    }
  }
  // Measured while the stored month is still 32767, the last one the loop showed.
  EXPECT_GT(calendar->MeasureListWidth(), 100);
}

// A stored FirstDayOfWeek of 0 (or any value outside 1..7) lays the month out from Sunday, as the weekday row
// names it: 1 March 2001, a Thursday, in cell 11.
TEST_F(CalendarTest, AFirstDayOfWeekOutside1To7LaysTheMonthOutFromSunday) {
  Place(4200, 3600);
  for (int32_t firstDay : {0, 8, -3}) {
    SCOPED_TRACE(firstDay);
    Show(15, 3, 2001, 0, firstDay);
    const RedrawOps r = LastRedraw();
    EXPECT_EQ(r.cells[0].text.text, u"Su");
    // February 2001 has 28 days, so the 28th fills the cell before 1 March. The selected 15th lies
    // 14 cells after the 1st, in cell 25.
    EXPECT_EQ(r.cells[10].text.text, u"28");
    EXPECT_EQ(r.cells[11].text.text, u"1");
    EXPECT_EQ(r.cells[25].fill.color, Blue);
  }
}

// A selected day below 1 or beyond the month matches no cell; the day clamp raises a day below 1 to 1.
TEST_F(CalendarTest, ASelectedDayOutsideTheMonthHighlightsNothing) {
  Place(4200, 3600);
  // In March 2001 day d stands in cell 10 + d, so plain arithmetic would colour cell 10 for day 0,
  // a weekday name in cell 5 for day -5, and cell 42 for day 32.
  for (int16_t day : {int16_t{0}, int16_t{-5}, int16_t{32}}) {
    SCOPED_TRACE(day);
    Show(day, 3, 2001);
    const RedrawOps r = LastRedraw();
    for (const CellOps& c : r.cells) EXPECT_NE(c.fill.color, Blue);
  }
  calendar->MutableState().SelectedDateDay = 0;
  calendar->ClampSelectedDay();
  EXPECT_EQ(State().SelectedDateDay, 1);
  // The year is still 2001, which is no leap year, so February cuts 31 down to 28.
  calendar->MutableState().SelectedDateDay = 31;
  calendar->MutableState().SelectedDateMonth = 2;
  calendar->ClampSelectedDay();
  EXPECT_EQ(State().SelectedDateDay, 28);
}

TEST_F(CalendarTest, FindMarkLooksOnlyInTheShownMonthAndYear) {
  Place(4200, 3600);
  calendar->MarkDate(5, 3, 2001, Yellow, Red);
  // This mark differs from the shown month in its year alone, and the next one in its month alone,
  // so the lookup has to compare both.
  calendar->MarkDate(6, 3, 2002, Yellow, Red);
  calendar->MarkDate(7, 4, 2001, Yellow, Red);
  EXPECT_EQ(calendar->FindMark(5), (MarkColors{Yellow, Red}));
  EXPECT_EQ(calendar->FindMark(6), std::nullopt);
  EXPECT_EQ(calendar->FindMark(7), std::nullopt);
  calendar->UnMarkDate(5, 3, 2001);
  EXPECT_EQ(calendar->FindMark(5), std::nullopt);
}

}  // namespace
}  // namespace qm::calendar::test
