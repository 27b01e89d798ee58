// Handlers that call back into the calendar while it raises an event, one for each source of events.
#include <gtest/gtest.h>

#include "calendar/MonthMath.h"
#include "platform/automation/Dispatch.h"
#include "tests/calendar/InputFixture.h"

namespace qm::calendar::test {
namespace {

class ReentrancyTest : public InputTest {
 protected:
  void Put(const std::string& name, const Variant& value) { platform::PutProperty(calendar->Dispatch(), name, value); }
  const CellOps& CellOfDay(const RedrawOps& r, Date d, int32_t firstDay = 1) const {
    return r.cells[static_cast<size_t>(ComputeMonthLayout({d.month, d.year}, firstDay).CellOfDay(d.day))];
  }
};

// The arrow's handler moves the day through the property, which repaints; the press ends with that selection.
TEST_F(ReentrancyTest, AnArrowHandlerSettingTheDay) {
  Select({15, 3, 2001});
  handler = [&](int32_t, std::vector<Variant>&) { Put("SelectedDateDay", Variant(int16_t{10})); };
  ClickRightArrow();
  EXPECT_EQ(Selection(), (Date{10, 4, 2001}));
  EXPECT_EQ(RedrawCount(), 3u);
  EXPECT_EQ(CellOfDay(LastRedraw(), {10, 4, 2001}).fill.color, Blue);
}

// While DateChanged runs on copies the handler marks a date and changes the language; the press then selects the
// clicked day and paints it all.
TEST_F(ReentrancyTest, ADayPressHandlerMarkingAndChangingLanguage) {
  Select({15, 3, 2001});
  handler = [&](int32_t, std::vector<Variant>&) {
    int16_t day = 20, month = 3, year = 2001;
    int32_t fore = static_cast<int32_t>(Yellow), back = static_cast<int32_t>(Red);
    std::vector<Variant> args{Variant::RefI2(day), Variant::RefI2(month), Variant::RefI2(year), Variant::RefI4(fore),
                              Variant::RefI4(back)};
    platform::CallMethod(calendar->Dispatch(), "MarkDate", args);
    Put("Language", Variant(int32_t{3}));
  };
  ClickCell(20);
  EXPECT_EQ(Selection(), (Date{17, 3, 2001}));
  const RedrawOps r = LastRedraw();
  EXPECT_EQ(r.title.text, u"März 2001");
  EXPECT_EQ(CellOfDay(r, {20, 3, 2001}).fill.color, Red);
  EXPECT_EQ(CellOfDay(r, {17, 3, 2001}).fill.color, Blue);
}

// A leading day's handler moves the year through the property; the clicked date is stored again afterwards.
TEST_F(ReentrancyTest, ALeadingDayHandlerSettingTheYear) {
  Select({15, 3, 2001});
  handler = [&](int32_t, std::vector<Variant>&) { Put("SelectedDateYear", Variant(int16_t{1999})); };
  ClickCell(0);
  EXPECT_EQ(Selection(), (Date{25, 2, 2001}));
  EXPECT_EQ(LastRedraw().title.text, u"February 2001");
}

TEST_F(ReentrancyTest, AClickHandlerRecolouringTheSelection) {
  Select({15, 3, 2001});
  calendar->SetSnglClckEvent(true);
  handler = [&](int32_t id, std::vector<Variant>&) {
    if (id == DateSelectedId) Put("SelectedBackColor", Variant(Red));
  };
  ClickCell(20);
  EXPECT_EQ(EventIds(), (std::vector<int32_t>{DateChangedId, DateSelectedId}));
  EXPECT_EQ(CellOfDay(LastRedraw(), {17, 3, 2001}).fill.color, Red);
}

// The double-click handler removes every mark and switches itself off; the release that ends the gesture raises
// nothing more.
TEST_F(ReentrancyTest, ADoubleClickHandlerUnmarkingAndSwitchingOff) {
  Select({15, 3, 2001});
  calendar->MarkDate(20, 3, 2001, Yellow, Red);
  calendar->SetDblClckEvent(true);
  handler = [&](int32_t id, std::vector<Variant>&) {
    if (id != DateSelectedId) return;
    std::vector<Variant> none;
    platform::CallMethod(calendar->Dispatch(), "UnMarkAll", none);
    Put("DblClckEvent", Variant::Boolean(false));
  };
  DoubleClickAt(CellPoint(18));
  EXPECT_EQ(EventIds(), (std::vector<int32_t>{DateSelectedId}));
  EXPECT_FALSE(calendar->DblClckEvent());
  EXPECT_EQ(CellOfDay(LastRedraw(), {20, 3, 2001}).fill.color, White);
}

TEST_F(ReentrancyTest, AReturnHandlerChangingTheFirstWeekday) {
  Select({15, 3, 2001});
  calendar->SetReturnkeyEvent(true);
  handler = [&](int32_t id, std::vector<Variant>&) {
    if (id == DateSelectedId) Put("FirstDayOfWeek", Variant(int32_t{2}));
  };
  TypeKey(KeyReturn);
  EXPECT_EQ(LastRedraw().cells[0].text.text, u"Mo");
  EXPECT_EQ(CellOfDay(LastRedraw(), {15, 3, 2001}, 2).fill.color, Blue);
}

// The arrow key's handler moves the month through the property; the next key goes on from there.
TEST_F(ReentrancyTest, AnArrowKeyHandlerSettingTheMonth) {
  Select({15, 3, 2001});
  handler = [&](int32_t, std::vector<Variant>&) {
    if (calendar->SelectedDateMonth() == 3) Put("SelectedDateMonth", Variant(int16_t{6}));
  };
  TypeKey(KeyRight);
  EXPECT_EQ(Selection(), (Date{16, 6, 2001}));
  TypeKey(KeyRight);
  EXPECT_EQ(Selection(), (Date{17, 6, 2001}));
  EXPECT_EQ(CellOfDay(LastRedraw(), {17, 6, 2001}).fill.color, Blue);
}

TEST_F(ReentrancyTest, AKeyPressHandlerSettingTheTooltip) {
  Select({15, 3, 2001});
  handler = [&](int32_t, std::vector<Variant>& args) { Put("ToolTipText", Variant(u"typed " + args[0].ToString())); };
  calendar->picCalendar().SetFocus();
  backend->KeyPress('7');
  EXPECT_EQ(calendar->ToolTipText(), u"typed 55");
}

// The host takes the calendar off its form while DateChanged runs; the press still ends with the clicked day,
// and the rest of the gesture finds no window to go to.
TEST_F(ReentrancyTest, ADayPressHandlerRemovingTheCalendar) {
  Select({15, 3, 2001});
  calendar->SetSnglClckEvent(true);
  const POINT p = CellPoint(20);
  handler = [&](int32_t, std::vector<Variant>&) { host->Remove(*site); };
  PressAt(p);
  ReleaseAt(p);
  EXPECT_EQ(Selection(), (Date{17, 3, 2001}));
  EXPECT_EQ(EventIds(), (std::vector<int32_t>{DateChangedId}));
  EXPECT_EQ(host->Find("qmCalendar1"), nullptr);
}

// The host takes the calendar off its form and keeps no reference to it while one of its events runs: the control
// stays alive until its notification has returned and goes afterwards, without touching freed memory.
TEST_F(ReentrancyTest, AHandlerDroppingTheLastReference) {
  struct Row {
    const char* name;
    int32_t eventId;  // the event whose handler drops the calendar
    std::function<void()> input;
  };
  const Row rows[] = {
      {"DayPress", DateChangedId, [this] { PressAt(CellPoint(20)); }},
      {"ArrowPress", DateChangedId, [this] { PressAt(RightArrowPoint()); }},
      {"Click", DateSelectedId, [this] { ClickAt(CellPoint(20)); }},
      {"DoubleClick", DateSelectedId, [this] { DoubleClickAt(CellPoint(18)); }},
      {"ArrowKey", DateChangedId, [this] { TypeKey(KeyRight); }},
      {"Return", DateSelectedId, [this] { TypeKey(KeyReturn); }},
      {"KeyPress", KeyPressId, [this] { TypeKey('7'); }},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    Restart(96);
    ShowForm();
    Place(4200, 3600);
    calendar->SetSnglClckEvent(row.eventId == DateSelectedId && std::string(row.name) == "Click");
    calendar->SetDblClckEvent(true);
    calendar->SetReturnkeyEvent(true);
    std::weak_ptr<TestCalendar> weak = calendar;
    int raised = 0;
    host->onEvent = [&](platform::ControlSite& s, int32_t id, std::vector<Variant>&) {
      if (id != row.eventId) return;
      ++raised;
      calendar.reset();
      host->Remove(s);
    };
    row.input();
    EXPECT_EQ(raised, 1);
    EXPECT_TRUE(weak.expired());
    EXPECT_EQ(host->Find("qmCalendar1"), nullptr);
  }
}

}  // namespace
}  // namespace qm::calendar::test
