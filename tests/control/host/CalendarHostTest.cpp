// A host drives every member of a placed calendar by dispatch id and through the function table, and its failures.
#include <string>
#include <vector>

#include "HostCalendarFixture.h"

namespace host {
namespace {

// The tests drive a calendar that the fixture has placed on a form, with today set to 15 March
// 2001, by its two ways in: Invoke with a dispatch id looked up by name, and direct calls on the
// interface. Values are put and then read back, so the first way shows how argument types are
// converted and the second how the typed methods store them. The fixture makes a new calendar for
// each test, so settings never carry over, but within a test the puts build on one another.
// Failures are checked on both ways as well, since each reports a member's error in its own form.
TEST_F(HostCalendar, EveryPropertyByDispatchId) {
  struct Row {
    const char16_t* name;
    Variant put;
    uint16_t type;  // of the value read back
    // The value read back, widened to 32 bits; a Boolean that is true reads as -1.
    int32_t read;
  };
  // A 16-bit 1 put into a Boolean arrives as true; FirstDayOfWeek 0 becomes 1; no other value is checked.
  const Row rows[] = {
      {u"SnglClckEvent", VariantI2(1), VarType::Bool, -1},
      {u"DblClckEvent", VariantBool(true), VarType::Bool, -1},
      {u"ReturnkeyEvent", VariantI4(7), VarType::Bool, -1},
      {u"SelectedForeColor", VariantI4(0x00FF00), VarType::I4, 0x00FF00},
      {u"SelectedBackColor", VariantI4(static_cast<int32_t>(0x80000005)), VarType::I4,
       static_cast<int32_t>(0x80000005)},
      {u"FirstDayOfWeek", VariantI2(0), VarType::I4, 1},
      {u"Language", VariantI4(12), VarType::I4, 12},
      {u"SelectedDateDay", VariantI4(29), VarType::I2, 29},
      {u"SelectedDateMonth", VariantR8(2.0), VarType::I2, 2},
      {u"SelectedDateYear", VariantI2(2004), VarType::I2, 2004},
  };
  // The rows run in order on one calendar. The date goes from 15 March 2001 to 29 March, then to
  // 29 February 2001, which does not exist, and the year then makes it 29 February 2004. Each part
  // must therefore be accepted without a check of the whole date.
  for (const Row& row : rows) {
    SCOPED_TRACE(Ascii(row.name));
    // Invoke clears the arguments it is given; the rows hold only numbers and Booleans, which own
    // no memory.
    EXPECT_EQ(Invoke(row.name, InvokeKind::PropertyPut, {row.put}), S_OK);
    Variant v = Get(row.name);
    EXPECT_EQ(v.type, row.type);
    // Only the I4 rows are read as 32 bits. Bool and I2 rows both go through the 16-bit member.
    EXPECT_EQ(row.type == VarType::I4 ? v.i4 : v.i2, row.read);
  }

  EXPECT_EQ(Invoke(u"ToolTipText", InvokeKind::PropertyPut, {VariantString(u"Välj ett datum")}), S_OK);
  Variant read = Get(u"ToolTipText");
  ASSERT_EQ(read.type, VarType::String);
  EXPECT_EQ(std::u16string(read.string.chars, read.string.length), u"Välj ett datum");
  // The string read back belongs to the caller, so the test frees it.
  VariantClear(read);
}

TEST_F(HostCalendar, TheFontIsAssignedByReferenceAndKeepsTheCalendarsSize) {
  Ref<IDispatch> font = Create<IDispatch>(FontClassId);
  ASSERT_TRUE(font);
  const char16_t* nameMember = u"Name";
  DISPID nameId = 0;
  ASSERT_EQ(font->GetIDsOfNames(&nameMember, 1, &nameId), S_OK);
  Variant face = VariantString(u"DejaVu Serif");
  ASSERT_EQ(font->Invoke(nameId, InvokeKind::PropertyPut, &face, 1, nullptr, nullptr), S_OK);
  // This call went straight to the font and not through the fixture's Invoke, so the test clears
  // its own argument.
  VariantClear(face);

  // A plain put finds no member: the font goes by reference only.
  EXPECT_EQ(Invoke(u"Font", InvokeKind::PropertyPut, {VariantObject(font.Get())}), DISP_E_MEMBERNOTFOUND);
  ASSERT_EQ(calendar_->putref_Font(font.Get()), S_OK);

  Ref<IDispatch> shown;
  ASSERT_EQ(calendar_->get_Font(shown.Out()), S_OK);
  ASSERT_TRUE(shown);
  Variant name = VariantEmpty();
  // The id was looked up on the font put in and is used here on the font handed back, so both must
  // give Name the same id.
  ASSERT_EQ(shown->Invoke(nameId, InvokeKind::PropertyGet, nullptr, 0, &name, nullptr), S_OK);
  EXPECT_EQ(std::u16string(name.string.chars, name.string.length), u"DejaVu Serif");
  VariantClear(name);
  // The test set a face but no size on its font, so the size read here shows what the calendar
  // supplies itself.
  const char16_t* sizeMember = u"Size";
  DISPID sizeId = 0;
  ASSERT_EQ(shown->GetIDsOfNames(&sizeMember, 1, &sizeId), S_OK);
  Variant size = VariantEmpty();
  ASSERT_EQ(shown->Invoke(sizeId, InvokeKind::PropertyGet, nullptr, 0, &size, nullptr), S_OK);
  EXPECT_EQ(size.r8, 14.0);  // 3600 twips high: the calendar's own font size
}

TEST_F(HostCalendar, EveryPropertyThroughTheFunctionTable) {
  // Both 1 and -1 read back as -1 below: a true value comes out in one form, whichever of the two
  // was put in.
  EXPECT_EQ(calendar_->put_SnglClckEvent(1), S_OK);
  EXPECT_EQ(calendar_->put_DblClckEvent(-1), S_OK);
  EXPECT_EQ(calendar_->put_ReturnkeyEvent(0), S_OK);
  EXPECT_EQ(calendar_->put_SelectedForeColor(0x0000FF), S_OK);
  // OLE_COLOR is unsigned, so a value with the top bit set needs no cast here, unlike in the I4
  // row of the dispatch test.
  EXPECT_EQ(calendar_->put_SelectedBackColor(0x80000010), S_OK);
  EXPECT_EQ(calendar_->put_FirstDayOfWeek(3), S_OK);
  EXPECT_EQ(calendar_->put_Language(German), S_OK);
  EXPECT_EQ(calendar_->put_SelectedDateDay(31), S_OK);
  EXPECT_EQ(calendar_->put_SelectedDateMonth(12), S_OK);
  EXPECT_EQ(calendar_->put_SelectedDateYear(1999), S_OK);
  const char16_t tipText[] = u"Datum";
  // The length of 5 leaves out the terminator. The characters lie in the test's own array, so
  // nothing may free them.
  EXPECT_EQ(calendar_->put_ToolTipText(String{const_cast<char16_t*>(tipText), 5}), S_OK);

  int16_t b = 0;
  EXPECT_EQ(calendar_->get_SnglClckEvent(&b), S_OK);
  EXPECT_EQ(b, -1);
  EXPECT_EQ(calendar_->get_DblClckEvent(&b), S_OK);
  EXPECT_EQ(b, -1);
  EXPECT_EQ(calendar_->get_ReturnkeyEvent(&b), S_OK);
  EXPECT_EQ(b, 0);
  OLE_COLOR colour = 0;
  EXPECT_EQ(calendar_->get_SelectedForeColor(&colour), S_OK);
  EXPECT_EQ(colour, 0x0000FFu);
  EXPECT_EQ(calendar_->get_SelectedBackColor(&colour), S_OK);
  EXPECT_EQ(colour, 0x80000010u);
  int32_t n = 0;
  EXPECT_EQ(calendar_->get_FirstDayOfWeek(&n), S_OK);
  EXPECT_EQ(n, 3);
  EXPECT_EQ(calendar_->get_Language(&n), S_OK);
  EXPECT_EQ(n, German);
  int16_t part = 0;
  EXPECT_EQ(calendar_->get_SelectedDateDay(&part), S_OK);
  EXPECT_EQ(part, 31);
  EXPECT_EQ(calendar_->get_SelectedDateMonth(&part), S_OK);
  EXPECT_EQ(part, 12);
  EXPECT_EQ(calendar_->get_SelectedDateYear(&part), S_OK);
  EXPECT_EQ(part, 1999);
  String tip{nullptr, 0};
  EXPECT_EQ(calendar_->get_ToolTipText(&tip), S_OK);
  EXPECT_EQ(std::u16string(tip.chars, tip.length), u"Datum");
  StringFree(tip);
  EXPECT_EQ(calendar_->About(), S_OK);  // the headless screen closes the about box at once
}

TEST_F(HostCalendar, MarksDatesByReferenceLeavingTheArgumentsAsTheyWere) {
  int16_t day = 17, month = 3, year = 2001;
  int32_t fore = 0x0000FF, back = 0x00FFFF;
  // The arguments stand in the order of MarkDate's own parameters, day first, so an argument's
  // index is also its parameter's id.
  Variant args[] = {VariantRefI2(&day), VariantRefI2(&month), VariantRefI2(&year), VariantRefI4(&fore),
                    VariantRefI4(&back)};
  ASSERT_EQ(calendar_->Invoke(CalendarDispId::MarkDate, InvokeKind::Method, args, 5, nullptr, nullptr), S_OK);
  EXPECT_EQ(day, 17);
  EXPECT_EQ(back, 0x00FFFF);
  day = 20;
  EXPECT_EQ(calendar_->MarkDate(&day, &month, &year, &fore, &back), S_OK);
  // This takes 20 March off again and leaves 17 March for the first UnMarkAll. The second
  // UnMarkAll finds no marks and must still succeed.
  EXPECT_EQ(calendar_->UnMarkDate(&day, &month, &year), S_OK);
  EXPECT_EQ(Invoke(u"UnMarkAll", InvokeKind::Method, {}), S_OK);
  EXPECT_EQ(calendar_->UnMarkAll(), S_OK);

  // Parameters by name are their positions.
  const char16_t* names[] = {u"markdate", u"mYear", u"mBackColor"};
  DISPID ids[3] = {};
  // The first name is the member and the others are its parameters, counted from 0, so mYear, the
  // third, is 2. The lower-case markdate shows that case does not matter.
  ASSERT_EQ(calendar_->GetIDsOfNames(names, 3, ids), S_OK);
  EXPECT_EQ(ids[0], CalendarDispId::MarkDate);
  EXPECT_EQ(ids[1], 2);
  EXPECT_EQ(ids[2], 4);
}

// Today is a date the calendar can hold: a day past the month's length or a year outside 100..9999 is refused.
TEST_F(HostCalendar, TodayIsRefusedUnlessItIsADateOfTheCalendar) {
  struct Row {
    int16_t day, month, year;
    HRESULT status;
  };
  // Neighbouring values pin the limits: 29 February fails in 2001 but passes in the leap year
  // 2004, year 99 fails where 100 passes, and 10000 fails where 9999 passes.
  const Row rows[] = {{31, 2, 2001, E_INVALIDARG}, {29, 2, 2001, E_INVALIDARG},
                      {31, 4, 2001, E_INVALIDARG}, {0, 3, 2001, E_INVALIDARG},
                      {1, 13, 2001, E_INVALIDARG}, {1, 1, 99, E_INVALIDARG},
                      {1, 1, 10000, E_INVALIDARG}, {29, 2, 2004, S_OK},
                      {31, 12, 9999, S_OK},        {1, 1, 100, S_OK}};
  for (const Row& r : rows)
    EXPECT_EQ(host_->SetToday(r.day, r.month, r.year), r.status) << r.day << '/' << r.month << '/' << r.year;
}

TEST_F(HostCalendar, FailedCallsGiveClearStatuses) {
  ExceptionInfo error{0, {nullptr, 0}};
  Variant none = VariantEmpty();
  EXPECT_EQ(calendar_->Invoke(0x12345, InvokeKind::PropertyGet, nullptr, 0, &none, nullptr), DISP_E_MEMBERNOTFOUND);
  EXPECT_EQ(Invoke(u"UnMarkAll", InvokeKind::Method, {VariantI2(1)}), DISP_E_BADPARAMCOUNT);
  EXPECT_EQ(Invoke(u"SelectedDateDay", InvokeKind::PropertyPut, {}), DISP_E_BADPARAMCOUNT);
  EXPECT_EQ(Invoke(u"SelectedDateDay", InvokeKind::PropertyPut, {VariantString(u"soon")}), DISP_E_TYPEMISMATCH);
  // A number is a fitting type for the day, but 40000 is above 32767, the largest 16-bit value, so
  // the status is overflow and not type mismatch.
  EXPECT_EQ(Invoke(u"SelectedDateDay", InvokeKind::PropertyPut, {VariantI4(40000)}), DISP_E_OVERFLOW);
  int16_t day = 1, month = 1;
  int32_t big = 100000, colour = 0;
  // The year is a reference to 32 bits where MarkDate takes 16. The type alone is not refused; the
  // value 100000 is what fails.
  Variant tooBig[] = {VariantRefI2(&day), VariantRefI2(&month), VariantRefI4(&big), VariantRefI4(&colour),
                      VariantRefI4(&colour)};
  EXPECT_EQ(calendar_->Invoke(CalendarDispId::MarkDate, InvokeKind::Method, tooBig, 5, nullptr, nullptr),
            DISP_E_OVERFLOW);

  // A member's own error: the font cannot be Nothing.
  EXPECT_EQ(Invoke(u"Font", InvokeKind::PropertyPutRef, {VariantObject(nullptr)}, nullptr, &error), DISP_E_EXCEPTION);
  EXPECT_EQ(error.number, 424);
  EXPECT_GT(error.description.length, 0u);
  // The failed call filled in a description that the caller must free, which also leaves error
  // ready for use again below.
  StringFree(error.description);
  EXPECT_EQ(calendar_->putref_Font(nullptr), ErrorStatus(424));
  EXPECT_EQ(ErrorNumberOf(calendar_->putref_Font(nullptr)), 424);

  const char16_t* unknown = u"Colour";
  DISPID id = 0;
  EXPECT_EQ(calendar_->GetIDsOfNames(&unknown, 1, &id), DISP_E_UNKNOWNNAME);
  // The id started at 0, so -1 shows that the failed lookup wrote to it.
  EXPECT_EQ(id, -1);

  // A calendar on no form answers nothing.
  Ref<_qmCalendar> loose = Create<_qmCalendar>(qmCalendarClassId);
  ASSERT_TRUE(loose);
  int16_t part = 0;
  EXPECT_EQ(loose->get_SelectedDateDay(&part), ErrorStatus(398));
  // The same failure as the direct call above, but here the number 398 comes in the ExceptionInfo
  // and the status says only that there is one.
  EXPECT_EQ(loose->Invoke(CalendarDispId::SelectedDateDay, InvokeKind::PropertyGet, nullptr, 0, &none, &error),
            DISP_E_EXCEPTION);
  EXPECT_EQ(error.number, 398);
  StringFree(error.description);
}

}  // namespace
}  // namespace host
