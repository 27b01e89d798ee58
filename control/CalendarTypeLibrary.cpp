// The calendar's type library as data: sixteen members, three events, ten languages, two classes.
#include "control/CalendarTypeLibrary.h"

#include <iterator>

#include "calendar/Languages.h"
#include "include/qm/Calendar.h"

namespace qm::control {

// The published header repeats the languages for programs that include nothing else: it must say what the
// calendar's one list says.
constexpr bool PublishedLanguagesAgree() {
  constexpr api::Languagecodes published[] = {api::English,   api::Spanish, api::French, api::German,  api::Swedish,
                                              api::Norwegian, api::Danish,  api::Dutch,  api::Italian, api::Portuguese};
  // The sizes are compared first, so the loop never indexes past the shorter list and a language
  // added on one side only is noticed.
  if (std::size(published) != calendar::LanguageMembers.size()) return false;
  // The comparison goes by position, so the order counts too: two languages swapped in one list
  // fail although both lists hold the same values.
  for (std::size_t i = 0; i < std::size(published); ++i)
    if (published[i] != calendar::LanguageMembers[i].Value) return false;
  return true;
}
// The check runs while compiling: lists that drift apart stop the build, and nothing is left to do
// at run time.
static_assert(PublishedLanguagesAgree(), "include/qm/Calendar.h's Languagecodes follow the calendar's languages");

using namespace platform;

namespace {

// For kinds that need no type name. An enumeration must name its type as well and is written out
// as a full TypeRef, as Language does below.
TypeRef T(TypeKind k) { return TypeRef{k, {}}; }

// Sets only what the types have in common; members, enumeration values and the default interfaces
// stay empty until the caller fills them.
TypeInfo NewType(const char* name, const char* guid, TypeInfoKind kind, uint32_t flags) {
  TypeInfo t;
  t.name = name;
  t.guid = guid;
  t.kind = kind;
  t.flags = flags;
  return t;
}

// A property as its getter and setter (or setter by reference), sharing the id and help string.
void AddProperty(TypeInfo& t, const std::string& name, int32_t id, TypeRef type, const std::u16string& help,
                 MemberKind setter = MemberKind::PropertyPut) {
  // Getter and setter are two entries under one id, told apart by their kind, just as the function
  // table calls one id with PropertyGet or PropertyPut. Neither lists a parameter: the setter's
  // value is described by the property's type alone.
  t.members.push_back(MemberInfo{name, id, MemberKind::PropertyGet, type, {}, help});
  t.members.push_back(MemberInfo{name, id, setter, type, {}, help});
}

// The final true marks the parameter as passed by reference.
ParamInfo ByRef(const std::string& name, TypeKind kind) { return ParamInfo{name, T(kind), true}; }

// The members stand in the order of the function table in CalendarObject.h. Callers of a dual
// interface bind by position, so an insertion or a swap on one side makes them call the wrong
// entry. The twelve properties give two entries each and the four methods one, 28 in all.
TypeInfo CalendarInterface() {
  TypeInfo t = NewType("_qmCalendar", CalendarInterfaceGuid, TypeInfoKind::Dual,
                       TypeFlag::Hidden | TypeFlag::Dual | TypeFlag::NonExtensible | TypeFlag::OleAutomation);
  AddProperty(t, MemberName::SnglClckEvent, DispId::SnglClckEvent, T(TypeKind::Boolean),
              u"Determines whether or not a Click fires the DateSelected event.");
  AddProperty(t, MemberName::DblClckEvent, DispId::DblClckEvent, T(TypeKind::Boolean),
              u"Determines whether or not a DblClick fires the DateSelected event.");
  AddProperty(t, MemberName::ReturnkeyEvent, DispId::ReturnkeyEvent, T(TypeKind::Boolean),
              u"Determines whether or not a Return keystroke fires the DateSelected event.");
  AddProperty(t, MemberName::SelectedForeColor, DispId::SelectedForeColor, T(TypeKind::OleColor),
              u"Determines the ForeColor of the date currently selected.");
  AddProperty(t, MemberName::SelectedBackColor, DispId::SelectedBackColor, T(TypeKind::OleColor),
              u"Determines the BackColor of the date currently selected.");
  AddProperty(t, MemberName::FirstDayOfWeek, DispId::FirstDayOfWeek, T(TypeKind::DayOfWeek),
              u"Sets the first weekday of the calendar.");
  // The enumeration is referred to by name, which must match the one that Languages() gives its
  // type.
  AddProperty(t, MemberName::Language, DispId::Language, TypeRef{TypeKind::Enum, "Languagecodes"},
              u"Determines the language in which  the calendar is presented.");
  // A font is an object, so its setter is by reference; this matches putref_Font, which calls the
  // member with PropertyPutRef.
  AddProperty(t, MemberName::Font, DispId::Font, T(TypeKind::Font), u"", MemberKind::PropertyPutRef);
  // Order and widths must follow the entry in CalendarDualTable.cpp, which passes three 16-bit
  // references and then two 32-bit ones.
  t.members.push_back(
      MemberInfo{MemberName::MarkDate,
                 DispId::MarkDate,
                 MemberKind::Method,
                 T(TypeKind::Void),
                 {ByRef("mDay", TypeKind::Int16), ByRef("mMonth", TypeKind::Int16), ByRef("mYear", TypeKind::Int16),
                  ByRef("mForeColor", TypeKind::Int32), ByRef("mBackColor", TypeKind::Int32)},
                 u""});
  t.members.push_back(
      MemberInfo{MemberName::UnMarkDate,
                 DispId::UnMarkDate,
                 MemberKind::Method,
                 T(TypeKind::Void),
                 {ByRef("mDay", TypeKind::Int16), ByRef("mMonth", TypeKind::Int16), ByRef("mYear", TypeKind::Int16)},
                 u""});
  t.members.push_back(
      MemberInfo{MemberName::UnMarkAll, DispId::UnMarkAll, MemberKind::Method, T(TypeKind::Void), {}, u""});
  t.members.push_back(MemberInfo{MemberName::About, DispId::About, MemberKind::Method, T(TypeKind::Void), {}, u""});
  AddProperty(t, MemberName::ToolTipText, DispId::ToolTipText, T(TypeKind::String),
              u"Returns/sets the text displayed when the mouse is paused over the control.");
  AddProperty(t, MemberName::SelectedDateDay, DispId::SelectedDateDay, T(TypeKind::Int16), u"");
  AddProperty(t, MemberName::SelectedDateMonth, DispId::SelectedDateMonth, T(TypeKind::Int16), u"");
  AddProperty(t, MemberName::SelectedDateYear, DispId::SelectedDateYear, T(TypeKind::Int16), u"");
  return t;
}

// The ids 1 to 3 are written out here, and a host's sink tells the events apart by them. An event
// raised under another number would not match this description.
TypeInfo EventInterface() {
  TypeInfo t = NewType("__qmCalendar", EventInterfaceGuid, TypeInfoKind::EventInterface,
                       TypeFlag::Hidden | TypeFlag::NonExtensible);
  // One parameter list serves both date events and is copied into each, so a change here alters
  // the two signatures together.
  std::vector<ParamInfo> date{ByRef("SelectedDay", TypeKind::Int16), ByRef("SelectedMonth", TypeKind::Int16),
                              ByRef("SelectedYear", TypeKind::Int16)};
  t.members.push_back(MemberInfo{"DateSelected", 1, MemberKind::Method, T(TypeKind::Void), date, u""});
  t.members.push_back(MemberInfo{"DateChanged", 2, MemberKind::Method, T(TypeKind::Void), date, u""});
  t.members.push_back(MemberInfo{"KeyPress",
                                 3,
                                 MemberKind::Method,
                                 T(TypeKind::Void),
                                 {ByRef("KeyAscii", TypeKind::Int16)},
                                 u"Occurs when the user presses and releases an ANSI key."});
  return t;
}

TypeInfo Languages() {
  TypeInfo t = NewType("Languagecodes", LanguagecodesGuid, TypeInfoKind::Enumeration, 0);
  // The values come from the calendar's own list, not from the published header, so a new language
  // appears here by itself; the assertion above makes the header follow.
  for (const calendar::LanguageMember& m : calendar::LanguageMembers)
    t.values.push_back(EnumValue{std::string(m.Name), m.Value, calendar::LanguageDisplayName(m)});
  return t;
}

// The types refer to each other by name, so a class may be added before the event interface it
// names. Each type is copied into the list and must be complete when it is pushed.
TypeLibrary Build() {
  TypeLibrary lib;
  lib.name = "qmCalendarLib";
  lib.guid = LibraryGuid;
  lib.flags = LibFlag::Control;
  lib.helpString = u"qmCalendar month calendar control";
  lib.types.push_back(CalendarInterface());
  TypeInfo calendar = NewType("qmCalendar", CalendarClassGuid, TypeInfoKind::CoClass, TypeFlag::Control);
  // Both names must repeat exactly those given in CalendarInterface() and EventInterface(): the
  // first is what the class answers calls with, the second what it raises events through.
  calendar.defaultInterface = "_qmCalendar";
  calendar.defaultSource = "__qmCalendar";
  lib.types.push_back(calendar);
  // This interface is described without members; only its name, identity and flags are published.
  lib.types.push_back(NewType("_General", PageInterfaceGuid, TypeInfoKind::Dual,
                              TypeFlag::Hidden | TypeFlag::Dual | TypeFlag::NonExtensible | TypeFlag::OleAutomation));
  // The class has no flags and names no event source, unlike the calendar's, which is marked as a
  // control.
  TypeInfo page = NewType("General", PageClassGuid, TypeInfoKind::CoClass, 0);
  page.defaultInterface = "_General";
  lib.types.push_back(page);
  lib.types.push_back(EventInterface());
  lib.types.push_back(Languages());
  return lib;
}

}  // namespace

const TypeLibrary& CalendarTypeLibrary() {
  // Built on the first call and once only, even when threads arrive together, as the language
  // guarantees for a local static. It then stays unchanged to the program's end, so references
  // into it, such as the one CalendarObject.cpp looks up, remain valid.
  static const TypeLibrary library = Build();
  return library;
}

}  // namespace qm::control
