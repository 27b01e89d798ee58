// A host creates a calendar through its class object, places it on a form, drives every member and gets its events.
#include <string>
#include <vector>

#include <qm/PropertyPage.h>

#include "HostSupport.h"

namespace host {
namespace {

// A calendar on a form of the headless host, on 15 March 2001, with a sink advised.
class HostCalendar : public ::testing::Test {
 protected:
  // A failed ASSERT here returns from SetUp, the test body is skipped and TearDown still runs, so
  // TearDown must cope with references that were never filled.
  void SetUp() override {
    host_ = Create<IHost>(HeadlessHostClassId);
    ASSERT_TRUE(host_);
    // Fixed before the calendar exists. The event tests count from this date: one press of the
    // right arrow has to report 15, 4, 2001.
    ASSERT_EQ(host_->SetToday(15, 3, 2001), S_OK);
    ASSERT_EQ(host_->CreateForm(form_.Out()), S_OK);
    calendar_ = Create<_qmCalendar>(qmCalendarClassId);
    ASSERT_TRUE(calendar_);
    // The size is part of what the tests expect. The press points 3580, 2072 and width - 150 are
    // worked out for 4200 by 3600, and the font test takes its 14 from the height of 3600.
    ASSERT_EQ(form_->AddControl(calendar_.Get(), u"qmCalendar1", 0, 0, 4200, 3600), S_OK);
    source_ = calendar_.As<IEventSource>();
    ASSERT_TRUE(source_);
    ASSERT_EQ(source_->Advise(&sink_, &cookie_), S_OK);
  }

  void TearDown() override {
    // source_ is still null when SetUp stopped before asking the calendar for it.
    if (source_) {
      EXPECT_EQ(source_->Unadvise(cookie_), S_OK);
    }
    // These references must go before the two checks below, since an object still held here would
    // keep CanUnloadNow at S_FALSE.
    source_.Reset();
    calendar_.Reset();
    form_.Reset();
    host_.Reset();
    EXPECT_EQ(sink_.refs, 1u) << "the calendar let go of the sink";
    // This makes every test of the fixture a leak check as well: whatever the body creates has to
    // be released by the time it returns.
    EXPECT_EQ(Library::Get().CanUnloadNow(), S_OK);
  }

  // A failed lookup is recorded but does not stop the test. The id is returned as the call left
  // it, so the member call that follows will usually fail too.
  DISPID IdOf(const char16_t* name) {
    DISPID id = 0;
    EXPECT_EQ(calendar_->GetIDsOfNames(&name, 1, &id), S_OK);
    return id;
  }

  // Calls a member by name with the arguments given, which it frees afterwards.
  HRESULT Invoke(const char16_t* name, uint16_t kind, std::vector<Variant> args, Variant* result = nullptr,
                 ExceptionInfo* error = nullptr) {
    // The arguments go in declaration order, the first one first, and the count is taken from the
    // vector. An empty list therefore means a call with no arguments.
    HRESULT status =
        calendar_->Invoke(IdOf(name), kind, args.data(), static_cast<uint32_t>(args.size()), result, error);
    // Freed after the call whatever its status, because the calendar reads them during the call.
    // The result is not freed here: it belongs to the caller.
    for (Variant& a : args) VariantClear(a);
    return status;
  }

  // The caller owns the value returned. Numbers need nothing more, but a string has to go through
  // VariantClear, as ToolTipText does below.
  Variant Get(const char16_t* name) {
    Variant v = VariantEmpty();
    EXPECT_EQ(Invoke(name, InvokeKind::PropertyGet, {}, &v), S_OK);
    return v;
  }

