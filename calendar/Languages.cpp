// The month and weekday name tables of the ten languages and their lookup.
#include "calendar/Languages.h"

#include <cstddef>

#include "calendar/MonthMath.h"
#include "calendar/detail/DecimalText.h"

namespace qm::calendar {
namespace {

// These two counts are the template arguments for the splitting and the checks below, so a list
// with a missing or extra name stops the build instead of shifting the names after it.
constexpr std::size_t MonthsPerYear = 12;
constexpr std::size_t DaysPerWeek = 7;
// Counted in UTF-16 units, not letters. This works for the month lists because each accented
// letter in them is a single unit.
constexpr std::size_t AbbreviationLength = 3;

// Month names, January first, one text per language value 0..9; every other value reads English.
constexpr std::array<std::u16string_view, 10> MonthLists = {
    u"January,February,March,April,May,June,July,August,September,October,November,December",
    u"enero,febrero,marzo,abril,mayo,junio,julio,agosto,septiembre,octubre,noviembre,diciembre",
    u"janvier,février,mars,avril,mai,juin,juillet,août,septembre,octobre,novembre,décembre",
    u"Januar,Februar,März,April,Mai,Juni,Juli,August,September,Oktober,November,Dezember",
    u"januari,februari,mars,april,maj,juni,juli,augusti,september,oktober,november,december",
    u"januar,februar,mars,april,mai,juni,juli,august,september,oktober,november,desember",
    u"januar,februar,marts,april,maj,juni,juli,august,september,oktober,november,december",
    u"januari,februari,maart,april,mei,juni,juli,augustus,september,oktober,november,december",
    u"gennaio,febbraio,marzo,aprile,maggio,giugno,luglio,agosto,settembre,ottobre,novembre,dicembre",
    u"janeiro,fevereiro,março,abril,maio,junho,julho,agosto,setembro,outubro,novembro,dezembro",
};

// Norwegian and Danish share one weekday list.
constexpr std::u16string_view NorwegianDanishDays = u"sø,ma,ti,on,to,fr,lø";

// Weekday names, Sunday first, for language values 0..9 and, last, for every other value.
constexpr std::array<std::u16string_view, 11> DayLists = {
    u"Su,Mo,Tu,We,Th,Fr,Sa", u"do,lu,ma,mi,ju,vi,sá",    u"di,lu,ma,me,je,ve,sa", u"So,Mo,Di,Mi,Do,Fr,Sa",
    u"sö,må,ti,on,to,fr,lö", NorwegianDanishDays,        NorwegianDanishDays,     u"zo,ma,di,wo,do,vr,za",
    u"do,lu,ma,me,gi,ve,sa", u"do,seg,te,qua,qu,sex,sá", u"su,mo,tu,we,th,fr,sa",
};
// Index of the extra last row of DayLists, one past the rows for languages 0..9. A row added to
// DayLists before it would have to move this index too.
constexpr std::size_t FallbackDayList = 10;

template <std::size_t N>
using NameList = std::array<std::u16string_view, N>;

// Counts commas plus one, so an empty list still counts as one name and a trailing comma adds an
// empty one.
constexpr std::size_t CountNames(std::u16string_view list) {
  std::size_t count = 1;
  for (char16_t c : list) count += (c == u',') ? 1 : 0;
  return count;
}

// The names of one list in order; the views point into the list's static text.
template <std::size_t N>
constexpr NameList<N> SplitNames(std::u16string_view list) {
  NameList<N> names{};
  std::size_t start = 0;
  for (std::size_t i = 0; i < N; ++i) {
    // For "Su,Mo,..." the first comma is at 2, so the first name is units 0 to 1 and the next
    // search starts at 3.
    std::size_t comma = list.find(u',', start);
    // The last name has no comma after it and runs to the end of the text. With too few names,
    // start would then lie past the end and substr would throw, which in a constant expression is
    // a compile error.
    if (comma == std::u16string_view::npos) comma = list.size();
    names[i] = list.substr(start, comma - start);
    start = comma + 1;
  }
  return names;
}

template <std::size_t N, std::size_t Lists>
constexpr std::array<NameList<N>, Lists> SplitAll(const std::array<std::u16string_view, Lists>& lists) {
  std::array<NameList<N>, Lists> tables{};
  for (std::size_t i = 0; i < Lists; ++i) tables[i] = SplitNames<N>(lists[i]);
  return tables;
}

// Catches the list with too many names, whose surplus SplitNames would silently drop. N is given
// by the caller, while the number of lists is deduced.
template <std::size_t N, std::size_t Lists>
constexpr bool EveryListHas(const std::array<std::u16string_view, Lists>& lists) {
  for (std::u16string_view list : lists) {
    if (CountNames(list) != N) return false;
  }
  return true;
}

// Lets GetMonthName cut without checking the length. Names of exactly three units, such as "mai"
// or "maj", pass and are their own abbreviation.
template <std::size_t N, std::size_t Lists>
constexpr bool NoNameShorterThan(const std::array<NameList<N>, Lists>& tables, std::size_t length) {
  for (const NameList<N>& names : tables) {
    for (std::u16string_view name : names) {
      if (name.size() < length) return false;
    }
  }
  return true;
}

constexpr auto MonthNames = SplitAll<MonthsPerYear>(MonthLists);
constexpr auto DayNames = SplitAll<DaysPerWeek>(DayLists);

static_assert(EveryListHas<MonthsPerYear>(MonthLists), "every month list names twelve months");
static_assert(EveryListHas<DaysPerWeek>(DayLists), "every weekday list names seven days");
static_assert(NoNameShorterThan(MonthNames, AbbreviationLength), "every month name can be abbreviated");

// IsListedLanguage takes its bound from LanguageMembers, so this equality is what keeps a listed
// value inside the month table.
static_assert(MonthLists.size() == LanguageMembers.size(), "a month list for every member of Languagecodes");

// The test is made on the signed value, before the callers cast to size_t, because a negative
// number would turn into a huge index.
bool IsListedLanguage(int32_t language) {
  return language >= 0 && language < static_cast<int32_t>(LanguageMembers.size());
}

}  // namespace

// Widens each char to one UTF-16 unit, which is correct only for ASCII; the names in
// LanguageMembers are all ASCII.
std::u16string LanguageDisplayName(const LanguageMember& member) {
  return std::u16string(member.Name.begin(), member.Name.end());
}

// Month 3 in language 3 reads row 3, entry 2, "März", and is cut to "Mär". Language 12 has no row
// and reads row 0, so the same call gives "Mar".
std::u16string GetMonthName(int32_t language, int16_t month, bool abbreviate) {
  if (!IsMonth(month)) return {};
  const std::size_t list = IsListedLanguage(language) ? static_cast<std::size_t>(language) : 0;
  std::u16string_view name = MonthNames[list][static_cast<std::size_t>(month - 1)];
  if (abbreviate) name = name.substr(0, AbbreviationLength);
  return std::u16string(name);
}

// Weekday 1 in language 5 gives "sø"; in language 42 it gives "su" from the fallback row, not the
// "Su" of row 0.
std::u16string GetDayName(int32_t language, int16_t weekday) {
  if (weekday < 1 || weekday > static_cast<int16_t>(DaysPerWeek)) return {};
  const std::size_t list = IsListedLanguage(language) ? static_cast<std::size_t>(language) : FallbackDayList;
  return std::u16string(DayNames[list][static_cast<std::size_t>(weekday - 1)]);
}

namespace {
// Rows follow the language values. In each row the previous month comes first, since GetArrowName
// uses its flag as the column.
constexpr std::array<std::array<std::u16string_view, 2>, 10> ArrowNames = {{
    {u"Previous month", u"Next month"},
    {u"Mes anterior", u"Mes siguiente"},
    {u"Mois précédent", u"Mois suivant"},
    {u"Vorheriger Monat", u"Nächster Monat"},
    {u"Föregående månad", u"Nästa månad"},
    {u"Forrige måned", u"Neste måned"},
    {u"Forrige måned", u"Næste måned"},
    {u"Vorige maand", u"Volgende maand"},
    {u"Mese precedente", u"Mese successivo"},
    {u"Mês anterior", u"Próximo mês"},
}};
}  // namespace

namespace {
// Sunday first, for language values 0..9.
constexpr std::array<std::array<std::u16string_view, 7>, 10> FullDayNames = {{
    {u"Sunday", u"Monday", u"Tuesday", u"Wednesday", u"Thursday", u"Friday", u"Saturday"},
    {u"domingo", u"lunes", u"martes", u"miércoles", u"jueves", u"viernes", u"sábado"},
    {u"dimanche", u"lundi", u"mardi", u"mercredi", u"jeudi", u"vendredi", u"samedi"},
    {u"Sonntag", u"Montag", u"Dienstag", u"Mittwoch", u"Donnerstag", u"Freitag", u"Samstag"},
    {u"söndag", u"måndag", u"tisdag", u"onsdag", u"torsdag", u"fredag", u"lördag"},
    {u"søndag", u"mandag", u"tirsdag", u"onsdag", u"torsdag", u"fredag", u"lørdag"},
    {u"søndag", u"mandag", u"tirsdag", u"onsdag", u"torsdag", u"fredag", u"lørdag"},
    {u"zondag", u"maandag", u"dinsdag", u"woensdag", u"donderdag", u"vrijdag", u"zaterdag"},
    {u"domenica", u"lunedì", u"martedì", u"mercoledì", u"giovedì", u"venerdì", u"sabato"},
    {u"domingo", u"segunda-feira", u"terça-feira", u"quarta-feira", u"quinta-feira", u"sexta-feira", u"sábado"},
}};
}  // namespace

// Unlike GetDayName, an unlisted language reads row 0 here, so it gets the capitalised "Sunday"
// while its weekday row shows "su".
std::u16string GetFullDayName(int32_t language, int16_t weekday) {
  if (weekday < 1 || weekday > static_cast<int16_t>(DaysPerWeek)) return {};
  const std::size_t row = language >= 0 && language < 10 ? static_cast<std::size_t>(language) : 0;
  return std::u16string(FullDayNames[row][static_cast<std::size_t>(weekday - 1)]);
}

std::u16string GetArrowName(int32_t language, bool next) {
  const std::size_t row = language >= 0 && language < 10 ? static_cast<std::size_t>(language) : 0;
  return std::u16string(ArrowNames[row][next ? 1 : 0]);
}

// The order is day, month, year in every language, with no leading zero supplied here: 1 May 2001
// in French is "1 mai 2001". The date is not checked; a month outside 1..12 leaves its name empty,
// with two spaces between day and year.
std::u16string GetFullDateName(int32_t language, CalendarDate date) {
  std::u16string name = detail::DecimalText(date.Day);
  name.append(u" ")
      .append(GetMonthName(language, date.Month, false))
      .append(u" ")
      .append(detail::DecimalText(date.Year));
  return name;
}

}  // namespace qm::calendar
