// The calendar's published members by name and dispatch id, with the conversions a dispatch caller expects, and
// the About method.
#include <functional>
#include <string>
#include <vector>

#include "about/About.h"
#include "calendar/Calendar.h"
#include "calendar/DispatchIds.h"

namespace qm::calendar {

using platform::InvokeKind;
using platform::Variant;

namespace {

using Args = std::vector<Variant>;

// A property's getter and its setter (a plain put, or a put by reference for objects) under one id.
void AddProperty(platform::DispatchTable& table, const std::string& name, int32_t id, std::function<Variant()> get,
                 std::function<void(const Variant& value)> put, InvokeKind putKind = InvokeKind::PropertyPut) {
  table.Add({name, id, InvokeKind::PropertyGet, 0, [get](Args&) { return get(); }});
  table.Add({name, id, putKind, 0, [put](Args& args) {
               put(args.back());
               return Variant();
             }});
}

void AddMethod(platform::DispatchTable& table, const std::string& name, int32_t id, int argCount,
               std::function<void(Args& args)> call) {
  table.Add({name, id, InvokeKind::Method, argCount, [call](Args& args) {
               call(args);
               return Variant();
             }});
}

platform::OLE_COLOR ToColor(const Variant& v) { return static_cast<platform::OLE_COLOR>(v.ToInt32()); }

}  // namespace

// Members in the order of the published interface. Booleans take any number (not 0 is true) and give -1 or 0;
// colours are 32-bit integers with the colour's bits; the date parts convert to 16 bits with Overflow (6) beyond.
void qmCalendar::BuildDispatch() {
  platform::DispatchTable& t = dispatch_;
  AddProperty(
      t, MemberName::SnglClckEvent, DispId::SnglClckEvent, [this] { return Variant::Boolean(SnglClckEvent()); },
      [this](const Variant& v) { SetSnglClckEvent(v.ToBool()); });
  AddProperty(
      t, MemberName::DblClckEvent, DispId::DblClckEvent, [this] { return Variant::Boolean(DblClckEvent()); },
      [this](const Variant& v) { SetDblClckEvent(v.ToBool()); });
  AddProperty(
      t, MemberName::ReturnkeyEvent, DispId::ReturnkeyEvent, [this] { return Variant::Boolean(ReturnkeyEvent()); },
      [this](const Variant& v) { SetReturnkeyEvent(v.ToBool()); });
  AddProperty(
      t, MemberName::SelectedForeColor, DispId::SelectedForeColor, [this] { return Variant(SelectedForeColor()); },
      [this](const Variant& v) { SetSelectedForeColor(ToColor(v)); });
  AddProperty(
      t, MemberName::SelectedBackColor, DispId::SelectedBackColor, [this] { return Variant(SelectedBackColor()); },
      [this](const Variant& v) { SetSelectedBackColor(ToColor(v)); });
  AddProperty(
      t, MemberName::FirstDayOfWeek, DispId::FirstDayOfWeek, [this] { return Variant(FirstDayOfWeek()); },
      [this](const Variant& v) { SetFirstDayOfWeek(v.ToInt32()); });
  AddProperty(
      t, MemberName::Language, DispId::Language, [this] { return Variant(Language()); },
      [this](const Variant& v) { SetLanguage(v.ToInt32()); });
  // The font is assigned by reference only: a plain put finds no member.
  AddProperty(
      t, MemberName::Font, DispId::Font, [this] { return Variant(Font()); },
      [this](const Variant& v) { SetFont(v.ToFont()); }, InvokeKind::PropertyPutRef);
  // The marking methods take their arguments by reference and leave them as they were.
  AddMethod(t, MemberName::MarkDate, DispId::MarkDate, 5, [this](Args& a) {
    MarkDate(a[0].ToInt16(), a[1].ToInt16(), a[2].ToInt16(), ToColor(a[3]), ToColor(a[4]));
  });
  AddMethod(t, MemberName::UnMarkDate, DispId::UnMarkDate, 3,
            [this](Args& a) { UnMarkDate(a[0].ToInt16(), a[1].ToInt16(), a[2].ToInt16()); });
  AddMethod(t, MemberName::UnMarkAll, DispId::UnMarkAll, 0, [this](Args&) { UnMarkAll(); });
  AddMethod(t, MemberName::About, DispId::About, 0, [this](Args&) { About(); });
  AddProperty(
      t, MemberName::ToolTipText, DispId::ToolTipText, [this] { return Variant(ToolTipText()); },
      [this](const Variant& v) { SetToolTipText(v.ToString()); });
  AddProperty(
      t, MemberName::SelectedDateDay, DispId::SelectedDateDay, [this] { return Variant(SelectedDateDay()); },
      [this](const Variant& v) { SetSelectedDateDay(v.ToInt16()); });
  AddProperty(
      t, MemberName::SelectedDateMonth, DispId::SelectedDateMonth, [this] { return Variant(SelectedDateMonth()); },
      [this](const Variant& v) { SetSelectedDateMonth(v.ToInt16()); });
  AddProperty(
      t, MemberName::SelectedDateYear, DispId::SelectedDateYear, [this] { return Variant(SelectedDateYear()); },
      [this](const Variant& v) { SetSelectedDateYear(v.ToInt16()); });
}

void qmCalendar::About() { about::ShowAbout(); }

}  // namespace qm::calendar
