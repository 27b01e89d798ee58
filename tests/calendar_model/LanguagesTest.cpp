// Tests of the month and weekday name tables and the Languagecodes member list.
#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "calendar/Languages.h"

namespace qm::calendar {
namespace {

// Checks the lookups of month and weekday names by language number, and the table that lists the
// languages. Rows of this type feed two parameterised suites, where the index is a month in one
// and a weekday in the other. Separate tests then go through abbreviations, indexes without a
// name, the encoding of accented letters and the order of the language table. A language number
// outside 0 to 9 is not an error but selects a fallback list.
struct NameCase {
  const char* label;
  int32_t language;
  int16_t index;  // month 1..12 or weekday 1..7
  std::u16string expected;
};

class MonthNameTest : public ::testing::TestWithParam<NameCase> {};

// The last argument, false, asks for the full name; the abbreviated form has its own tests below.
TEST_P(MonthNameTest, GivesTheListedName) {
  const NameCase& c = GetParam();
  EXPECT_EQ(GetMonthName(c.language, c.index, false), c.expected) << c.label;
}

// Languages 10, -1 and both 32-bit extremes must give English names, so the number has to be
// checked on both sides before it picks a list. The tests are named by position, because the
// labels contain spaces, which test names may not.
INSTANTIATE_TEST_SUITE_P(
    Languages, MonthNameTest,
    ::testing::Values(NameCase{"German March has an umlaut", 3, 3, u"März"},
                      NameCase{"French February", 2, 2, u"février"}, NameCase{"French December", 2, 12, u"décembre"},
                      NameCase{"Portuguese March", 9, 3, u"março"}, NameCase{"English January", 0, 1, u"January"},
                      NameCase{"Spanish first", 1, 1, u"enero"}, NameCase{"Swedish last", 4, 12, u"december"},
                      NameCase{"Norwegian last", 5, 12, u"desember"}, NameCase{"Danish March", 6, 3, u"marts"},
                      NameCase{"Dutch last", 7, 12, u"december"}, NameCase{"Italian first", 8, 1, u"gennaio"},
                      NameCase{"Italian last", 8, 12, u"dicembre"}, NameCase{"Portuguese last", 9, 12, u"dezembro"},
                      NameCase{"10 falls back to English", 10, 1, u"January"},
                      NameCase{"-1 falls back to English", -1, 12, u"December"},
                      NameCase{"largest value falls back", INT32_MAX, 5, u"May"},
                      NameCase{"smallest value falls back", INT32_MIN, 8, u"August"}),
    [](const auto& info) { return "Case" + std::to_string(info.index); });

class DayNameTest : public ::testing::TestWithParam<NameCase> {};

TEST_P(DayNameTest, GivesTheListedName) {
  const NameCase& c = GetParam();
  EXPECT_EQ(GetDayName(c.language, c.index), c.expected) << c.label;
}

// The fallback here is not the list of language 0: English gives "Su", an unknown language "su".
// Lengths differ even within one language, as Portuguese has "seg" beside "te", so callers cannot
// assume two letters.
INSTANTIATE_TEST_SUITE_P(
    Languages, DayNameTest,
    ::testing::Values(NameCase{"English Sunday is capitalised", 0, 1, u"Su"}, NameCase{"English Saturday", 0, 7, u"Sa"},
                      NameCase{"10 falls back to lower case", 10, 1, u"su"},
                      NameCase{"-1 falls back to lower case", -1, 7, u"sa"},
                      NameCase{"largest value falls back", INT32_MAX, 4, u"we"},
                      NameCase{"Norwegian Saturday", 5, 7, u"lø"},
                      NameCase{"Danish Saturday shares the list", 6, 7, u"lø"}, NameCase{"Danish Sunday", 6, 1, u"sø"},
                      NameCase{"Portuguese Monday has three letters", 9, 2, u"seg"},
                      NameCase{"Portuguese Tuesday has two", 9, 3, u"te"}, NameCase{"Portuguese Saturday", 9, 7, u"sá"},
                      NameCase{"Spanish Saturday", 1, 7, u"sá"}, NameCase{"Swedish Monday", 4, 2, u"må"},
                      NameCase{"Swedish Saturday", 4, 7, u"lö"}, NameCase{"German Sunday", 3, 1, u"So"},
                      NameCase{"French Thursday", 2, 5, u"je"}, NameCase{"Dutch Sunday", 7, 1, u"zo"},
                      NameCase{"Italian Thursday", 8, 5, u"gi"}),
    [](const auto& info) { return "Case" + std::to_string(info.index); });

TEST(MonthNameAbbreviation, TakesTheFirstThreeCharacters) {
  // Characters are counted in UTF-16 units, so "März" is cut after the r and its umlaut counts as
  // one. "May" is already three long and stays whole.
  EXPECT_EQ(GetMonthName(3, 3, true), u"Mär");
  EXPECT_EQ(GetMonthName(2, 8, true), u"aoû");
  EXPECT_EQ(GetMonthName(0, 5, true), u"May");
  EXPECT_EQ(GetMonthName(10, 9, true), u"Sep");
}

TEST(MonthNameAbbreviation, IsThreeCharactersInEveryLanguage) {
  // The loop runs on to 10 so that the fallback list is covered along with the ten languages.
  for (int32_t language = 0; language <= 10; ++language) {
    for (int16_t month = 1; month <= 12; ++month) {
      const std::u16string full = GetMonthName(language, month, false);
      const std::u16string shortName = GetMonthName(language, month, true);
      EXPECT_EQ(shortName.size(), 3u) << "language " << language << " month " << month;
      EXPECT_EQ(full.substr(0, 3), shortName) << "language " << language << " month " << month;
      // A comma would mean that the lookup returned a separator along with the name.
      EXPECT_EQ(full.find(u','), std::u16string::npos) << "language " << language << " month " << month;
    }
  }
}

TEST(NameLookup, ValuesWithoutAnEntryGiveAnEmptyName) {
  for (int16_t month : {int16_t{0}, int16_t{13}, int16_t{-1}, int16_t{INT16_MIN}, int16_t{INT16_MAX}}) {
    EXPECT_EQ(GetMonthName(0, month, false), u"") << "month " << month;
    EXPECT_EQ(GetMonthName(3, month, true), u"") << "month " << month;
    // Language 42 falls back to English, but the fallback does not rescue a bad month: the result
    // is still an empty name and no error.
    EXPECT_EQ(GetMonthName(42, month, false), u"") << "month " << month;
  }
  for (int16_t weekday : {int16_t{0}, int16_t{8}, int16_t{-1}, int16_t{INT16_MIN}, int16_t{INT16_MAX}}) {
    EXPECT_EQ(GetDayName(0, weekday), u"") << "weekday " << weekday;
    EXPECT_EQ(GetDayName(9, weekday), u"") << "weekday " << weekday;
    EXPECT_EQ(GetDayName(-7, weekday), u"") << "weekday " << weekday;
  }
}

TEST(NameLookup, NonAsciiLettersAreSingleUtf16Units) {
  const std::u16string name = GetMonthName(2, 2, false);
  // "février" has seven letters. Had its UTF-8 bytes been widened one by one, the é would take two
  // units and the size would be 8. The assertion also guards the indexing that follows.
  ASSERT_EQ(name.size(), 7u);
  EXPECT_EQ(name[1], char16_t{0x00E9});
  EXPECT_EQ(GetDayName(5, 1)[1], char16_t{0x00F8});
  EXPECT_EQ(GetMonthName(9, 3, false)[3], char16_t{0x00E7});
}

TEST(LanguageMembersTable, ListsTheTenMembersInOrderOfValue) {
  const char* names[] = {"English",   "Spanish", "French", "German",  "Swedish",
                         "Norwegian", "Danish",  "Dutch",  "Italian", "Portuguese"};
  // Stops the test if the size is wrong, since the loop below indexes ten entries.
  ASSERT_EQ(LanguageMembers.size(), 10u);
  for (int32_t i = 0; i < 10; ++i) {
    EXPECT_EQ(LanguageMembers[static_cast<size_t>(i)].Name, names[i]);
    // An entry's position equals its value, so the table can be indexed by language number.
    EXPECT_EQ(LanguageMembers[static_cast<size_t>(i)].Value, i);
  }
  // The enum is declared apart from the table, so its numbers are checked as well: 9 and 5 are the
  // positions of Portuguese and Norwegian in the list above.
  EXPECT_EQ(static_cast<int32_t>(Languagecodes::Portuguese), 9);
  EXPECT_EQ(static_cast<int32_t>(Languagecodes::Norwegian), 5);
}

}  // namespace
}  // namespace qm::calendar
