// A new qm::Calendar follows the user's locale: one of the ten languages where the locale is of one, else the
// locale's own names; the locale's first weekday either way; the grid mirrored under Hebrew's names. The control itself
// keeps English with Sunday first.
#include <gtest/gtest.h>

#include "platform/draw/TextRenderer.h"
#include "tests/control/window/WindowFixture.h"
#include "tests/support/GeneratedLocales.h"

namespace qm::window::test {
namespace {

struct DefaultRow {
  const char* test;
  const char* locale;
  std::optional<Language> language;
  Weekday first;
  const char* firstHeading;  // the weekday row's first name
  const char* march;         // the month's name in the title
  bool mirrored;             // the grid runs right to left
};

class LocaleDefaultTest : public ::testing::TestWithParam<DefaultRow> {};

TEST_P(LocaleDefaultTest, ANewCalendarShowsTheLocalesNamesAndFirstWeekday) {
  const DefaultRow& row = GetParam();
  if (std::string(row.locale) != "C.UTF-8") QM_NEED_LOCALE(row.locale);
  qm::test::ScopedLocaleVariables variables(nullptr, row.locale, "en_US.UTF-8");
  platform::HeadlessBackend backend;
  backend.SetToday({15, 3, 2001});
  HostStarted();
  {
    Window window("Dates");
    Calendar& calendar = window.AddCalendar();
    EXPECT_EQ(calendar.Language(), row.language);
    EXPECT_EQ(calendar.FirstDayOfWeek(), row.first);
    EXPECT_EQ(calendar.Locale(), row.locale);
    EXPECT_EQ(calendar.Mirrored(), row.mirrored);
    const auto& control = static_cast<calendar::qmCalendar&>(window.Internals().host->Find("qmCalendar1")->Control());
    EXPECT_EQ(platform::ToUtf8(calendar::DayNameOf(control.Names().get(), control.Language(),
                                                   calendar::WeekdayOfColumn(control.FirstDayOfWeek(), 0))),
              row.firstHeading);
    EXPECT_EQ(platform::ToUtf8(calendar::MonthNameOf(control.Names().get(), control.Language(), 3)), row.march);

    calendar.SetLanguage(Language::Dutch);
    EXPECT_EQ(calendar.Locale(), "");
    EXPECT_EQ(calendar.Language(), Language::Dutch);
    EXPECT_FALSE(calendar.Mirrored()) << "Dutch names run left to right";
    calendar.SetLocale(row.locale);
    EXPECT_EQ(calendar.Mirrored(), row.mirrored);
  }
  HostStopped();
}

INSTANTIATE_TEST_SUITE_P(
    Locales, LocaleDefaultTest,
    ::testing::Values(DefaultRow{"Russian", "ru_RU.UTF-8", std::nullopt, Weekday::Monday, "Пн", "Март", false},
                      DefaultRow{"Japanese", "ja_JP.UTF-8", std::nullopt, Weekday::Sunday, "日", "3月", false},
                      DefaultRow{"German", "de_DE.UTF-8", Language::German, Weekday::Monday, "Mo", "März", false},
                      DefaultRow{"TheCLocale", "C.UTF-8", Language::English, Weekday::Sunday, "Su", "March", false},
                      DefaultRow{"Hebrew", "he_IL.UTF-8", std::nullopt, Weekday::Sunday, "א'", "מרץ", true}),
    [](const auto& info) { return std::string(info.param.test); });

}  // namespace
}  // namespace qm::window::test
