// A locale's weekday abbreviations that do not fit their columns (Polish, Turkish) shown in shorter forms, cut
// alike, with room between neighbours; names that fit are shown as they are.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "calendar/LocaleNames.h"
#include "calendar/NameTable.h"
#include "platform/core/Screen.h"
#include "platform/draw/TextRenderer.h"
#include "tests/calendar/CalendarFixture.h"
#include "tests/support/GeneratedLocales.h"

namespace qm::calendar::test {
namespace {

// Each character as wide as 10, whatever it is.
float TenEach(const std::u16string& name) { return 10.0f * static_cast<float>(name.size()); }

TEST(FittedWeekdayNames, NamesThatFitStayElseAllAreCutAlikeToOneCharacterAtLeast) {
  const WeekdayNames three = {u"nie", u"pon", u"wto", u"\u015Bro", u"czw", u"pi\u0105", u"sob"};
  EXPECT_EQ(FittedWeekdayNames(three, 30, TenEach), three);
  EXPECT_EQ(FittedWeekdayNames(three, 29, TenEach),
            (WeekdayNames{u"ni", u"po", u"wt", u"\u015Br", u"cz", u"pi", u"so"}));
  EXPECT_EQ(FittedWeekdayNames(three, 5, TenEach), (WeekdayNames{u"n", u"p", u"w", u"\u015B", u"c", u"p", u"s"}));
  // One long name cuts them all; a character keeps its combining mark, and a surrogate pair stays whole.
  const WeekdayNames marks = {u"Su", u"s\u0301ro", u"\U0001D400bc", u"We", u"Th", u"Fr", u"Sa"};
  EXPECT_EQ(FittedWeekdayNames(marks, 30, TenEach),
            (WeekdayNames{u"Su", u"s\u0301r", u"\U0001D400b", u"We", u"Th", u"Fr", u"Sa"}));
  EXPECT_EQ(FittedWeekdayNames(marks, 15, [](const std::u16string& name) { return name.empty() ? 0.0f : 10.0f; })[1],
            u"s\u0301ro");
}

struct FitRow {
  const char* locale;
  float height;  // twips of the calendar
};

class WeekdayFitTest : public CalendarTest, public ::testing::WithParamInterface<FitRow> {};

// The names drawn, as measured, stay an eighth of a cell apart, and the picture shows a gap of two pixels at least
// between each two; each is the start of the locale's own abbreviation.
TEST_P(WeekdayFitTest, NeighbouringNamesStayApart) {
  const FitRow& row = GetParam();
  QM_NEED_LOCALE(row.locale);
  qm::test::ScopedLocaleVariables variables(nullptr, nullptr, nullptr);
  Place(1000, row.height);
  ApplyLocaleCalendar(*calendar, CalendarOfLocale(row.locale));
  log.clear();
  calendar->Redraw();
  const RedrawOps r = LastRedraw();
  const CalendarState& s = State();
  platform::FontPtr bold = Surface().GetFont()->Clone();
  bold->SetBold(true);
  const int32_t t = static_cast<int32_t>(platform::GetScreen().TwipsPerPixelX());
  std::vector<int32_t> widths;
  for (int cell = 0; cell < 7; ++cell) {
    const std::u16string shown = r.cells[cell].text.text;
    const std::u16string own =
        calendar->Names()->DayNames[static_cast<size_t>(WeekdayOfColumn(s.FirstDayOfWeek, int16_t(cell)) - 1)];
    EXPECT_EQ(own.rfind(shown, 0), 0u) << platform::ToUtf8(shown) << " is no start of " << platform::ToUtf8(own);
    EXPECT_FALSE(shown.empty());
    widths.push_back(platform::MeasureText(*bold, 96, platform::ToUtf8(shown)).width);
  }
  for (int cell = 0; cell + 1 < 7; ++cell) {
    const int32_t gap = s.CellWidth / t - (widths[cell] + widths[cell + 1]) / 2;
    EXPECT_GE(gap * 8, s.CellWidth / t) << "between cells " << cell << " and " << cell + 1;
  }
  // Between two cells' middles, the widest run of columns without ink in the weekday row is the gap between names.
  const int32_t top = s.GridTop / t, bottom = (s.GridTop + s.CellHeight) / t;
  auto blank = [&](int32_t x) {
    for (int32_t y = top; y < bottom; ++y)
      if ((Surface().PixelAt(x, y) & 0xFF) < 0x80) return false;
    return true;
  };
  for (int cell = 0; cell + 1 < 7; ++cell) {
    const int32_t from = (s.GridLeft + cell * s.CellWidth + s.CellWidth / 2) / t;
    int32_t run = 0, widest = 0;
    for (int32_t x = from; x < from + s.CellWidth / t; ++x) {
      run = blank(x) ? run + 1 : 0;
      widest = std::max(widest, run);
    }
    EXPECT_GE(widest, 2) << "no gap between the names of cells " << cell << " and " << cell + 1;
  }
}

INSTANTIATE_TEST_SUITE_P(Locales, WeekdayFitTest,
                         ::testing::Values(FitRow{"pl_PL.UTF-8", 2000}, FitRow{"pl_PL.UTF-8", 3600},
                                           FitRow{"tr_TR.UTF-8", 2000}, FitRow{"tr_TR.UTF-8", 3600},
                                           FitRow{"ru_RU.UTF-8", 3600}),
                         [](const auto& info) {
                           return std::string(info.param.locale).substr(0, 2) +
                                  std::to_string(static_cast<int>(info.param.height));
                         });

// Russian's two letters fit: shown as the locale gives them.
TEST_F(CalendarTest, AbbreviationsThatFitAreShownAsTheyAre) {
  QM_NEED_LOCALE("ru_RU.UTF-8");
  qm::test::ScopedLocaleVariables variables(nullptr, nullptr, nullptr);
  Place();
  ApplyLocaleCalendar(*calendar, CalendarOfLocale("ru_RU.UTF-8"));
  EXPECT_EQ(platform::ToUtf8(LastRedraw().cells[0].text.text), "Пн");
}

}  // namespace
}  // namespace qm::calendar::test
