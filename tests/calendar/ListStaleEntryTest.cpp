// The month list never applies an entry built for another date: a date changed while the list was open, and a
// list built around a date stored as given, leave the selection as it is when an entry is chosen.
#include <gtest/gtest.h>

#include <functional>

#include "tests/calendar/ListFixture.h"

namespace qm::calendar::test {
namespace {

// Once a fault: a release on the list opened for one date applied its entry to the date set meanwhile, so a
// valid date became 9.9742.22718 when the list had been built around a year stored as given.
TEST_F(ListTest, AnEntryBuiltForAnotherDateIsNotApplied) {
  const struct {
    const char* name;
    Date opened;                                 // the date the list is opened on
    std::function<void(qmCalendar&)> meanwhile;  // what changes the date while it is open
    Date expected;
  } cases[] = {
      {"another month set while open", {15, 3, 2001}, [](qmCalendar& c) { c.SetSelectedDateYear(2010); }, {15, 3, 2010}},
      {"a year stored as given, then a valid one",
       {9, 9, 22718},
       [](qmCalendar& c) { c.SetSelectedDateYear(2001); },
       {9, 9, 2001}},
      {"a year stored as given, nothing else", {9, 9, 22718}, [](qmCalendar&) {}, {9, 9, 22718}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Select({15, 3, 2001});
    calendar->SetSelectedDateYear(c.opened.year);
    calendar->SetSelectedDateMonth(c.opened.month);
    calendar->SetSelectedDateDay(c.opened.day);
    ASSERT_NE(PressTitle(), 0u);
    c.meanwhile(*calendar);
    events.clear();
    MoveAndRelease(EntryPoint(0));
    EXPECT_EQ(Selection(), c.expected);
    EXPECT_TRUE(events.empty()) << "a date change was raised";
    ExpectClosed();
  }
}

// The list still chooses when the date it was built for is the one shown, also after it scrolled.
TEST_F(ListTest, AnEntryOfTheScrolledListForTheShownDateIsApplied) {
  Select({15, 3, 2001});
  ASSERT_NE(PressTitle(), 0u);
  backend->MoveTo(AtDistance(-5));
  backend->Advance(1000);
  const ListItem top = State().ListItems[0];
  ASSERT_NE(top, (ListItem{12, 2000})) << "the list did not scroll";
  MoveAndRelease(EntryPoint(0));
  EXPECT_EQ(Selection(), (Date{15, top.Month, top.Year}));
}

}  // namespace
}  // namespace qm::calendar::test
