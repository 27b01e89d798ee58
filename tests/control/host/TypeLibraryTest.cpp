// A host reads the type library: the library's attributes, sixteen members and three events with their ids and help.
#include <string>
#include <vector>

#include "HostSupport.h"

namespace host {
namespace {

// Checks what a host finds when it reads the type library: library attributes, types, members,
// parameters, events and enum values. Each test gets the library afresh through LoadTypeLib, finds
// a type by guid, index or name, and has its descriptions written into zeroed structures.
// DistinctMembers turns the raw member table into a list with one entry per property, which the
// member and event tests compare. The helpers record failures without stopping the test, so the
// tests assert the references they get back before using them.
Ref<ITypeLib> LoadTypeLib() {
  Ref<ITypeLib> lib;
  EXPECT_EQ(Library::Get().GetClassObject(&LibraryId, &ITypeLib::Iid, lib.OutVoid()), S_OK);
  return lib;
}

// Walks the types by index and returns the first whose name matches exactly. On a miss it records
// a failure and returns an empty reference, so the caller must check the result before
// dereferencing it.
Ref<ITypeInfo> TypeNamed(ITypeLib& lib, const std::u16string& name) {
  for (uint32_t i = 0; i < lib.GetTypeInfoCount(); ++i) {
    Ref<ITypeInfo> t;
    EXPECT_EQ(lib.GetTypeInfo(i, t.Out()), S_OK);
    TypeAttributes a{};
    t->GetAttributes(&a);
    if (Text(a.name) == name) return t;
  }
  ADD_FAILURE() << "no type of that name";
  return {};
}

struct Member {
  std::u16string name;
  DISPID id;
  std::u16string help;
};

// The members in table order, a property's getter and setter taken as one.
std::vector<Member> DistinctMembers(ITypeInfo& type) {
  TypeAttributes a{};
  EXPECT_EQ(type.GetAttributes(&a), S_OK);
  std::vector<Member> members;
  for (uint32_t i = 0; i < a.memberCount; ++i) {
    MemberDescription m{};
    EXPECT_EQ(type.GetMember(i, &m), S_OK);
    // Only the entry just before is compared, so a getter and its setter must be neighbours in the
    // table. Were they apart, the property would be listed twice and the count of 16 would fail.
    if (!members.empty() && members.back().name == Text(m.name)) {
      EXPECT_EQ(members.back().id, m.id) << "getter and setter share the id";
      continue;
    }
    // For a pair, the first entry's id and help are the ones kept. The second entry's id is
    // compared above, its help is not.
    members.push_back(Member{Text(m.name), m.id, Text(m.helpString)});
  }
  return members;
}

TEST(HostTypeLibrary, LibraryAttributesAndTypes) {
  Ref<ITypeLib> lib = LoadTypeLib();
  ASSERT_TRUE(lib);
  LibraryAttributes a{};
  ASSERT_EQ(lib->GetAttributes(&a), S_OK);
  EXPECT_TRUE(a.guid == LibraryId);
  EXPECT_EQ(a.majorVersion, 1);
  EXPECT_EQ(a.minorVersion, 0);
  EXPECT_EQ(a.lcid, 0x409u);
  // Masked, so other library flags may be set as well. The type flags in the tests below are
  // compared whole.
  EXPECT_EQ(a.flags & LibFlag::Control, LibFlag::Control);
  ASSERT_EQ(lib->GetTypeInfoCount(), 6u);
  const std::u16string names[] = {u"_qmCalendar", u"qmCalendar",   u"_General",
                                  u"General",     u"__qmCalendar", u"Languagecodes"};
  for (uint32_t i = 0; i < 6; ++i) {
    Ref<ITypeInfo> t;
    ASSERT_EQ(lib->GetTypeInfo(i, t.Out()), S_OK);
    TypeAttributes ta{};
    t->GetAttributes(&ta);
    EXPECT_EQ(Text(ta.name), names[i]);
    EXPECT_EQ(ta.majorVersion, 1);
  }
  Ref<ITypeInfo> none;
  // With six types the valid indexes are 0 to 5, so 6 is the first one past the end.
  EXPECT_EQ(lib->GetTypeInfo(6, none.Out()), E_INVALIDARG);
}

TEST(HostTypeLibrary, SixteenMembersInOrderWithTheirIdsAndHelp) {
  Ref<ITypeLib> lib = LoadTypeLib();
  ASSERT_TRUE(lib);
  Ref<ITypeInfo> type;
  ASSERT_EQ(lib->GetTypeInfoOfGuid(_qmCalendar::Iid, type.Out()), S_OK);
  // The order matters, since entries are compared by position. Property ids count down from
  // 0x6803000B to 0x68030000 across the table, with the methods set in between under ids of their
  // own. Help is compared character for character, including the two spaces in Language's text.
  const std::vector<Member> expected = {
      {u"SnglClckEvent", 0x6803000B, u"Determines whether or not a Click fires the DateSelected event."},
      {u"DblClckEvent", 0x6803000A, u"Determines whether or not a DblClick fires the DateSelected event."},
      {u"ReturnkeyEvent", 0x68030009, u"Determines whether or not a Return keystroke fires the DateSelected event."},
      {u"SelectedForeColor", 0x68030008, u"Determines the ForeColor of the date currently selected."},
      {u"SelectedBackColor", 0x68030007, u"Determines the BackColor of the date currently selected."},
      {u"FirstDayOfWeek", 0x68030006, u"Sets the first weekday of the calendar."},
      {u"Language", 0x68030005, u"Determines the language in which  the calendar is presented."},
      {u"Font", 0x68030004, u""},
      {u"MarkDate", 0x60030022, u""},
      {u"UnMarkDate", 0x60030023, u""},
      {u"UnMarkAll", 0x60030024, u""},
      {u"About", -552, u""},
      {u"ToolTipText", 0x68030003, u"Returns/sets the text displayed when the mouse is paused over the control."},
      {u"SelectedDateDay", 0x68030002, u""},
      {u"SelectedDateMonth", 0x68030001, u""},
      {u"SelectedDateYear", 0x68030000, u""},
  };
  std::vector<Member> members = DistinctMembers(*type);
  // Fatal, because the loop indexes members by the positions of expected and would read past the
  // end of a shorter list.
  ASSERT_EQ(members.size(), 16u);
  for (size_t i = 0; i < expected.size(); ++i) {
    SCOPED_TRACE(std::string(expected[i].name.begin(), expected[i].name.end()));
    EXPECT_EQ(members[i].name, expected[i].name);
    EXPECT_EQ(members[i].id, expected[i].id);
    EXPECT_EQ(members[i].help, expected[i].help);
  }
  TypeAttributes a{};
  type->GetAttributes(&a);
  EXPECT_EQ(a.kind, TypeInfoKind::Dual);
  EXPECT_EQ(a.flags, TypeFlag::Hidden | TypeFlag::Dual | TypeFlag::NonExtensible | TypeFlag::OleAutomation);
}

TEST(HostTypeLibrary, MarkDateTakesFiveArgumentsByReference) {
  Ref<ITypeLib> lib = LoadTypeLib();
  ASSERT_TRUE(lib);
  Ref<ITypeInfo> type = TypeNamed(*lib, u"_qmCalendar");
  ASSERT_TRUE(type);
  MemberDescription m{};
  ASSERT_EQ(type->GetMember(16, &m), S_OK);  // after eight properties of two entries each
  ASSERT_EQ(Text(m.name), u"MarkDate");
  EXPECT_EQ(m.kind, MemberKind::Method);
  ASSERT_EQ(m.paramCount, 5u);
  const std::u16string names[] = {u"mDay", u"mMonth", u"mYear", u"mForeColor", u"mBackColor"};
  const uint16_t types[] = {TypeKind::Int16, TypeKind::Int16, TypeKind::Int16, TypeKind::Int32, TypeKind::Int32};
  for (uint32_t i = 0; i < 5; ++i) {
    ParamDescription p{};
    // 16 is an index into the raw table, where getters and setters count separately. In the list
    // from DistinctMembers the same method stands at 8.
    ASSERT_EQ(type->GetParam(16, i, &p), S_OK);
    EXPECT_EQ(Text(p.name), names[i]);
    EXPECT_EQ(p.type, types[i]);
    // True is -1 here, as in Automation's booleans, so a comparison with 1 would fail.
    EXPECT_EQ(p.byRef, -1);
  }
}

TEST(HostTypeLibrary, ThreeEventsWithTheirIdsAndHelp) {
  Ref<ITypeLib> lib = LoadTypeLib();
  ASSERT_TRUE(lib);
  Ref<ITypeInfo> events;
  ASSERT_EQ(lib->GetTypeInfoOfGuid(CalendarEventsId, events.Out()), S_OK);
  std::vector<Member> members = DistinctMembers(*events);
  // Fatal, since the lines below index entries 0 to 2 directly.
  ASSERT_EQ(members.size(), 3u);
  EXPECT_EQ(members[0].name, u"DateSelected");
  EXPECT_EQ(members[0].id, CalendarEventId::DateSelected);
  EXPECT_EQ(members[1].name, u"DateChanged");
  EXPECT_EQ(members[1].id, CalendarEventId::DateChanged);
  EXPECT_EQ(members[2].name, u"KeyPress");
  EXPECT_EQ(members[2].id, CalendarEventId::KeyPress);
  EXPECT_EQ(members[2].help, u"Occurs when the user presses and releases an ANSI key.");
  EXPECT_EQ(members[0].help, u"");
  TypeAttributes a{};
  events->GetAttributes(&a);
  // Unlike the _qmCalendar interface, the events carry neither Dual nor OleAutomation.
  EXPECT_EQ(a.flags, TypeFlag::Hidden | TypeFlag::NonExtensible);
}

TEST(HostTypeLibrary, TheCalendarClassAndItsLanguages) {
  Ref<ITypeLib> lib = LoadTypeLib();
  ASSERT_TRUE(lib);
  Ref<ITypeInfo> cls;
  ASSERT_EQ(lib->GetTypeInfoOfGuid(qmCalendarClassId, cls.Out()), S_OK);
  TypeAttributes a{};
  cls->GetAttributes(&a);
  EXPECT_EQ(a.kind, TypeInfoKind::CoClass);
  EXPECT_EQ(a.flags, TypeFlag::Control);  // a control, not creatable through the type library
  Ref<ITypeInfo> source;
  // Index 1 must be the event interface, so the order of the class's implemented interfaces is
  // part of what is checked.
  ASSERT_EQ(cls->GetImplementedType(1, source.Out()), S_OK);
  // The same structure is filled again from here on, so the class's kind and flags have to be
  // checked before this call.
  source->GetAttributes(&a);
  EXPECT_TRUE(a.guid == CalendarEventsId);

  Ref<ITypeInfo> page;
  ASSERT_EQ(lib->GetTypeInfoOfGuid(GeneralClassId, page.Out()), S_OK);
  page->GetAttributes(&a);
  EXPECT_EQ(a.flags, 0u);

  Ref<ITypeInfo> languages = TypeNamed(*lib, u"Languagecodes");
  ASSERT_TRUE(languages);
  languages->GetAttributes(&a);
  // Ten values make 9 the last index, which is the one read below.
  ASSERT_EQ(a.valueCount, 10u);
  EnumValueDescription v{};
  ASSERT_EQ(languages->GetValue(9, &v), S_OK);
  EXPECT_EQ(Text(v.name), u"Portuguese");
  EXPECT_EQ(v.value, Portuguese);
  EXPECT_EQ(Text(v.helpString), u"Portuguese");
}

}  // namespace
}  // namespace host
