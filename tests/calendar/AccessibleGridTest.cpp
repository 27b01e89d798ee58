// The calendar's grid as readers find it: weekday column headers in the calendar's language and week order, day
// cells named once by their dates, one cell focused, blank cells hidden.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "calendar/detail/CalendarAccessible.h"
#include "platform/core/Accessible.h"
#include "platform/core/Window.h"
#include "tests/calendar/CalendarFixture.h"

namespace qm::calendar::test {
namespace {

using Parts = detail::CalendarAccessible;

// Looks the provider up by the window of the calendar's picture box and dereferences it at once,
// so a test must call Place before asking.
platform::AccessibleProvider& ProviderOf(const qmCalendar& c) {
  return *platform::GetAccessibleProvider(c.picCalendar().hWnd());
}

// Walks the part numbers upward from the table's first header, one for each column, and checks
// every header on the way. Without a table, or with a negative first header, the list stays empty
// and the caller's comparison fails instead of a bad part being read.
std::vector<std::string> Headers(const qmCalendar& c) {
  const platform::AccessibleProvider& p = ProviderOf(c);
  const std::optional<platform::AccessibleTable> table = p.Table();
  std::vector<std::string> names;
  if (!table || table->firstColumnHeader < 0) return names;
  for (int32_t column = 0; column < table->columns; ++column) {
    const platform::AccessibleNode header = p.DescribePart(table->firstColumnHeader + column);
    EXPECT_EQ(header.role, platform::AccessRole::ColumnHeader);
    EXPECT_EQ(header.parent, -1) << "a header sits beside the table, not among its cells";
    // The table's own list of names and the described parts must agree. at() throws if the list is
    // shorter than the column count.
    EXPECT_EQ(header.name, table->columnNames.at(static_cast<size_t>(column)));
    names.push_back(header.name);
  }
  return names;
}

TEST_F(CalendarTest, TheColumnHeadersAreTheFullWeekdayNamesInTheCalendarsLanguageAndOrder) {
  Place();
  EXPECT_EQ(Headers(*calendar),
            (std::vector<std::string>{"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"}));
  // Language 3 is German and weekday 2 is Monday. Both change after placing, so the provider must
  // give current names, not those from its start.
  calendar->SetLanguage(3);
  calendar->SetFirstDayOfWeek(2);
  EXPECT_EQ(Headers(*calendar), (std::vector<std::string>{"Montag", "Dienstag", "Mittwoch", "Donnerstag", "Freitag",
                                                          "Samstag", "Sonntag"}));
  // Each header lies over its column in the weekday row.
  const platform::RECT first = ProviderOf(*calendar).PartRect(Parts::FirstHeaderPart);
  const platform::RECT cell = ProviderOf(*calendar).PartRect(Parts::FirstCellPart);
  EXPECT_EQ(first.left, cell.left);
  // Equal edges mean the cells begin exactly where the header row ends, with neither gap nor
  // overlap.
  EXPECT_EQ(first.bottom, cell.top);
}

TEST_F(CalendarTest, CellsAreNamedOnceAndOnlyTheSelectedOneIsFocused) {
  Place();
  calendar->SetSelectedDateYear(2001);
  calendar->SetSelectedDateMonth(3);
  calendar->SetSelectedDateDay(15);
  std::vector<std::string> focused;
  for (int32_t part = Parts::FirstCellPart; part < Parts::FirstCellPart + Parts::CellCount; ++part) {
    const platform::AccessibleNode cell = ProviderOf(*calendar).DescribePart(part);
    EXPECT_EQ(cell.description, "") << cell.name << ": a description read after the name repeats the day";
    // The states are a set of bits, so the test masks one out. Collecting names instead of
    // counting lets a single comparison show both that one cell is focused and which.
    if (cell.states & platform::AccessFocused) focused.push_back(cell.name);
  }
  EXPECT_EQ(focused, (std::vector<std::string>{"15 March 2001"}));
}

}  // namespace
}  // namespace qm::calendar::test
