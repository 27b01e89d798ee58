// A calendar in a locale of the C library: one of the ten languages where the locale is of one, else the locale's
// own names and first weekday through a name table; the locales are compiled by the test.
#include <gtest/gtest.h>

#include <string>

#include "calendar/LocaleNames.h"
#include "platform/core/Error.h"
#include "platform/draw/TextRenderer.h"
#include "tests/calendar/CalendarFixture.h"
#include "tests/support/GeneratedLocales.h"
#include "tests/support/Golden.h"

namespace qm::calendar::test {
namespace {

std::string Joined(const auto& names) {
  std::string out;
  for (const std::u16string& name : names) out += (out.empty() ? "" : ",") + platform::ToUtf8(name);
  return out;
}

struct LocaleRow {
  const char* test;
  const char* locale;
  bool compile;      // the test compiles the locale; otherwise it is not on the machine or is the C locale
  int32_t language;  // what CalendarOfLocale chooses
  bool ownNames;
  int32_t firstDayOfWeek;
  bool rightToLeft;
};

class LocaleChoiceTest : public ::testing::TestWithParam<LocaleRow> {};

TEST_P(LocaleChoiceTest, ChoosesALanguageOfTheTenOrTheLocalesOwnNames) {
  const LocaleRow& row = GetParam();
  if (row.compile) QM_NEED_LOCALE(row.locale);
  qm::test::ScopedLocaleVariables variables(nullptr, nullptr, nullptr);
  const LocaleCalendar choice = CalendarOfLocale(row.locale);
  EXPECT_EQ(choice.Language, row.language);
  EXPECT_EQ(choice.Names != nullptr, row.ownNames);
  EXPECT_EQ(choice.FirstDayOfWeek, row.firstDayOfWeek);
  EXPECT_EQ(choice.RightToLeft, row.rightToLeft);
  if (choice.Names) {
    EXPECT_EQ(choice.Names->FirstDayOfWeek, row.firstDayOfWeek);
    EXPECT_EQ(choice.Names->RightToLeft, row.rightToLeft);
  }
}

INSTANTIATE_TEST_SUITE_P(Locales, LocaleChoiceTest,
                         ::testing::Values(LocaleRow{"Russian", "ru_RU.UTF-8", true, 0, true, 2, false},
                                           LocaleRow{"Japanese", "ja_JP.UTF-8", true, 0, true, 1, false},
                                           LocaleRow{"Hebrew", "he_IL.UTF-8", true, 0, true, 1, true},
                                           LocaleRow{"GermanOfTheTen", "de_DE.UTF-8", true, 3, false, 2, false},
                                           LocaleRow{"NorwegianNynorsk", "nn_NO.UTF-8", true, 5, false, 2, false},
                                           LocaleRow{"TheCLocale", "C", false, 0, false, 1, false},
                                           LocaleRow{"NotOnTheMachine", "xx_XX.UTF-8", false, 0, false, 1, false},
                                           LocaleRow{"ArabicNotOnTheMachine", "ar_XX.UTF-8", false, 0, false, 1, true}),
                         [](const auto& info) { return std::string(info.param.test); });

struct NamesRow {
  const char* test;
  const char* locale;
  const char* months;  // January first
  const char* days;    // Sunday first
};

class LocaleNamesTest : public ::testing::TestWithParam<NamesRow> {};

// Russian titles take the stand-alone month ("Январь"), not the genitive of a date ("января"); a locale in another
// codeset than UTF-8 gives the same names.
TEST_P(LocaleNamesTest, TableHoldsTheLocalesMonthAndWeekdayNames) {
  const NamesRow& row = GetParam();
  QM_NEED_LOCALE(row.locale);
  qm::test::ScopedLocaleVariables variables(nullptr, nullptr, nullptr);
  const std::optional<NameTable> table = NameTableOfLocaleName(row.locale);
  ASSERT_TRUE(table);
  EXPECT_EQ(Joined(table->MonthNames), row.months);
  EXPECT_EQ(Joined(table->DayNames), row.days);
}

INSTANTIATE_TEST_SUITE_P(
    Locales, LocaleNamesTest,
    ::testing::Values(NamesRow{"Russian", "ru_RU.UTF-8",
                               "Январь,Февраль,Март,Апрель,Май,Июнь,Июль,Август,Сентябрь,Октябрь,Ноябрь,Декабрь",
                               "Вс,Пн,Вт,Ср,Чт,Пт,Сб"},
                      NamesRow{"RussianInKoi8", "ru_RU.KOI8-R",
                               "Январь,Февраль,Март,Апрель,Май,Июнь,Июль,Август,Сентябрь,Октябрь,Ноябрь,Декабрь",
                               "Вс,Пн,Вт,Ср,Чт,Пт,Сб"},
                      NamesRow{"Japanese", "ja_JP.UTF-8", "1月,2月,3月,4月,5月,6月,7月,8月,9月,10月,11月,12月",
                               "日,月,火,水,木,金,土"}),
    [](const auto& info) { return std::string(info.param.test); });

TEST(LocaleNameTest, NoTableForALocaleThatDoesNotLoad) {
  qm::test::ScopedLocaleVariables variables(nullptr, nullptr, nullptr);
  EXPECT_FALSE(NameTableOfLocaleName("xx_XX.UTF-8"));
}

// The environment's date locale: LC_ALL over LC_TIME over LANG, empty values passed over, "C" when none is set.
TEST(LocaleNameTest, EnvironmentTimeLocaleFollowsTheVariablesInOrder) {
  {
    qm::test::ScopedLocaleVariables variables("ru_RU.UTF-8", "ja_JP.UTF-8", "de_DE.UTF-8");
    EXPECT_EQ(EnvironmentTimeLocaleName(), "ru_RU.UTF-8");
  }
  {
    qm::test::ScopedLocaleVariables variables("", "ja_JP.UTF-8", "de_DE.UTF-8");
    EXPECT_EQ(EnvironmentTimeLocaleName(), "ja_JP.UTF-8");
  }
  {
    qm::test::ScopedLocaleVariables variables(nullptr, nullptr, "de_DE.UTF-8");
    EXPECT_EQ(EnvironmentTimeLocaleName(), "de_DE.UTF-8");
  }
  qm::test::ScopedLocaleVariables variables(nullptr, nullptr, nullptr);
  EXPECT_EQ(EnvironmentTimeLocaleName(), "C");
}

// The calendar shows a locale's table in its title, weekday row and month list; the Language property's next value
// takes its place again.
TEST_F(CalendarTest, ShowsTheLocalesNamesUntilALanguageIsSet) {
  QM_NEED_LOCALE("ru_RU.UTF-8");
  qm::test::ScopedLocaleVariables variables(nullptr, nullptr, nullptr);
  Place();
  ApplyLocaleCalendar(*calendar, CalendarOfLocale("ru_RU.UTF-8"));
  EXPECT_EQ(State().Language, 0);
  EXPECT_EQ(State().FirstDayOfWeek, 2);
  RedrawOps r = LastRedraw();
  EXPECT_EQ(platform::ToUtf8(r.title.text), "Март 2001");
  std::string row;
  for (int cell = 0; cell < 7; ++cell) row += platform::ToUtf8(r.cells[cell].text.text) + " ";
  EXPECT_EQ(row, "Пн Вт Ср Чт Пт Сб Вс ");

  calendar->SetLanguage(3);
  EXPECT_FALSE(calendar->Names());
  EXPECT_EQ(platform::ToUtf8(LastRedraw().title.text), "März 2001");
}

TEST_F(CalendarTest, RefusesANameTableWithoutAWeekdayToStartOn) {
  Place();
  for (int32_t first : {0, 8, -1}) {
    auto table = std::make_shared<NameTable>();
    table->FirstDayOfWeek = first;
    try {
      calendar->SetNameTable(table);
      ADD_FAILURE() << "first weekday " << first << " was taken";
    } catch (const Error& error) {
      EXPECT_EQ(error.Number(), ErrorNumber::InvalidPropertyValue);
    }
  }
  EXPECT_FALSE(calendar->Names());
}

// Japanese names need a face with the characters (the tests pin one beside DejaVu); the picture shows them in the
// title and the weekday row.
TEST_F(CalendarTest, JapaneseCalendarMatchesItsGolden) {
  QM_NEED_LOCALE("ja_JP.UTF-8");
  qm::test::ScopedLocaleVariables variables(nullptr, nullptr, nullptr);
  Place();
  ApplyLocaleCalendar(*calendar, CalendarOfLocale("ja_JP.UTF-8"));
  EXPECT_EQ(platform::ToUtf8(LastRedraw().title.text), "3月 2001");
  EXPECT_TRUE(qm::test::MatchesGolden(Surface().Image(), "calendar/locale-ja_JP.png"));
}

}  // namespace
}  // namespace qm::calendar::test
