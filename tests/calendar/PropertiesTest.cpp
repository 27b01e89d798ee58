// The public properties through dispatch: conversions, notifications and repaints of every setter, the font by
// reference, the published members and the About method.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "about/frmAbout.h"
#include "calendar/DispatchIds.h"
#include "calendar/MonthMath.h"
#include "control/CalendarTypeLibrary.h"
#include "platform/automation/Dispatch.h"
#include "platform/controls/Form.h"
#include "platform/draw/TextRenderer.h"
#include "tests/calendar/InputFixture.h"

namespace qm::calendar::test {
namespace {

using platform::GetProperty;
using platform::PutProperty;

// Drives the calendar from outside, through its dispatch interface, as a host's script would.
// SetUp hooks the host's property notifications into a list and selects 15 April 2001, which
// leaves one repaint counted, no event raised and an empty list. The tests then put values by name
// and compare four things: what the getter gives back, the names notified, the number of repaints
// and what the last repaint drew. Later tests cover the font put by reference, the marking
// methods, the dispatch table against the type library, and the About box.
class PropertiesTest : public InputTest {
 protected:
  void SetUp() override {
    InputTest::SetUp();
    host->onPropertyChanged = [this](platform::ControlSite&, const std::string& name) { notified.push_back(name); };
    // Comes after the base set-up and is the baseline for the tests: its single repaint is the 1
    // they subtract or count from.
    Select({15, 4, 2001});
  }
  platform::IDispatch& Dispatch() { return calendar->Dispatch(); }
  std::vector<std::string> notified;
};

// One put and its full effect. The put and got values may differ in type as well as in value: the
// month is put as a 32-bit 7 and expected back as a 16-bit 7.
struct SetterRow {
  const char* name;
  const char* property;
  Variant put;
  Variant got;    // what the getter gives afterwards
  bool notifies;  // with the property's own name
  // Counted beyond the repaint that SetUp causes.
  size_t repaints;
};

class SetterTest : public PropertiesTest, public ::testing::WithParamInterface<SetterRow> {};

TEST_P(SetterTest, StoresNotifiesAndRepaintsAsThePropertyNeeds) {
  const SetterRow& row = GetParam();
  PutProperty(Dispatch(), row.property, row.put);
  // Read before the counts are checked, so a getter that notified or repainted would fail the row
  // too.
  const Variant got = GetProperty(Dispatch(), row.property);
  EXPECT_TRUE(got.Equals(row.got)) << "got " << platform::ToUtf8(got.ToString());
  EXPECT_EQ(notified, row.notifies ? std::vector<std::string>{row.property} : std::vector<std::string>{});
  EXPECT_EQ(RedrawCount() - 1, row.repaints);
  EXPECT_TRUE(events.empty());
}

Variant B(bool v) { return Variant::Boolean(v); }
// These helpers fix the integer's width, because a bare literal would leave it to overload
// resolution.
Variant I2(int16_t v) { return Variant(v); }
Variant I4(int32_t v) { return Variant(v); }

// The rows fall into three groups. Event switches and the tooltip notify without painting, colours
// and language do both, and the first weekday and the date parts paint without notifying. Range
// checks are few: a first weekday of 0 reads back as 1, but 9 stays 9, language 12 stays 12, and
// day 31 is stored although April has 30 days.
INSTANTIATE_TEST_SUITE_P(
    Properties, SetterTest,
    ::testing::Values(
        // A dispatch caller's number becomes a Boolean: not 0 is true (-1).
        SetterRow{"SnglClckEventFromInteger1", "SnglClckEvent", I2(1), B(true), true, 0},
        SetterRow{"SnglClckEventFalse", "SnglClckEvent", B(false), B(false), true, 0},
        SetterRow{"DblClckEventFromMinus1", "DblClckEvent", I4(-1), B(true), true, 0},
        SetterRow{"ReturnkeyEventFromText", "ReturnkeyEvent", Variant(u"True"), B(true), true, 0},
        SetterRow{"SelectedForeColor", "SelectedForeColor", Variant(Green), Variant(Green), true, 1},
        SetterRow{"SelectedForeColorSystem", "SelectedForeColor", Variant(0x80000008u), Variant(0x80000008u), true, 1},
        SetterRow{"SelectedBackColor", "SelectedBackColor", Variant(Red), Variant(Red), true, 1},
        SetterRow{"Language", "Language", I4(4), I4(4), true, 1},
        SetterRow{"LanguageOutsideTheEnumeration", "Language", I4(12), I4(12), true, 1},
        SetterRow{"FirstDayOfWeek0Becomes1", "FirstDayOfWeek", I4(0), I4(1), false, 1},
        SetterRow{"FirstDayOfWeek3", "FirstDayOfWeek", I2(3), I4(3), false, 1},
        SetterRow{"FirstDayOfWeekUnchecked", "FirstDayOfWeek", I4(9), I4(9), false, 1},
        SetterRow{"ToolTipText", "ToolTipText", Variant(u"Pick a day"), Variant(u"Pick a day"), true, 0},
        SetterRow{"SelectedDateDay", "SelectedDateDay", I2(31), I2(31), false, 1},
        SetterRow{"SelectedDateMonth", "SelectedDateMonth", I4(7), I2(7), false, 1},
        SetterRow{"SelectedDateYearRounded", "SelectedDateYear", Variant(1999.5), I2(2000), false, 1}),
    [](const auto& info) { return std::string(info.param.name); });

// The repaints show the new values: colours of the selected day, names in the new language, the first weekday,
// and a selected day the shown month does not have.
TEST_F(PropertiesTest, TheRepaintShowsWhatWasSet) {
  // 1 April 2001 is a Sunday, so with weeks from Sunday it stands in cell 7, right after the seven
  // weekday names, and the 15th in cell 21.
  const size_t cell15 = static_cast<size_t>(ComputeMonthLayout({4, 2001}, 1).CellOfDay(15));
  PutProperty(Dispatch(), "SelectedForeColor", Variant(Yellow));
  PutProperty(Dispatch(), "SelectedBackColor", Variant(Green));
  EXPECT_EQ(LastRedraw().cells[cell15].text.color, Yellow);
  EXPECT_EQ(LastRedraw().cells[cell15].fill.color, Green);
  PutProperty(Dispatch(), "Language", Variant(int32_t{3}));
  // April is spelled alike in English and German, so the title cannot show the change; the weekday
  // name in cell 0 does.
  EXPECT_EQ(LastRedraw().title.text, u"April 2001");
  EXPECT_EQ(LastRedraw().cells[0].text.text, u"So");
  PutProperty(Dispatch(), "Language", Variant(int32_t{12}));
  EXPECT_EQ(LastRedraw().cells[0].text.text, u"su");
  // Weekdays count from 1 for Sunday, so 3 starts the week on Tuesday.
  PutProperty(Dispatch(), "FirstDayOfWeek", Variant(int32_t{3}));
  EXPECT_EQ(LastRedraw().cells[0].text.text, u"tu");
  PutProperty(Dispatch(), "SelectedDateDay", Variant(int16_t{31}));
  for (const CellOps& c : LastRedraw().cells) EXPECT_NE(c.fill.color, Green);
}

// The order passes through dates that do not exist: 29 April 2001 becomes 29 February 2001 and
// then 29 February 2004, a leap day. A setter that clamped the day at the second step would end on
// the 28th. The four repaints are the one from SetUp plus one for each put.
TEST_F(PropertiesTest, SettingTheDatePartsOneAfterAnotherRepaintsThreeTimesAndTellsNoOne) {
  PutProperty(Dispatch(), "SelectedDateDay", Variant(int16_t{29}));
  PutProperty(Dispatch(), "SelectedDateMonth", Variant(int16_t{2}));
  PutProperty(Dispatch(), "SelectedDateYear", Variant(int16_t{2004}));
  EXPECT_EQ(RedrawCount(), 4u);
  EXPECT_TRUE(events.empty());
  EXPECT_TRUE(notified.empty());
  EXPECT_EQ(Selection(), (Date{29, 2, 2004}));
}

// A failing conversion stores nothing, notifies no one and paints nothing.
TEST_F(PropertiesTest, AValueTheConversionRefusesChangesNothing) {
  struct Row {
    const char* property;
    Variant put;
    int32_t error;
  };
  // Error 6 is an overflow: 40000 is above the 32767 a 16-bit day can hold, and 1e10 does not fit
  // a 32-bit colour. Error 13 is a type mismatch: neither text can be read as the number or
  // Boolean needed.
  for (const Row& row : {Row{"SelectedDateDay", Variant(int32_t{40000}), 6}, Row{"Language", Variant(u"German"), 13},
                         Row{"SnglClckEvent", Variant(u"maybe"), 13}, Row{"SelectedBackColor", Variant(1e10), 6}}) {
    SCOPED_TRACE(row.property);
    try {
      PutProperty(Dispatch(), row.property, row.put);
      // Reached when the put returns without an error; otherwise an accepted value would pass
      // unnoticed here.
      ADD_FAILURE() << "accepted";
    } catch (const Error& e) {
      EXPECT_EQ(e.Number(), row.error);
    }
  }
  EXPECT_EQ(State().SelectedDateDay, 15);
  EXPECT_EQ(State().Language, 0);
  EXPECT_EQ(State().SnglClckEvent, False16);
  EXPECT_EQ(State().SelectedBackColor, Blue);
  EXPECT_TRUE(notified.empty());
  EXPECT_EQ(RedrawCount(), 1u);
}

// The font object itself becomes picCalendar's and the list's; its size is set to CalendarFontSize (14 at 3600
// twips) and then follows the height.
TEST_F(PropertiesTest, FontIsAssignedByReferenceAndTakesTheCalendarsSize) {
  // Size 30 differs from the 14 expected later, so the test can tell that the caller's own object
  // was resized, while its italic setting stays.
  platform::FontPtr font = platform::Font::Create("DejaVu Sans Mono", 30);
  font->SetItalic(true);
  platform::PutPropertyRef(Dispatch(), "Font", Variant(font));
  EXPECT_EQ(calendar->Font(), font);
  EXPECT_EQ(calendar->MonthYearCombo().GetFont(), font);
  EXPECT_EQ(GetProperty(Dispatch(), "Font").ToFont(), font);
  EXPECT_EQ(font->Size(), 14);
  EXPECT_TRUE(font->Italic());
  EXPECT_EQ(notified, (std::vector<std::string>{"Font"}));
  EXPECT_EQ(RedrawCount(), 2u);
  EXPECT_EQ(LastRedraw().title.fontName, "DejaVu Sans Mono");
  EXPECT_EQ(LastRedraw().title.fontSize, 14);

  // No font is put here: the resize changes the size on the same shared object, so the caller's
  // pointer sees 20 as well.
  site->SetHeight(5000);
  EXPECT_EQ(font->Size(), 20);
  EXPECT_EQ(calendar->MonthYearCombo().FontSize(), 20);
}

TEST_F(PropertiesTest, FontTakesOnlyAFontObjectAndOnlyByReference) {
  const platform::FontPtr before = calendar->Font();
  struct Row {
    const char* name;
    std::function<void()> put;
    int32_t error;
  };
  // The first row passes a font that would be accepted by reference, so the kind of call is the
  // one possible reason for its refusal. The others use the right kind of call with an empty font
  // pointer and with a number.
  const Row rows[] = {
      {"PlainPut", [&] { PutProperty(Dispatch(), "Font", Variant(platform::Font::Create())); }, 422},
      {"NoFont", [&] { platform::PutPropertyRef(Dispatch(), "Font", Variant(platform::FontPtr())); }, 424},
      {"NotAFont", [&] { platform::PutPropertyRef(Dispatch(), "Font", Variant(int16_t{1})); }, 13},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(ErrorOf(row.put), row.error);
  }
  EXPECT_EQ(calendar->Font(), before);
  EXPECT_TRUE(notified.empty());
}

// The marking methods take their arguments by reference and leave the caller's variables as they were.
TEST_F(PropertiesTest, MarkDateAndUnMarkDateTakeTheirArgumentsByReference) {
  int16_t day = 20, month = 4, year = 2001;
  // RefI4 needs signed 32-bit variables to refer to, hence the casts of the colours.
  int32_t fore = static_cast<int32_t>(Yellow), back = static_cast<int32_t>(Red);
  std::vector<Variant> args{Variant::RefI2(day), Variant::RefI2(month), Variant::RefI2(year), Variant::RefI4(fore),
                            Variant::RefI4(back)};
  platform::CallMethod(Dispatch(), "MarkDate", args);
  EXPECT_EQ(calendar->FindMark(20), (MarkColors{Yellow, Red}));
  EXPECT_EQ(day, 20);
  EXPECT_EQ(fore, static_cast<int32_t>(Yellow));
  // The same variables are used again, so had MarkDate altered one of them, this call would name
  // another date and the mark would stay.
  std::vector<Variant> dateArgs{Variant::RefI2(day), Variant::RefI2(month), Variant::RefI2(year)};
  platform::CallMethod(Dispatch(), "UnMarkDate", dateArgs);
  EXPECT_EQ(calendar->FindMark(20), std::nullopt);
  // Plain values work too, and in mixed widths: the month is 32 bits wide here, the day and year
  // 16.
  std::vector<Variant> byValue{Variant(int16_t{21}), Variant(int32_t{4}), Variant(int16_t{2001}), Variant(Green),
                               Variant(Green)};
  platform::CallMethod(Dispatch(), "MarkDate", byValue);
  EXPECT_EQ(calendar->FindMark(21), (MarkColors{Green, Green}));
}

// Every member of the published interface is in the dispatch table under its name and id, with its kinds of call.
TEST_F(PropertiesTest, TheDispatchTableHoldsExactlyThePublishedMembers) {
  const platform::TypeInfo* info = control::CalendarTypeLibrary().Find("_qmCalendar");
  ASSERT_NE(info, nullptr);
  const auto& members = calendar->DispatchMembers().Members();
  // Equal counts, together with the search for each published member below, rule out extra entries
  // in the table as long as the published members differ from one another.
  EXPECT_EQ(members.size(), info->members.size());
  for (const platform::MemberInfo& m : info->members) {
    SCOPED_TRACE(m.name);
    platform::DISPID id = 0;
    ASSERT_EQ(Dispatch().GetIDsOfNames(m.name, &id), platform::S_OK);
    EXPECT_EQ(id, m.id);
    // A member that is neither a method, a get nor a put is taken as a put by reference.
    const platform::InvokeKind kind = m.kind == platform::MemberKind::Method        ? platform::InvokeKind::Method
                                      : m.kind == platform::MemberKind::PropertyGet ? platform::InvokeKind::PropertyGet
                                      : m.kind == platform::MemberKind::PropertyPut
                                          ? platform::InvokeKind::PropertyPut
                                          : platform::InvokeKind::PropertyPutRef;
    // The id alone is not enough, since the get and the put of one property share it; the kind and
    // the number of arguments must match as well.
    const bool found = std::any_of(members.begin(), members.end(), [&](const platform::DispatchMember& d) {
      return d.id == m.id && d.kind == kind && d.argCount == static_cast<int>(m.params.size());
    });
    EXPECT_TRUE(found);
  }
  // In OLE Automation, -552 is the standard id for showing an About box.
  EXPECT_EQ(DispId::About, -552);
}

TEST_F(PropertiesTest, AboutShowsTheAboutBoxModally) {
  int shown = 0;
  // The driver runs while the form is modal and checks its class by the window. The counter is
  // needed because the check inside would never run, and so never fail, if no form were shown.
  backend->SetModalDriver([&](platform::HWND form) {
    EXPECT_NE(dynamic_cast<about::frmAbout*>(platform::ControlFromWindow(form)), nullptr);
    ++shown;
  });
  std::vector<Variant> none;
  platform::Variant result;
  platform::ExcepInfo error;
  EXPECT_EQ(Dispatch().Invoke(DispId::About, platform::InvokeKind::Method, none, &result, &error), platform::S_OK);
  EXPECT_EQ(shown, 1);
}

}  // namespace
}  // namespace qm::calendar::test
