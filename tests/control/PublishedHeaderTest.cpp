// The published headers carry the same identities and dispatch ids as the type library, and GUIDs read and write.
#include <gtest/gtest.h>

#include "control/CalendarTypeLibrary.h"
#include "control/Guids.h"
#include "include/qm/Calendar.h"
#include "include/qm/Server.h"

namespace qm::control {
namespace {

// Compares two separately written descriptions of the calendar's interface: the constants in the
// published headers and the type library that hosts load. GUIDs are checked by parsing the
// library's text and by formatting the header's value, so a mismatch in either direction shows.
// Dispatch ids are looked up by member name, event ids by position. The remaining tests cover the
// GUID reader's refusals and the packing of error numbers into statuses.
TEST(PublishedHeader, IdentitiesAreThoseOfTheTypeLibrary) {
  struct Row {
    const char* text;
    api::Guid published;
  };
  const Row rows[] = {
      {LibraryGuid, api::LibraryId},           {CalendarClassGuid, api::qmCalendarClassId},
      {PageClassGuid, api::GeneralClassId},    {CalendarInterfaceGuid, api::_qmCalendar::Iid},
      {PageInterfaceGuid, api::_General::Iid}, {EventInterfaceGuid, api::CalendarEventsId},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.text);
    auto parsed = ParseGuid(row.text);
    ASSERT_TRUE(parsed.has_value());
    EXPECT_TRUE(*parsed == row.published);
    // The text must match exactly, so the constants have to be written in the formatter's own
    // letter case.
    EXPECT_EQ(FormatGuid(row.published), row.text);
  }
}

TEST(PublishedHeader, DispatchIdsAreThoseOfTheTypeLibrary) {
  const std::pair<const char*, api::DISPID> rows[] = {
      {"SnglClckEvent", api::CalendarDispId::SnglClckEvent},
      {"DblClckEvent", api::CalendarDispId::DblClckEvent},
      {"ReturnkeyEvent", api::CalendarDispId::ReturnkeyEvent},
      {"SelectedForeColor", api::CalendarDispId::SelectedForeColor},
      {"SelectedBackColor", api::CalendarDispId::SelectedBackColor},
      {"FirstDayOfWeek", api::CalendarDispId::FirstDayOfWeek},
      {"Language", api::CalendarDispId::Language},
      {"Font", api::CalendarDispId::Font},
      {"MarkDate", api::CalendarDispId::MarkDate},
      {"UnMarkDate", api::CalendarDispId::UnMarkDate},
      {"UnMarkAll", api::CalendarDispId::UnMarkAll},
      {"About", api::CalendarDispId::About},
      {"ToolTipText", api::CalendarDispId::ToolTipText},
      {"SelectedDateDay", api::CalendarDispId::SelectedDateDay},
      {"SelectedDateMonth", api::CalendarDispId::SelectedDateMonth},
      {"SelectedDateYear", api::CalendarDispId::SelectedDateYear},
  };
  const platform::TypeInfo* t = CalendarTypeLibrary().Find("_qmCalendar");
  ASSERT_NE(t, nullptr);
  for (const auto& [name, id] : rows) {
    SCOPED_TRACE(name);
    // The first entry with the name is enough, because a property's getter and setter share one
    // id. The name is copied into the lambda under a new name since C++17 does not let a lambda
    // capture a structured binding.
    auto member = std::find_if(t->members.begin(), t->members.end(),
                               [wanted = name](const auto& m) { return m.name == wanted; });
    ASSERT_NE(member, t->members.end());
    EXPECT_EQ(member->id, id);
  }
  const platform::TypeInfo* events = CalendarTypeLibrary().Find("__qmCalendar");
  ASSERT_NE(events, nullptr);
  // The count is asserted first because the lines below index the list. They go by position, so
  // the order of the events is checked too.
  ASSERT_EQ(events->members.size(), 3u);
  EXPECT_EQ(events->members[0].id, api::CalendarEventId::DateSelected);
  EXPECT_EQ(events->members[1].id, api::CalendarEventId::DateChanged);
  EXPECT_EQ(events->members[2].id, api::CalendarEventId::KeyPress);
}

TEST(Guids, LowerCaseReadsAndMalformedTextIsRefused) {
  auto g = ParseGuid("{dbc656a6-ebd7-4350-9d9d-874967c7ffc0}");
  ASSERT_TRUE(g.has_value());
  EXPECT_TRUE(*g == api::LibraryId);
  // Each text has one defect: nothing at all, no braces, a digit short, a hyphen moved to the end
  // with the length unchanged, a letter that is no hex digit, and parentheses for braces.
  for (const char* bad : {"", "DBC656A6-EBD7-4350-9D9D-874967C7FFC0", "{DBC656A6-EBD7-4350-9D9D-874967C7FFC}",
                          "{DBC656A6-EBD7-4350-9D9D874967C7FFC0-}", "{DBC656A6-EBD7-4350-9D9D-874967C7FFCG}",
                          "(DBC656A6-EBD7-4350-9D9D-874967C7FFC0)"}) {
    SCOPED_TRACE(bad);
    EXPECT_FALSE(ParseGuid(bad).has_value());
  }
}

TEST(PublishedHeader, ErrorStatusesCarryTheErrorNumber) {
  // The number fills the low 16 bits under 0x800A: 380 is 0x17C, which gives 0x800A017C.
  EXPECT_EQ(api::ErrorStatus(380), static_cast<api::HRESULT>(0x800A017C));
  EXPECT_TRUE(api::Failed(api::ErrorStatus(5)));
  EXPECT_EQ(api::ErrorNumberOf(api::ErrorStatus(424)), 424);
  // A failure status that was not built from an error number yields 0, just as success does, so 0
  // alone does not mean that the call succeeded.
  EXPECT_EQ(api::ErrorNumberOf(api::DISP_E_EXCEPTION), 0);
  EXPECT_EQ(api::ErrorNumberOf(api::S_OK), 0);
}

}  // namespace
}  // namespace qm::control
