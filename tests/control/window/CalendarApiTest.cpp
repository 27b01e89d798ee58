// qm::Calendar: every property through its getter and setter, values refused by name, DateChanged from code, and
// what the calendar then shows.
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>

#include "include/qm/Values.h"
#include "platform/core/Messages.h"
#include "tests/control/window/WindowFixture.h"

namespace qm::window::test {
namespace {

// Drives the calendar through its C++ API and checks the answer in up to three places: the
// getters, the control underneath, and pixels of the drawn picture. The fixture gives each window
// test a fresh calendar whose today is 15 March 2001. Refused values are table rows run through
// one parameterised test, while the other window tests make a sequence of calls whose later steps
// build on the earlier ones. Events are recorded in the fixture's list and compared whole, so an
// extra event fails as surely as a missing one. Dates and colours by themselves are tested without
// a window.
constexpr uint32_t Green = 0x008000, White = 0xFFFFFF, Red = 0x0000FF, Yellow = 0x00FFFF;

// One bad call and the text its error must contain. The test field becomes part of the test's
// name, so it has to be unique and made of letters and digits.
struct RefusedRow {
  const char* test;
  std::function<void(Calendar&)> call;
  const char* named;  // what the error's text names
};

class RefusedValueTest : public WindowTest, public ::testing::WithParamInterface<RefusedRow> {};

// The error names the value, and the calendar is left as it was.
TEST_P(RefusedValueTest, ThrowsInvalidArgumentNamingTheValue) {
  const RefusedRow& row = GetParam();
  try {
    row.call(*calendar);
    // Not fatal, so the checks below still show whether the accepted value changed the calendar.
    ADD_FAILURE() << "the value was taken";
  } catch (const std::invalid_argument& error) {
    // A substring search: the wording around the value is free, but the value must appear as the
    // row spells it.
    EXPECT_NE(std::string(error.what()).find(row.named), std::string::npos) << error.what();
  }
  // The starting values of the fixture's calendar. They are compared after the call, so a setter
  // that stores first and refuses afterwards would fail here.
  EXPECT_EQ(calendar->SelectedDate(), Date(15, 3, 2001));
  EXPECT_EQ(calendar->Language(), Language::English);
  EXPECT_EQ(calendar->FirstDayOfWeek(), Weekday::Sunday);
  EXPECT_EQ(calendar->Font().name, "MS Sans Serif");
}

INSTANTIATE_TEST_SUITE_P(
    Values, RefusedValueTest,
    ::testing::Values(
        RefusedRow{"ThirtyFirstOfFebruary",
                   [](Calendar& c) {
                     // The date is built inside the lambda, so the refusal lands in the test's try
                     // block whether it comes from making the date or from the setter.
                     c.SetSelectedDate({31, 2, 2001});
                   },
                   "31.2.2001"},
        RefusedRow{"TwentyNinthOfFebruaryInACommonYear",
                   [](Calendar& c) {
                     // 1900 divides by 100 but not by 400, so February has 28 days.
                     c.SetSelectedDate({29, 2, 1900});
                   },
                   "29.2.1900"},
        RefusedRow{"YearFifty",
                   [](Calendar& c) {
                     // Years start at 100. A two-digit year is refused, not read as one of a
                     // nearby century.
                     c.MarkDate({1, 1, 50}, {}, {});
                   },
                   "1.1.50"},
        RefusedRow{"YearTenThousand",
                   [](Calendar& c) {
                     // One past 9999, the last year taken. Removing a mark checks its date just as
                     // making one does.
                     c.UnMarkDate({1, 1, 10000});
                   },
                   "1.1.10000"},
        RefusedRow{"DayZero",
                   [](Calendar& c) {
                     c.SetSelectedDate({0, 3, 2001});
                   },
                   "0.3.2001"},
        RefusedRow{"MonthThirteen",
                   [](Calendar& c) {
                     c.SetSelectedDate({1, 13, 2001});
                   },
                   "1.13.2001"},
        RefusedRow{"Language42", [](Calendar& c) { c.SetLanguage(static_cast<Language>(42)); }, "language: 42"},
        RefusedRow{"LanguageMinusOne", [](Calendar& c) { c.SetLanguage(static_cast<Language>(-1)); }, "language: -1"},
        RefusedRow{"WeekdayZero", [](Calendar& c) { c.SetFirstDayOfWeek(static_cast<Weekday>(0)); }, "weekday: 0"},
        RefusedRow{"WeekdayEight", [](Calendar& c) { c.SetFirstDayOfWeek(static_cast<Weekday>(8)); }, "weekday: 8"},
        RefusedRow{"ColourWithATopByte", [](Calendar& c) { c.SetSelectedForeColor(Color::FromValue(0x01000000)); },
                   "0x01000000"},
        RefusedRow{"SystemColourPastTheTable",
                   [](Calendar& c) { c.SetSelectedBackColor(Color::FromValue(0x8000001F)); }, "0x8000001F"},
        RefusedRow{"SystemColourIndex", [](Calendar& c) { c.SetSelectedBackColor(Color::System(31)); }, "31"},
        RefusedRow{"EmptyFaceName", [](Calendar& c) { c.SetFont(Font{""}); }, "empty face name"},
        RefusedRow{"LocaleNotOnTheMachine", [](Calendar& c) { c.SetLocale("xx_XX.UTF-8"); }, "xx_XX.UTF-8"}),
    [](const auto& info) { return std::string(info.param.test); });

// Each getter answers what its setter stored, and the control holds the same value.
TEST_F(WindowTest, GettersAnswerWhatTheSettersStored) {
  calendar->SetLanguage(Language::Portuguese);
  EXPECT_EQ(calendar->Language(), Language::Portuguese);
  calendar->SetFirstDayOfWeek(Weekday::Saturday);
  EXPECT_EQ(calendar->FirstDayOfWeek(), Weekday::Saturday);
  // The order is click, double click, Return, as the three getters below show.
  calendar->SetSelectedBy(true, false, true);
  EXPECT_TRUE(calendar->SelectsOnClick());
  EXPECT_FALSE(calendar->SelectsOnDoubleClick());
  EXPECT_TRUE(calendar->SelectsOnReturn());
  // The single setters must each change their own switch. Both values are the reverse of those set
  // above, so a setter that did nothing would be seen.
  calendar->SetSelectsOnDoubleClick(true);
  calendar->SetSelectsOnClick(false);
  EXPECT_TRUE(Control().DblClckEvent());
  EXPECT_FALSE(Control().SnglClckEvent());
  calendar->SetSelectedForeColor(Color::Rgb(255, 0, 0));
  calendar->SetSelectedBackColor(Color::System(Color::ButtonFace));
  EXPECT_EQ(calendar->SelectedForeColor().Value(), Red);
  // Value() gives the system colour's code and not the colour it stands for: the top byte 0x80
  // marks it, and the low byte 0x0F is index 15, the button face.
  EXPECT_EQ(calendar->SelectedBackColor().Value(), 0x8000000Fu);
  EXPECT_TRUE(calendar->SelectedBackColor().IsSystem());
  calendar->SetFont(Font{"Times New Roman", true, true, false, true});
  const Font font = calendar->Font();
  EXPECT_EQ(font.name, "Times New Roman");
  EXPECT_TRUE(font.bold && font.italic && !font.underline && font.strikethrough);
  // The font set above names no size, and the control's font has the size kept in the calendar's
  // state.
  EXPECT_EQ(Control().Font()->Size(), Control().State().CalendarFontSize);
  calendar->SetToolTipText("März — ein Tag");
  EXPECT_EQ(calendar->ToolTipText(), "März — ein Tag");
}

// A date set from code is announced once, after the repaint, on the stored selection: what the handler assigns is
// the selection. The same date again announces nothing.
TEST_F(WindowTest, SettingTheDateRaisesDateChangedOnTheStoredSelection) {
  uint32_t shownToTheHandler = 0;
  calendar->DateChanged = [&](int16_t& d, int16_t& m, int16_t& y) {
    heard.push_back({"changed", d, m, y});
    // Read inside the handler, because a pixel read after the setter returned could not tell
    // whether the repaint came before the event or after it.
    shownToTheHandler = CellPixel(CellOf(3));
  };
  calendar->SetSelectedDate({3, 7, 2002});
  ASSERT_EQ(heard, (std::vector<Heard>{{"changed", 3, 7, 2002}}));
  EXPECT_EQ(shownToTheHandler, calendar->SelectedBackColor().Value()) << "the repaint came first";

  calendar->SetSelectedDate({3, 7, 2002});
  EXPECT_EQ(heard.size(), 1u);

  // Replaces the recording handler. The parts are references, so writing 9 over the 4 turns 4 July
  // into 9 July 2002.
  calendar->DateChanged = [](int16_t& day, int16_t&, int16_t&) { day = 9; };
  calendar->SetSelectedDate({4, 7, 2002});
  EXPECT_EQ(calendar->SelectedDate(), Date(9, 7, 2002));
}

TEST_F(WindowTest, AHandlersPartsThatAreNoDateMakeTheGetterThrow) {
  calendar->DateChanged = [](int16_t& day, int16_t&, int16_t&) { day = 31; };
  // The handler turns 1 February into 31 February 2001. The setter lets that stand, and the error
  // comes only when the getter has to make a date of the parts.
  calendar->SetSelectedDate({1, 2, 2001});
  EXPECT_THROW(calendar->SelectedDate(), std::invalid_argument);
}

// One, many, removed, all removed: the query answers what the picture shows.
TEST_F(WindowTest, MarksAreMadeQueriedAndRemoved) {
  const Color white = Color::Rgb(255, 255, 255), green = Color::Rgb(0, 128, 0), yellow = Color::Rgb(255, 255, 0);
  calendar->MarkDate({17, 3, 2001}, white, green);
  // 1 April lies outside the shown month, yet it is stored, can be queried and counts among the
  // four marks.
  calendar->MarkDates({{1, 3, 2001}, {2, 3, 2001}, {1, 4, 2001}}, Color::Rgb(255, 0, 0), yellow);
  EXPECT_EQ(CellPixel(CellOf(17)), Green);
  EXPECT_EQ(CellPixel(CellOf(2)), Yellow);
  // Fatal, because the next line dereferences the mark.
  ASSERT_TRUE(calendar->MarkOf({17, 3, 2001}));
  EXPECT_EQ(calendar->MarkOf({17, 3, 2001})->backColor, green);
  EXPECT_EQ(calendar->MarkOf({1, 4, 2001})->foreColor.Value(), Red);
  EXPECT_FALSE(calendar->MarkOf({18, 3, 2001}));
  EXPECT_EQ(calendar->Marks().size(), 4u);

  calendar->MarkDate({17, 3, 2001}, white, yellow);  // replaces the earlier mark
  EXPECT_EQ(CellPixel(CellOf(17)), Yellow);
  calendar->UnMarkDates({{1, 3, 2001}, {2, 3, 2001}});
  EXPECT_EQ(CellPixel(CellOf(2)), White);
  std::vector<Date> left;
  for (const Calendar::Mark& mark : calendar->Marks()) left.push_back(mark.date);
  // 1 April comes before 17 March, so Marks() does not promise calendar order. Code that needs the
  // dates sorted must sort them itself.
  EXPECT_EQ(left, (std::vector<Date>{{1, 4, 2001}, {17, 3, 2001}}));
  calendar->UnMarkDate({17, 3, 2001});
  EXPECT_EQ(CellPixel(CellOf(17)), White);
  calendar->UnMarkAll();
  EXPECT_TRUE(calendar->Marks().empty());
}

TEST_F(WindowTest, TheMarkPast32767ThrowsOverflow) {
  std::vector<Date> dates;
  // Days stay within 1 to 28 so that every month has them, and 28 days times 12 months gives 336
  // dates a year with none repeated. The last one, i = 32766, is 7 July 2097.
  for (int i = 0; i < 32767; ++i) dates.push_back({1 + i % 28, 1 + i / 28 % 12, 2000 + i / 336});
  calendar->MarkDates(dates, {}, Color::Rgb(0, 128, 0));
  // 15 March 2001 is already in the list, at i = 406, so a full calendar is expected to throw even
  // for a date that has a mark.
  EXPECT_THROW(calendar->MarkDate({15, 3, 2001}, {}, {}), std::overflow_error);
  calendar->UnMarkAll();
  EXPECT_NO_THROW(calendar->MarkDate({15, 3, 2001}, {}, {}));
}

TEST(ValuesTest, DatesAndColoursKeepWhatTheyWereMadeOf) {
  EXPECT_EQ(Date(29, 2, 2000).Day(), 29);
  EXPECT_TRUE(Date::IsValid(31, 12, 9999));
  EXPECT_TRUE(Date::IsValid(1, 1, 100));
  EXPECT_FALSE(Date::IsValid(29, 2, 2100));
  // Cut to 16 bits, 70000 would become 4464, which is a valid year.
  EXPECT_FALSE(Date::IsValid(1, 1, 70000));  // beyond 16 bits, not wrapped into range
  // The year decides first. Compared by day, 31 December would come after 1 January.
  EXPECT_LT(Date(31, 12, 2000), Date(1, 1, 2001));
  EXPECT_LT(Date(1, 2, 2001), Date(2, 2, 2001));
  // Red sits in the lowest byte: 3 * 65536 + 2 * 256 + 1 is 0x030201.
  EXPECT_EQ(Color::Rgb(1, 2, 3).Value(), 0x030201u);
  EXPECT_EQ(Color::FromValue(0x80000005), Color::System(Color::WindowBackground));
  EXPECT_EQ(Color::FromValue(0x00123456).Value(), 0x00123456u);
}

}  // namespace
}  // namespace qm::window::test

