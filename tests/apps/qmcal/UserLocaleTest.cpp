// The user's locale: which variable names it, the language its name stands for, its first weekday, and the
// machine's locale of a language asked for.
#include <gtest/gtest.h>

#include "apps/qmcal/UserLocale.h"
#include "tests/apps/qmcal/GeneratedLocale.h"

namespace qm::qmcal {
namespace {

// Checks locale names first as plain text, then the choice among environment variables, then real
// locale data. The name tables pass strings straight in and need nothing from the machine. The
// other checks build a LocaleEnvironment first, because the functions they call take no name and
// read the environment. The last two tests need German locale data, which they ask for at their
// top, and hand the TimeLocale found in the environment on to OfLanguage.
TEST(UserLocale, TheLanguageIsThePartOfTheNameBeforeTerritoryCodesetAndModifier) {
  struct Row {
    const char* name;
    std::optional<int32_t> language;
  };
  // English is language 0, so "no language" has to be an empty optional and not a zero. Three
  // codes, nb, nn and no, share 5, and "deu" shows that the whole part is compared, not its first
  // two letters.
  const Row rows[] = {
      {"de_DE.UTF-8", 3},
      {"de_AT.utf8@euro", 3},
      {"en", 0},
      {"en_GB", 0},
      {"es_MX.UTF-8", 1},
      {"fr_CA", 2},
      {"sv_FI", 4},
      {"nb_NO", 5},
      {"nn_NO.UTF-8", 5},
      {"no", 5},
      {"da_DK", 6},
      {"nl_BE", 7},
      {"it_CH", 8},
      {"pt_BR.UTF-8", 9},
      {"C", std::nullopt},
      {"POSIX", std::nullopt},
      {"C.UTF-8", std::nullopt},
      {"ja_JP.UTF-8", std::nullopt},
      {"", std::nullopt},
      {"deu", std::nullopt},
  };
  for (const Row& row : rows) EXPECT_EQ(LanguageOfLocaleName(row.name), row.language) << row.name;
}

TEST(UserLocale, LcAllThenLcTimeThenLangNameTheLocale) {
  struct Row {
    const char *lcAll, *lcTime, *lang, *named;
  };
  // An empty variable is passed over just like a null one: in the third row two empty strings let
  // the last variable decide. With nothing set the name is "C".
  const Row rows[] = {
      {"de_DE.UTF-8", "fr_FR.UTF-8", "it_IT.UTF-8", "de_DE.UTF-8"},
      {nullptr, "fr_FR.UTF-8", "it_IT.UTF-8", "fr_FR.UTF-8"},
      {"", "", "it_IT.UTF-8", "it_IT.UTF-8"},
      {nullptr, nullptr, nullptr, "C"},
  };
  for (const Row& row : rows) {
    LocaleEnvironment environment(row.lcAll, row.lcTime, row.lang);
    EXPECT_EQ(EnvironmentTimeLocaleName(), row.named);
  }
}

TEST(UserLocale, RightToLeftLanguagesMirrorAndLcAllThenLcMessagesThenLangNameTheirLocale) {
  struct Row {
    const char* name;
    bool rightToLeft;
  };
  // A modifier can change the answer, but not every one does: sd_IN turns false with @devanagari,
  // while ar_SA stays true with @latin. "heb" and "arn" guard against matching on the first two
  // letters, and "ckb" shows that a three-letter code can match.
  const Row rows[] = {
      {"he_IL.UTF-8", true},  {"he", true},
      {"iw_IL", true},        {"ar_EG.UTF-8", true},
      {"ar_SA@latin", true},  {"fa_IR", true},
      {"ur_PK", true},        {"yi_US", true},
      {"sd_IN", true},        {"sd_IN@devanagari", false},
      {"ckb_IQ", true},       {"en_US.UTF-8", false},
      {"de_DE", false},       {"hu_HU", false},
      {"ja_JP.UTF-8", false}, {"C", false},
      {"C.UTF-8", false},     {"", false},
      {"heb", false},         {"arn_CL", false},
  };
  for (const Row& row : rows) EXPECT_EQ(IsRightToLeftLocaleName(row.name), row.rightToLeft) << row.name;

  struct Variables {
    const char *lcAll, *lcMessages, *lang, *named;
  };
  const Variables variables[] = {
      {"he_IL.UTF-8", "de_DE.UTF-8", "it_IT.UTF-8", "he_IL.UTF-8"},
      {nullptr, "ar_EG.UTF-8", "it_IT.UTF-8", "ar_EG.UTF-8"},
      {"", "", "fa_IR.UTF-8", "fa_IR.UTF-8"},
      {nullptr, nullptr, nullptr, "C"},
  };
  for (const Variables& row : variables) {
    // The time variable is German in every row and must be ignored; the last row, with the others
    // null, still expects "C".
    LocaleEnvironment environment(row.lcAll, "de_DE.UTF-8", row.lang, row.lcMessages);
    EXPECT_EQ(EnvironmentMessagesLocaleName(), row.named);
  }
}

TEST(UserLocale, TheFirstWeekdayIsTheLocalesAndALocaleTheMachineLacksStandsInAsC) {
  QM_NEED_GERMAN_LOCALE();
  {
    LocaleEnvironment environment(nullptr, nullptr, "de_DE.UTF-8");
    TimeLocale german = TimeLocale::Environment();
    EXPECT_TRUE(german.Loaded());
    // Weekdays count from 1 for Sunday, so Monday is 2.
    EXPECT_EQ(german.FirstWeekday(), 2) << "Monday";
  }
  {
    LocaleEnvironment environment(nullptr, nullptr, nullptr);
    EXPECT_EQ(TimeLocale::Environment().FirstWeekday(), 1) << "the C locale starts on Sunday";
  }
  LocaleEnvironment environment(nullptr, nullptr, "fr_FR.UTF-8");
  // A locale that fails to load gives no first weekday instead of the C locale's 1, so a caller
  // can tell "unknown" from "Sunday". Its handle can still be used.
  TimeLocale missing = TimeLocale::Environment();
  EXPECT_FALSE(missing.Loaded());
  EXPECT_FALSE(missing.FirstWeekday().has_value());
  EXPECT_NE(missing.Handle(), nullptr) << "the C locale stands in";
}

TEST(UserLocale, ALanguagesLocaleIsTheOneInForceWhenOfThatLanguageElseOneTheMachineHas) {
  QM_NEED_GERMAN_LOCALE();
  // "C" stands for no language, so the German locale found below must come from the machine and
  // not from the one in force.
  LocaleEnvironment environment(nullptr, nullptr, "C");
  TimeLocale inForce = TimeLocale::Environment();
  std::optional<TimeLocale> german = TimeLocale::OfLanguage(3, inForce);
  ASSERT_TRUE(german.has_value());
  EXPECT_EQ(german->Name(), "de_DE.UTF-8");
  EXPECT_FALSE(TimeLocale::OfLanguage(2, inForce).has_value()) << "only German is in LOCPATH";
  // 10 lies past the languages 0 to 9 in the name table; the answer is empty, not an error.
  EXPECT_FALSE(TimeLocale::OfLanguage(10, inForce).has_value());
  // A German locale in force is kept for German, whatever its territory.
  std::optional<TimeLocale> kept = TimeLocale::OfLanguage(3, *german);
  ASSERT_TRUE(kept.has_value());
  EXPECT_EQ(kept->Name(), "de_DE.UTF-8");
}

}  // namespace
}  // namespace qm::qmcal