  Ref<IHost> host_;
  Ref<IForm> form_;
  Ref<_qmCalendar> calendar_;
  Ref<IEventSource> source_;
  // Held by value and declared after the calendar, so it is destroyed before calendar_ and
  // source_. That is why TearDown has to unadvise it first: the calendar must not be left with a
  // pointer to a dead sink.
  Sink sink_;
  uint32_t cookie_ = 0;
};

// Each value is put in one type and read back at once in the property's own type, so both
// conversions are covered. For example, the month goes in as the double 2.0 and comes back as a
// 16-bit 2. Between the last two rows the parts read 29 February 2001, which is no date, and the
// put must succeed all the same; 2004 then makes it a leap day.
TEST_F(HostCalendar, EveryPropertyByDispatchId) {
  struct Row {
    const char16_t* name;
    Variant put;
    uint16_t type;  // of the value read back
    // Wide enough for both kinds of value, so one column serves the 16-bit and the 32-bit
    // properties.
    int32_t read;
  };
  // A 16-bit 1 put into a Boolean arrives as true; FirstDayOfWeek 0 becomes 1; no other value is checked.
  const Row rows[] = {
      {u"SnglClckEvent", VariantI2(1), VarType::Bool, -1},
      {u"DblClckEvent", VariantBool(true), VarType::Bool, -1},
      {u"ReturnkeyEvent", VariantI4(7), VarType::Bool, -1},
      {u"SelectedForeColor", VariantI4(0x00FF00), VarType::I4, 0x00FF00},
      {u"SelectedBackColor", VariantI4(static_cast<int32_t>(0x80000005)), VarType::I4, static_cast<int32_t>(0x80000005)},
      {u"FirstDayOfWeek", VariantI2(0), VarType::I4, 1},
      {u"Language", VariantI4(12), VarType::I4, 12},
      {u"SelectedDateDay", VariantI4(29), VarType::I2, 29},
      {u"SelectedDateMonth", VariantR8(2.0), VarType::I2, 2},
      {u"SelectedDateYear", VariantI2(2004), VarType::I2, 2004},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(Ascii(row.name));
    EXPECT_EQ(Invoke(row.name, InvokeKind::PropertyPut, {row.put}), S_OK);
    Variant v = Get(row.name);
    EXPECT_EQ(v.type, row.type);
    // Booleans are read through i2 like the 16-bit integers, and true is -1 there. SnglClckEvent
    // is put as 1 and has to come back as -1.
    EXPECT_EQ(row.type == VarType::I4 ? v.i4 : v.i2, row.read);
  }

  // Kept out of the table because a string is compared by content and then freed. The letter ä
  // shows that text beyond ASCII comes through unchanged.
  EXPECT_EQ(Invoke(u"ToolTipText", InvokeKind::PropertyPut, {VariantString(u"Välj ett datum")}), S_OK);
  Variant read = Get(u"ToolTipText");
  ASSERT_EQ(read.type, VarType::String);
  EXPECT_EQ(std::u16string(read.string.chars, read.string.length), u"Välj ett datum");
  VariantClear(read);
}

TEST_F(HostCalendar, TheFontIsAssignedByReferenceAndKeepsTheCalendarsSize) {
  Ref<IDispatch> font = Create<IDispatch>(FontClassId);
  ASSERT_TRUE(font);
  const char16_t* nameMember = u"Name";
  // Asked of the new font but also used on the font the calendar hands back, so the two must give
  // Name the same id.
  DISPID nameId = 0;
  ASSERT_EQ(font->GetIDsOfNames(&nameMember, 1, &nameId), S_OK);
  Variant face = VariantString(u"DejaVu Serif");
  ASSERT_EQ(font->Invoke(nameId, InvokeKind::PropertyPut, &face, 1, nullptr, nullptr), S_OK);
  // The font is called directly and not through the Invoke helper, so the string has to be freed
  // here.
  VariantClear(face);

  // A plain put finds no member: the font goes by reference only.
  EXPECT_EQ(Invoke(u"Font", InvokeKind::PropertyPut, {VariantObject(font.Get())}), DISP_E_MEMBERNOTFOUND);
  ASSERT_EQ(calendar_->putref_Font(font.Get()), S_OK);

  Ref<IDispatch> shown;
  ASSERT_EQ(calendar_->get_Font(shown.Out()), S_OK);
  ASSERT_TRUE(shown);
  Variant name = VariantEmpty();
  ASSERT_EQ(shown->Invoke(nameId, InvokeKind::PropertyGet, nullptr, 0, &name, nullptr), S_OK);
  EXPECT_EQ(std::u16string(name.string.chars, name.string.length), u"DejaVu Serif");
  VariantClear(name);
  const char16_t* sizeMember = u"Size";
  DISPID sizeId = 0;
  ASSERT_EQ(shown->GetIDsOfNames(&sizeMember, 1, &sizeId), S_OK);
  Variant size = VariantEmpty();
  ASSERT_EQ(shown->Invoke(sizeId, InvokeKind::PropertyGet, nullptr, 0, &size, nullptr), S_OK);
  EXPECT_EQ(size.r8, 14.0);  // 3600 twips high: the calendar's own font size
}

// Everything is written before anything is read, so a setter that spoiled another property would
// show up in the second half. The values differ from those of the dispatch test, and nothing
// passes through a Variant.
TEST_F(HostCalendar, EveryPropertyThroughTheFunctionTable) {
  // Any nonzero value counts as true and is read back as -1, so this 1 and the -1 on the next line
  // give the same result.
  EXPECT_EQ(calendar_->put_SnglClckEvent(1), S_OK);
  EXPECT_EQ(calendar_->put_DblClckEvent(-1), S_OK);
  EXPECT_EQ(calendar_->put_ReturnkeyEvent(0), S_OK);
  EXPECT_EQ(calendar_->put_SelectedForeColor(0x0000FF), S_OK);
  EXPECT_EQ(calendar_->put_SelectedBackColor(0x80000010), S_OK);
  EXPECT_EQ(calendar_->put_FirstDayOfWeek(3), S_OK);
  EXPECT_EQ(calendar_->put_Language(German), S_OK);
  // Day, month and year in this order pass through real dates only: 31 March 2001, 31 December
  // 2001, 31 December 1999.
  EXPECT_EQ(calendar_->put_SelectedDateDay(31), S_OK);
  EXPECT_EQ(calendar_->put_SelectedDateMonth(12), S_OK);
  EXPECT_EQ(calendar_->put_SelectedDateYear(1999), S_OK);
  const char16_t tipText[] = u"Datum";
  // The String borrows the local array, and its length of 5 leaves out the terminator. It must not
  // be given to StringFree, unlike the text that get_ToolTipText hands out below.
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
  // The arguments stand in the order of the parameters: day, month, year, text colour, back
  // colour. They refer to the locals above, so a write by the calendar would show in those
  // variables.
  Variant args[] = {VariantRefI2(&day), VariantRefI2(&month), VariantRefI2(&year), VariantRefI4(&fore),
                    VariantRefI4(&back)};
  ASSERT_EQ(calendar_->Invoke(CalendarDispId::MarkDate, InvokeKind::Method, args, 5, nullptr, nullptr), S_OK);
  EXPECT_EQ(day, 17);
  EXPECT_EQ(back, 0x00FFFF);
  // The variable is shared by the next two calls: the 20th is marked and unmarked again, while the
  // 17th stays marked until UnMarkAll.
  day = 20;
  EXPECT_EQ(calendar_->MarkDate(&day, &month, &year, &fore, &back), S_OK);
  EXPECT_EQ(calendar_->UnMarkDate(&day, &month, &year), S_OK);
  EXPECT_EQ(Invoke(u"UnMarkAll", InvokeKind::Method, {}), S_OK);
  // No mark is left by now, and clearing an empty set still has to succeed.
  EXPECT_EQ(calendar_->UnMarkAll(), S_OK);

  // Parameters by name are their positions.
  const char16_t* names[] = {u"markdate", u"mYear", u"mBackColor"};
  // The first name is the method and the others are its parameters, counted from 0, so the year is
  // 2 and the back colour 4. The lower-case "markdate" shows that case does not matter.
  DISPID ids[3] = {};
  ASSERT_EQ(calendar_->GetIDsOfNames(names, 3, ids), S_OK);
  EXPECT_EQ(ids[0], CalendarDispId::MarkDate);
  EXPECT_EQ(ids[1], 2);
  EXPECT_EQ(ids[2], 4);
}

// Errors come in two kinds. A call that does not fit the member gets its own DISP_E status; an
// error raised by the member itself gives DISP_E_EXCEPTION with the number in ExceptionInfo, or a
// status made from that number when the function table is used.
TEST_F(HostCalendar, FailedCallsGiveClearStatuses) {
  ExceptionInfo error{0, {nullptr, 0}};
  Variant none = VariantEmpty();
  EXPECT_EQ(calendar_->Invoke(0x12345, InvokeKind::PropertyGet, nullptr, 0, &none, nullptr), DISP_E_MEMBERNOTFOUND);
  EXPECT_EQ(Invoke(u"UnMarkAll", InvokeKind::Method, {VariantI2(1)}), DISP_E_BADPARAMCOUNT);
  EXPECT_EQ(Invoke(u"SelectedDateDay", InvokeKind::PropertyPut, {}), DISP_E_BADPARAMCOUNT);
  EXPECT_EQ(Invoke(u"SelectedDateDay", InvokeKind::PropertyPut, {VariantString(u"soon")}), DISP_E_TYPEMISMATCH);
  // The day is a 16-bit value with a highest value of 32767, so 40000 is a number of the right
  // sort that does not fit. That is an overflow, not a type mismatch.
  EXPECT_EQ(Invoke(u"SelectedDateDay", InvokeKind::PropertyPut, {VariantI4(40000)}), DISP_E_OVERFLOW);
  int16_t day = 1, month = 1;
  int32_t big = 100000, colour = 0;
  // The year is passed as a reference to a 32-bit integer although the parameter is 16 bits wide.
  // The expected status is overflow, so the value is converted and 100000 fails on its size, not
  // on its type.
  Variant tooBig[] = {VariantRefI2(&day), VariantRefI2(&month), VariantRefI4(&big), VariantRefI4(&colour),
                      VariantRefI4(&colour)};
  EXPECT_EQ(calendar_->Invoke(CalendarDispId::MarkDate, InvokeKind::Method, tooBig, 5, nullptr, nullptr),
            DISP_E_OVERFLOW);

  // A member's own error: the font cannot be Nothing.
  EXPECT_EQ(Invoke(u"Font", InvokeKind::PropertyPutRef, {VariantObject(nullptr)}, nullptr, &error),
            DISP_E_EXCEPTION);
  EXPECT_EQ(error.number, 424);
  EXPECT_GT(error.description.length, 0u);
  // The description belongs to the caller and has to be freed before error is used again for the
  // loose calendar.
  StringFree(error.description);
  EXPECT_EQ(calendar_->putref_Font(nullptr), ErrorStatus(424));
  EXPECT_EQ(ErrorNumberOf(calendar_->putref_Font(nullptr)), 424);

  const char16_t* unknown = u"Colour";
  DISPID id = 0;
  EXPECT_EQ(calendar_->GetIDsOfNames(&unknown, 1, &id), DISP_E_UNKNOWNNAME);
  // id starts at 0, so -1 proves that the failed lookup wrote to it.
  EXPECT_EQ(id, -1);

  // A calendar on no form answers nothing.
  Ref<_qmCalendar> loose = Create<_qmCalendar>(qmCalendarClassId);
  ASSERT_TRUE(loose);
  int16_t part = 0;
  // The same error is asked for both ways: as a status here, and as number 398 behind
  // DISP_E_EXCEPTION through Invoke.
  EXPECT_EQ(loose->get_SelectedDateDay(&part), ErrorStatus(398));
  EXPECT_EQ(loose->Invoke(CalendarDispId::SelectedDateDay, InvokeKind::PropertyGet, nullptr, 0, &none, &error),
            DISP_E_EXCEPTION);
  EXPECT_EQ(error.number, 398);
  StringFree(error.description);
}

TEST_F(HostCalendar, DateChangedAfterAPressCarriesTheSinksWriteAsTheCalendarRaisesIt) {
  float width = 0, height = 0;
  ASSERT_EQ(form_->GetControlSize(calendar_.Get(), &width, &height), S_OK);
  EXPECT_EQ(width, 4200);
  EXPECT_EQ(height, 3600);
  // The first argument refers to the day, so this writes 1 as the new day. The check on id and
  // count leaves KeyPress alone, which arrives later with a single argument.
  sink_.onEvent = [](DISPID id, Variant* args, uint32_t count) {
    if (id == CalendarEventId::DateChanged && count == 3) *args[0].refI2 = 1;
  };

  // The right arrow raises DateChanged on the stored selection: the sink's write is the selection.
  ASSERT_EQ(form_->PressAt(calendar_.Get(), width - 150, 250, MouseButton::Left), S_OK);
  // The count is asserted first, because reading events[0] of an empty vector would be undefined.
  ASSERT_EQ(sink_.events.size(), 1u);
  EXPECT_EQ(sink_.events[0].id, CalendarEventId::DateChanged);
  // The sink has written 1 by now, yet the record holds 15: it shows the values as they were when
  // the event arrived.
  EXPECT_EQ(sink_.events[0].args, (std::vector<int16_t>{15, 4, 2001}));
  int16_t day = 0;
  ASSERT_EQ(calendar_->get_SelectedDateDay(&day), S_OK);
  EXPECT_EQ(day, 1);
  ASSERT_EQ(form_->ReleaseAt(calendar_.Get(), width - 150, 250, MouseButton::Left), S_OK);

  // A day of the shown month raises it on copies: the write is dropped. April 2001 starts on a Sunday, so
  // the cell in the third day row, last column, is 21 April.
  ASSERT_EQ(form_->PressAt(calendar_.Get(), 3580, 2072, MouseButton::Left), S_OK);
  ASSERT_EQ(sink_.events.size(), 2u);
  EXPECT_EQ(sink_.events[1].args, (std::vector<int16_t>{21, 4, 2001}));
  ASSERT_EQ(calendar_->get_SelectedDateDay(&day), S_OK);
  // The handler is still in place and wrote 1 again, so 21 is what tells a copy from the stored
  // day.
  EXPECT_EQ(day, 21);
  ASSERT_EQ(form_->ReleaseAt(calendar_.Get(), 3580, 2072, MouseButton::Left), S_OK);

  // The focus is on the calendar: a character key reaches the sink as KeyPress.
  ASSERT_EQ(form_->KeyPress('a'), S_OK);
  ASSERT_EQ(sink_.events.size(), 3u);
  EXPECT_EQ(sink_.events[2].id, CalendarEventId::KeyPress);
  EXPECT_EQ(sink_.events[2].args, (std::vector<int16_t>{'a'}));
}

TEST_F(HostCalendar, ASinksFailureIsTheFailureOfTheInput) {
  struct FailingSink : Sink {
    // Replaces the recording of the base class, so this sink keeps no events. The description is
    // allocated for the caller, and the test does not free it.
    HRESULT Invoke(DISPID, uint16_t, Variant*, uint32_t, Variant*, ExceptionInfo* error) override {
      error->number = 5;
      error->description = StringAlloc(u"no");
      return DISP_E_EXCEPTION;
    }
  } refusing;
  uint32_t cookie = 0;
  // Advised after sink_, so sink_ is called first and has its event before this one fails.
  ASSERT_EQ(source_->Advise(&refusing, &cookie), S_OK);
  float width = 0, height = 0;
  form_->GetControlSize(calendar_.Get(), &width, &height);
  EXPECT_EQ(form_->PressAt(calendar_.Get(), width - 150, 250, MouseButton::Left), ErrorStatus(5));
  EXPECT_EQ(sink_.events.size(), 1u) << "the sink advised first still got the event";
  // refusing is a local variable, so it has to be unadvised before the test returns. The cookie is
  // spent after that, and a second use is an invalid argument.
  EXPECT_EQ(source_->Unadvise(cookie), S_OK);
  EXPECT_EQ(source_->Unadvise(cookie), E_INVALIDARG);
  EXPECT_EQ(refusing.refs, 1u);
}

TEST_F(HostCalendar, ASinkMayTakeTheCalendarOffItsFormOrLetTheFormGo) {
  float width = 0, height = 0;
  ASSERT_EQ(form_->GetControlSize(calendar_.Get(), &width, &height), S_OK);
  // Runs while the calendar is still raising the event, so the press has to finish on a calendar
  // that has already left its form.
  sink_.onEvent = [this](DISPID id, Variant*, uint32_t) {
    if (id == CalendarEventId::DateChanged) {
      EXPECT_EQ(form_->RemoveControl(calendar_.Get()), S_OK);
    }
  };
  EXPECT_EQ(form_->PressAt(calendar_.Get(), 3580, 2072, MouseButton::Left), S_OK);
  int16_t day = 0;
  EXPECT_EQ(calendar_->get_SelectedDateDay(&day), ErrorStatus(398)) << "off its form";
  EXPECT_EQ(form_->GetControlSize(calendar_.Get(), &width, &height), E_INVALIDARG);
  EXPECT_EQ(form_->AddControl(calendar_.Get(), u"again", 0, 0, 4200, 3600), E_INVALIDARG) << "placed once";

  // Another calendar on a form whose last reference the sink drops while the press runs.
  Ref<IForm> other;
  ASSERT_EQ(host_->CreateForm(other.Out()), S_OK);
  Ref<_qmCalendar> second = Create<_qmCalendar>(qmCalendarClassId);
  ASSERT_EQ(other->AddControl(second.Get(), u"second", 0, 0, 4200, 3600), S_OK);
  Sink dropping;
  dropping.onEvent = [&](DISPID, Variant*, uint32_t) { other.Reset(); };
  Ref<IEventSource> source = second.As<IEventSource>();
  uint32_t cookie = 0;
  ASSERT_EQ(source->Advise(&dropping, &cookie), S_OK);
  // The sink empties other in the middle of the press, so the call is made through a plain
  // pointer. That pointer holds no reference and must not be used once PressAt returns.
  IForm* form = other.Get();
  EXPECT_EQ(form->PressAt(second.Get(), 3580, 2072, MouseButton::Left), S_OK);
  EXPECT_FALSE(other);
  EXPECT_EQ(dropping.events.size(), 1u);
  EXPECT_EQ(second->get_SelectedDateDay(&day), ErrorStatus(398)) << "its form went";
  // A calendar without a form still lets go of its sinks. It is needed here because dropping is
  // destroyed before second.
  EXPECT_EQ(source->Unadvise(cookie), S_OK);
}

TEST_F(HostCalendar, TheGeneralPageLoadsTheCalendarsSettingsAndAppliesThem) {
  Ref<IPropertyPage> page = Create<IPropertyPage>(GeneralClassId);
  ASSERT_TRUE(page);
  const char16_t* caption = nullptr;
  float width = 0, height = 0;
  ASSERT_EQ(page->GetPageInfo(&caption, &width, &height), S_OK);
  EXPECT_EQ(Text(caption), u"General");
  EXPECT_EQ(width, 5925);
  EXPECT_EQ(height, 3495);

  // These values are set before SetObjects, which is when the page reads them. Later changes do
  // not reach the page.
  ASSERT_EQ(calendar_->put_FirstDayOfWeek(3), S_OK);
  ASSERT_EQ(calendar_->put_Language(Swedish), S_OK);
  ASSERT_EQ(calendar_->put_SelectedBackColor(0x00FF00), S_OK);
  IDispatch* objects[] = {calendar_.Get()};
  ASSERT_EQ(page->SetObjects(1, objects), S_OK);
  EXPECT_EQ(page->IsPageDirty(), S_FALSE);

  // Settings changed behind the page's back go back to what it loaded when it applies.
  ASSERT_EQ(calendar_->put_FirstDayOfWeek(5), S_OK);
  ASSERT_EQ(calendar_->put_Language(Dutch), S_OK);
  // The page reported itself as unchanged, yet Apply still writes what it loaded: 5 goes back to 3
  // and Dutch back to Swedish.
  ASSERT_EQ(page->Apply(), S_OK);
  int32_t n = 0;
  EXPECT_EQ(calendar_->get_FirstDayOfWeek(&n), S_OK);
  EXPECT_EQ(n, 3);
  EXPECT_EQ(calendar_->get_Language(&n), S_OK);
  EXPECT_EQ(n, Swedish);
  OLE_COLOR colour = 0;
  EXPECT_EQ(calendar_->get_SelectedBackColor(&colour), S_OK);
  EXPECT_EQ(colour, 0x00FF00u);

  // Only placed controls are edited; a font is no control.
  Ref<_qmCalendar> loose = Create<_qmCalendar>(qmCalendarClassId);
  // The array holds plain pointers, so loose has to stay alive for the whole call.
  IDispatch* looseObjects[] = {loose.Get()};
  EXPECT_EQ(page->SetObjects(1, looseObjects), ErrorStatus(398));
  Ref<IDispatch> font = Create<IDispatch>(FontClassId);
  IDispatch* fonts[] = {font.Get()};
  EXPECT_EQ(page->SetObjects(1, fonts), E_INVALIDARG);
  EXPECT_EQ(page->SetObjects(0, nullptr), S_OK);
}

// Works without the fixture because it has to start with no live object. From there it keeps the
// library loaded by one thing at a time: the class object, a lock, then a form.
TEST(HostUnload, DllCanUnloadNowFollowsLiveObjectsAndLocks) {
  const Library& lib = Library::Get();
  ASSERT_EQ(lib.CanUnloadNow(), S_OK);
  Ref<IClassFactory> factory;
  ASSERT_EQ(lib.GetClassObject(&qmCalendarClassId, &IClassFactory::Iid, factory.OutVoid()), S_OK);
  EXPECT_EQ(lib.CanUnloadNow(), S_FALSE);
  ASSERT_EQ(factory->LockServer(1), S_OK);
  factory.Reset();
  EXPECT_EQ(lib.CanUnloadNow(), S_FALSE) << "locked";
  // The lock outlived the reference it was taken through, so a class object is fetched again to
  // undo it.
  ASSERT_EQ(lib.GetClassObject(&qmCalendarClassId, &IClassFactory::Iid, factory.OutVoid()), S_OK);
  ASSERT_EQ(factory->LockServer(0), S_OK);

  Ref<_qmCalendar> calendar;
  ASSERT_EQ(factory->CreateInstance(_qmCalendar::Iid, calendar.OutVoid()), S_OK);
  factory.Reset();
  Ref<IHost> host = Create<IHost>(HeadlessHostClassId);
  Ref<IForm> form;
  ASSERT_EQ(host->CreateForm(form.Out()), S_OK);
  ASSERT_EQ(form->AddControl(calendar.Get(), u"c", 0, 0, 3000, 3000), S_OK);
  host.Reset();  // the form keeps the host
  calendar.Reset();  // the form keeps the calendar
  EXPECT_EQ(lib.CanUnloadNow(), S_FALSE);
  // The form holds the last references to host and calendar, so this one release has to end all
  // three. A cycle between them would leave the next line at S_FALSE.
  form.Reset();
  EXPECT_EQ(lib.CanUnloadNow(), S_OK);
}

TEST(HostUnload, UnknownClassesAndInterfaces) {
  const Library& lib = Library::Get();
  const Guid unknown = {0x12345678, 0x1234, 0x1234, {1, 2, 3, 4, 5, 6, 7, 8}};
  // Starts as its own address, simply to be non-null, so the nullptr below shows that the failed
  // call cleared it.
  void* object = &object;
  EXPECT_EQ(lib.GetClassObject(&unknown, &IClassFactory::Iid, &object), CLASS_E_CLASSNOTAVAILABLE);
  EXPECT_EQ(object, nullptr);
  // Here the class is known and it is the interface that the class object does not have, hence a
  // different status from the one above.
  EXPECT_EQ(lib.GetClassObject(&qmCalendarClassId, &ITypeLib::Iid, &object), E_NOINTERFACE);
  EXPECT_EQ(lib.CanUnloadNow(), S_OK);
}

}  // namespace
}  // namespace host