namespace qm::window::test {
namespace {

// Each extension is off in a new calendar; switched on, it works through the C++ API as in the control.
TEST_F(WindowTest, ExtensionsAreOffUntilSwitchedOn) {
  EXPECT_FALSE(calendar->QuickNavigation() || calendar->ShowsToday() || calendar->WeekNumbers());
  EXPECT_FALSE(calendar->DateRange());
  Listen();
  // The key goes in at the backend and not at the calendar, so the calendar takes the focus first.
  calendar->Focus();
  backend->KeyDown(platform::VK_NEXT);
  EXPECT_EQ(calendar->SelectedDate(), Date(15, 3, 2001));

  calendar->SetQuickNavigation(true);
  backend->KeyDown(platform::VK_NEXT, 1);
  EXPECT_EQ(calendar->SelectedDate(), Date(15, 3, 2002));
  // The whole list is compared, so this also shows that the Page Down pressed before the switch
  // raised nothing.
  EXPECT_EQ(heard, (std::vector<Heard>{{"changed", 15, 3, 2002}}));

  calendar->SetShowToday(true, Color::Rgb(0, 128, 0));
  calendar->SetWeekNumbers(true);
  EXPECT_TRUE(calendar->ShowsToday() && calendar->WeekNumbers());
  // The selection, 15 March, lies past the new end, so it moves to the 10th.
  calendar->SetDateRange({1, 3, 2002}, {10, 3, 2002});
  EXPECT_EQ(calendar->SelectedDate(), Date(10, 3, 2002)) << "moved to the nearer end";
  EXPECT_EQ(calendar->DateRange(), (std::pair<Date, Date>{{1, 3, 2002}, {10, 3, 2002}}));
  EXPECT_EQ(CellPixel(CellOf(11)), 0xF0F0F0u) << "drawn disabled";
  EXPECT_THROW(calendar->SetSelectedDate({11, 3, 2002}), std::invalid_argument);
  try {
    calendar->SetDateRange({2, 3, 2002}, {1, 3, 2002});
    ADD_FAILURE() << "a backward range was taken";
  } catch (const std::invalid_argument& error) {
    EXPECT_NE(std::string(error.what()).find("2.3.2002 to 1.3.2002"), std::string::npos) << error.what();
  }
  calendar->ClearDateRange();
  // The very date refused above is taken once the range is gone.
  EXPECT_NO_THROW(calendar->SetSelectedDate({11, 3, 2002}));
}

}  // namespace
}  // namespace qm::window::test
