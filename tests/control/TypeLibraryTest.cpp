// The published type library: members, ids, kinds and help strings exactly as hosts bind to them.
#include <gtest/gtest.h>

#include "control/CalendarTypeLibrary.h"
#include "platform/draw/TextRenderer.h"

namespace qm::control {
namespace {

using platform::MemberKind;
using platform::TypeKind;

// Holds the type library to the exact names, ids, kinds and help strings that hosts bind to, so an
// edit to the library's tables that changes one of these fails here. The calendar interface is
// walked in order against a table, with a property taking two entries and a method one. The second
// test samples the events, the language list, the class flags and the text form of the whole
// library. Since order and wording are compared literally, even the double space in one help
// string has to stay.
TEST(TypeLibrary, TheCalendarInterfaceHasSixteenMembersInOrder) {
  const auto* t = CalendarTypeLibrary().Find("_qmCalendar");
  ASSERT_NE(t, nullptr);
  struct Row {
    const char* name;
    int32_t id;
    bool property;
    const char16_t* help;
  };
  const Row rows[] = {
      {"SnglClckEvent", 0x6803000B, true, u"Determines whether or not a Click fires the DateSelected event."},
      {"DblClckEvent", 0x6803000A, true, u"Determines whether or not a DblClick fires the DateSelected event."},
      {"ReturnkeyEvent", 0x68030009, true,
       u"Determines whether or not a Return keystroke fires the DateSelected event."},
      {"SelectedForeColor", 0x68030008, true, u"Determines the ForeColor of the date currently selected."},
      {"SelectedBackColor", 0x68030007, true, u"Determines the BackColor of the date currently selected."},
      {"FirstDayOfWeek", 0x68030006, true, u"Sets the first weekday of the calendar."},
      {"Language", 0x68030005, true, u"Determines the language in which  the calendar is presented."},
      {"Font", 0x68030004, true, u""},
      {"MarkDate", 0x60030022, false, u""},
      {"UnMarkDate", 0x60030023, false, u""},
      {"UnMarkAll", 0x60030024, false, u""},
      {"About", -552, false, u""},
      {"ToolTipText", 0x68030003, true, u"Returns/sets the text displayed when the mouse is paused over the control."},
      {"SelectedDateDay", 0x68030002, true, u""},
      {"SelectedDateMonth", 0x68030001, true, u""},
      {"SelectedDateYear", 0x68030000, true, u""},
  };
  // A property is a getter followed by its setter with the same id; a method is one entry.
  size_t i = 0;
  // The rows count members while i counts library entries, so the two drift apart: after the eight
  // properties at the top, MarkDate is row 8 but entry 16.
  for (const Row& row : rows) {
    ASSERT_LT(i, t->members.size()) << row.name;
    const auto& m = t->members[i];
    EXPECT_EQ(m.name, row.name);
    EXPECT_EQ(m.id, row.id) << row.name;
    EXPECT_EQ(m.helpString, row.help) << row.name;
    if (row.property) {
      EXPECT_EQ(m.kind, MemberKind::PropertyGet) << row.name;
      // Asserted before the setter is read, so a getter at the very end of the list stops the test
      // instead of reading past it.
      ASSERT_LT(i + 1, t->members.size());
      EXPECT_EQ(t->members[i + 1].id, row.id);
      // Font takes an object, so its setter assigns by reference; the other properties are put by
      // value.
      EXPECT_EQ(t->members[i + 1].kind,
                std::string(row.name) == "Font" ? MemberKind::PropertyPutRef : MemberKind::PropertyPut);
      i += 2;
    } else {
      EXPECT_EQ(m.kind, MemberKind::Method) << row.name;
      i += 1;
    }
  }
  // Twelve properties and four methods make 28 entries. Reaching exactly the end shows that the
  // library has nothing beyond the table.
  EXPECT_EQ(i, t->members.size());
  // Entry 16 is MarkDate's, after eight getter and setter pairs. Its fourth parameter is a 32-bit
  // integer passed by reference.
  const auto& mark = t->members[16];
  ASSERT_EQ(mark.params.size(), 5u);
  EXPECT_TRUE(mark.params[3].byRef);
  EXPECT_EQ(mark.params[3].type.kind, TypeKind::Int32);
}

TEST(TypeLibrary, EventsLanguagesAndClasses) {
  const auto& lib = CalendarTypeLibrary();
  EXPECT_EQ(lib.lcid, 0x409u);
  EXPECT_EQ(lib.majorVersion, 1);
  const auto* events = lib.Find("__qmCalendar");
  ASSERT_NE(events, nullptr);
  // Asserted before indexing, as are the language values further down.
  ASSERT_EQ(events->members.size(), 3u);
  EXPECT_EQ(events->members[0].name, "DateSelected");
  EXPECT_EQ(events->members[1].id, 2);
  EXPECT_EQ(events->members[2].helpString, u"Occurs when the user presses and releases an ANSI key.");
  // Event arguments are all 16-bit and by reference, so a handler can write to them.
  for (const auto& e : events->members)
    for (const auto& p : e.params) EXPECT_TRUE(p.byRef && p.type.kind == TypeKind::Int16);
  const auto* languages = lib.Find("Languagecodes");
  ASSERT_EQ(languages->values.size(), 10u);
  EXPECT_EQ(languages->values[9].name, "Portuguese");
  EXPECT_EQ(languages->values[9].helpString, u"Portuguese");
  EXPECT_EQ(lib.Find("qmCalendar")->flags, platform::TypeFlag::Control);
  EXPECT_EQ(lib.Find("General")->flags, 0u);
  EXPECT_EQ(lib.types.size(), 6u);
  // The text form must keep the help string's double space and print the negative id in decimal.
  // It also shows how the two kinds of interface differ: MarkDate returns HRESULT, while an event
  // such as DateChanged returns void.
  std::string idl = platform::FormatTypeLibrary(lib);
  EXPECT_NE(idl.find("in which  the calendar"), std::string::npos);
  EXPECT_NE(idl.find("[id(-552)]"), std::string::npos);
  EXPECT_NE(idl.find("HRESULT MarkDate([in, out] short* mDay"), std::string::npos) << "a table entry returns a status";
  EXPECT_NE(idl.find("void DateChanged([in, out] short* SelectedDay"), std::string::npos);
}

}  // namespace
}  // namespace qm::control
