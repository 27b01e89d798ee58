// The dialog in the user's languages: its texts from the program's catalogs under the messages' locale (and
// LANGUAGE), the calendar's names and first weekday from the date locale, for languages outside the calendar's ten.
#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <optional>
#include <string>

#include "apps/qmcal/PickDialog.h"
#include "apps/qmcal/Translations.h"
#include "apps/qmcal/UserLocale.h"
#include "calendar/LocaleNames.h"
#include "platform/backend/headless/HeadlessBackend.h"
#include "platform/core/Window.h"
#include "platform/draw/TextRenderer.h"
#include "tests/support/GeneratedLocales.h"

namespace qm::qmcal {
namespace {

// The locale variables of the messages and dates for a scope, with LOCPATH at the compiled locales.
class MessagesEnvironment {
 public:
  explicit MessagesEnvironment(std::map<std::string, const char*> values) {
    values.emplace("LOCPATH", test::GeneratedLocales::Get().Folder().c_str());
    for (const char* name : {"LOCPATH", "LC_ALL", "LC_MESSAGES", "LC_TIME", "LANG", "LANGUAGE"}) {
      const char* old = std::getenv(name);
      saved_[name] = old ? std::optional<std::string>(old) : std::nullopt;
      const auto given = values.find(name);
      if (given != values.end() && given->second) setenv(name, given->second, 1);
      else unsetenv(name);
    }
  }
  ~MessagesEnvironment() {
    for (const auto& [name, value] : saved_) {
      if (value) setenv(name.c_str(), value->c_str(), 1);
      else unsetenv(name.c_str());
    }
  }

 private:
  std::map<std::string, std::optional<std::string>> saved_;
};

struct Language {
  const char* locale;
  const char* ok;
  const char* cancel;
  const char* title;
  const char16_t* march;   // the month's name as a title shows it, from the locale's data (the nominative)
  const char16_t* monday;  // the weekday's abbreviation
  int32_t firstDay;        // 1 = Sunday
  bool rightToLeft;
};

// The catalogs' words, and the names and first weekdays written down from the locales' sources.
const Language Languages[] = {
    {"ru_RU.UTF-8", "ОК", "Отмена", "Выберите дату", u"Март", u"Пн", 2, false},
    {"ja_JP.UTF-8", "OK", "キャンセル", "日付を選択", u"3月", u"月", 1, false},
    {"pl_PL.UTF-8", "OK", "Anuluj", "Wybierz datę", u"marzec", u"pon", 2, false},
    {"tr_TR.UTF-8", "Tamam", "İptal", "Bir tarih seçin", u"Mart", u"Pzt", 2, false},
    {"ar_EG.UTF-8", "موافق", "إلغاء", "اختر تاريخًا", u"مارس", u"ن", 7, true},
};

TEST(DialogLanguages, TheDialogSpeaksTheLocalesLanguageOutsideTheCalendarsTen) {
  platform::HeadlessBackend backend;
  for (const Language& l : Languages) {
    SCOPED_TRACE(l.locale);
    if (!test::GeneratedLocales::Get().Make(l.locale)) GTEST_SKIP() << "needs localedef and " << l.locale;
    MessagesEnvironment environment(std::map<std::string, const char*>{{"LANG", l.locale}});
    PickOptions options;
    options.date = {15, 3, 2001};
    options.localeTexts = TranslatedDialogTexts();
    const calendar::LocaleCalendar choice = calendar::CalendarOfLocale(EnvironmentTimeLocaleName());
    options.localeLanguage = choice.Language;
    options.localeNames = choice.Names;
    options.localeFirstDay = choice.FirstDayOfWeek;
    options.localeRightToLeft = IsRightToLeftLocaleName(EnvironmentMessagesLocaleName());
    PickDialog dialog(options);
    EXPECT_EQ(platform::ToUtf8(dialog.OkButton().Caption()), l.ok);
    EXPECT_EQ(platform::ToUtf8(dialog.CancelButton().Caption()), l.cancel);
    EXPECT_EQ(platform::GetWindowTextA(dialog.Form().GetForm().hWnd()), l.title);
    const calendar::qmCalendar& calendar = dialog.Form().Calendar();
    EXPECT_EQ(calendar::MonthNameOf(calendar.Names().get(), calendar.Language(), 3), l.march);
    EXPECT_EQ(calendar::DayNameOf(calendar.Names().get(), calendar.Language(), 2), l.monday);
    EXPECT_EQ(calendar.FirstDayOfWeek(), l.firstDay);
    EXPECT_EQ(dialog.RightToLeft(), l.rightToLeft);
  }
}

// The texts follow the messages' category and LANGUAGE, the names the date category; the C locale keeps English
// whatever LANGUAGE says, as gettext does.
TEST(DialogLanguages, TextsFollowTheMessagesCategoryAndLanguageNamesTheDateCategory) {
  for (const char* locale : {"ru_RU.UTF-8", "pl_PL.UTF-8"})
    if (!test::GeneratedLocales::Get().Make(locale)) GTEST_SKIP() << "needs localedef and " << locale;
  struct Case {
    std::map<std::string, const char*> environment;
    const char* cancel;
    std::optional<int32_t> language;  // the calendar's (English 0), nothing for a locale's name table
  };
  const Case cases[] = {
      {{{"LANG", "ru_RU.UTF-8"}, {"LC_TIME", "C"}}, "Отмена", 0},
      {{{"LANG", "C"}, {"LC_MESSAGES", "ru_RU.UTF-8"}}, "Отмена", 0},
      {{{"LANG", "C"}, {"LC_TIME", "ru_RU.UTF-8"}}, "Cancel", std::nullopt},
      {{{"LANG", "ru_RU.UTF-8"}, {"LANGUAGE", "pl:ru"}}, "Anuluj", std::nullopt},
      {{{"LANG", "ru_RU.UTF-8"}, {"LANGUAGE", "xx:ru"}}, "Отмена", std::nullopt},
      {{{"LC_ALL", "C"}, {"LANGUAGE", "ru"}}, "Cancel", 0},
      {{{"LC_ALL", "pl_PL.UTF-8"}, {"LC_MESSAGES", "ru_RU.UTF-8"}}, "Anuluj", std::nullopt},
  };
  for (const Case& c : cases) {
    std::string traced;
    for (const auto& [name, value] : c.environment) traced += name + "=" + value + " ";
    SCOPED_TRACE(traced);
    MessagesEnvironment environment(c.environment);
    EXPECT_STREQ(TranslatedDialogTexts().cancel, c.cancel);
    const calendar::LocaleCalendar choice = calendar::CalendarOfLocale(EnvironmentTimeLocaleName());
    EXPECT_EQ(choice.Names == nullptr, c.language.has_value());
  }
}

}  // namespace
}  // namespace qm::qmcal
