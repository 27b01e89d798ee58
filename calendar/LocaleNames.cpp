// The calendar's languages and names of a C library locale: language codes, writing direction, the locale's month
// and weekday names and its first weekday.
#include "calendar/LocaleNames.h"

#include <langinfo.h>

#include <array>
#include <chrono>
#include <cstddef>
#include <cstdlib>
#include <initializer_list>
#include <type_traits>
#include <utility>

#include "calendar/Calendar.h"

namespace qm::calendar {

namespace {

// The language parts of locale names, by Languagecodes value; Norwegian has three.
constexpr std::array<std::array<std::string_view, 3>, 10> LanguageCodes = {{
    {"en", "", ""},
    {"es", "", ""},
    {"fr", "", ""},
    {"de", "", ""},
    {"sv", "", ""},
    {"nb", "nn", "no"},
    {"da", "", ""},
    {"nl", "", ""},
    {"it", "", ""},
    {"pt", "", ""},
}};

// Languages written right to left, by the language part of a locale name ("iw" is Hebrew's former code).
constexpr std::array<std::string_view, 16> RightToLeftLanguages = {"ar",  "arc", "ckb", "dv", "fa",  "he", "iw", "ks",
                                                                   "lrc", "mzn", "ps",  "sd", "syr", "ug", "ur", "yi"};

std::string_view LanguagePart(std::string_view name) { return name.substr(0, name.find_first_of("_.@")); }

// A wide text of the C library (UTF-32 whatever the locale's codeset) as UTF-16.
std::u16string FromWide(const wchar_t* text) {
  std::u16string out;
  for (; text && *text; ++text) {
    const auto c = static_cast<char32_t>(*text);
    if (c < 0x10000) {
      out.push_back(static_cast<char16_t>(c));
    } else if (c <= 0x10FFFF) {
      out.push_back(static_cast<char16_t>(0xD800 + ((c - 0x10000) >> 10)));
      out.push_back(static_cast<char16_t>(0xDC00 + ((c - 0x10000) & 0x3FF)));
    }
  }
  return out;
}

// The wide item `first + offset` of the locale; the C library hands wide items over as text in its char pointer.
std::u16string WideItem(locale_t locale, int first, std::size_t offset) {
  const auto item = static_cast<nl_item>(first + static_cast<int>(offset));
  return FromWide(reinterpret_cast<const wchar_t*>(nl_langinfo_l(item, locale)));
}

bool IsPlainCLocale(std::string_view name) {
  const std::string_view language = LanguagePart(name);
  return language.empty() || language == "C" || language == "POSIX";
}

struct FreeLocale {
  void operator()(locale_t locale) const { freelocale(locale); }
};
using LocalePtr = std::unique_ptr<std::remove_pointer_t<locale_t>, FreeLocale>;

// Only the date category is read, so only it has to be on the machine.
LocalePtr LoadLocale(const std::string& name) { return LocalePtr(newlocale(LC_TIME_MASK, name.c_str(), nullptr)); }

}  // namespace

std::optional<int32_t> LanguageOfLocaleName(std::string_view name) {
  const std::string_view code = LanguagePart(name);
  if (code.empty()) return std::nullopt;
  for (std::size_t i = 0; i < LanguageCodes.size(); ++i)
    for (std::string_view c : LanguageCodes[i])
      if (code == c) return static_cast<int32_t>(i);
  return std::nullopt;
}

bool IsLocaleNameOfLanguage(std::string_view name, int32_t language) {
  if (language < 0 || language >= static_cast<int32_t>(LanguageCodes.size())) return false;
  const std::string_view code = LanguagePart(name);
  if (code.empty()) return false;
  for (std::string_view c : LanguageCodes[static_cast<std::size_t>(language)])
    if (code == c) return true;
  return false;
}

bool IsRightToLeftLocaleName(std::string_view name) {
  const std::string_view code = LanguagePart(name);
  // Sindhi and Kashmiri are also written in Devanagari, which a modifier names.
  const std::size_t at = name.find('@');
  if (at != std::string_view::npos && name.substr(at + 1) == "devanagari") return false;
  for (std::string_view language : RightToLeftLanguages)
    if (code == language) return true;
  return false;
}

std::optional<int32_t> FirstWeekdayOfLocale(locale_t locale) {
  // The week's origin is a date (19971130, a Sunday, in most locales) and the first weekday counts from it, 1
  // being the origin's own weekday. The C library hands the origin over as a number in the pointer.
  const auto origin = static_cast<unsigned>(reinterpret_cast<uintptr_t>(nl_langinfo_l(_NL_TIME_WEEK_1STDAY, locale)));
  const int first = nl_langinfo_l(_NL_TIME_FIRST_WEEKDAY, locale)[0];
  using namespace std::chrono;
  const year_month_day day{year{static_cast<int>(origin / 10000)}, month{origin / 100 % 100},
                           std::chrono::day{origin % 100}};
  if (!day.ok() || first < 1 || first > 7) return std::nullopt;
  const unsigned originWeekday = weekday{sys_days{day}}.c_encoding();  // 0 = Sunday
  return static_cast<int32_t>((originWeekday + static_cast<unsigned>(first) - 1) % 7 + 1);
}

NameTable NameTableOfLocale(locale_t locale) {
  NameTable table;
  for (std::size_t i = 0; i < table.MonthNames.size(); ++i) {
    // Languages that decline month names keep the genitive ("15 января") as the month's name and the nominative
    // ("январь 2001"), which a title shows, as its alternative; elsewhere the two are one.
    table.MonthNames[i] = WideItem(locale, _NL_WALTMON_1, i);
    if (table.MonthNames[i].empty()) table.MonthNames[i] = WideItem(locale, _NL_WMON_1, i);
  }
  for (std::size_t i = 0; i < table.DayNames.size(); ++i) table.DayNames[i] = WideItem(locale, _NL_WABDAY_1, i);
  table.FirstDayOfWeek = FirstWeekdayOfLocale(locale).value_or(1);
  return table;
}

std::optional<NameTable> NameTableOfLocaleName(const std::string& name) {
  const LocalePtr locale = LoadLocale(name);
  if (!locale) return std::nullopt;
  NameTable table = NameTableOfLocale(locale.get());
  table.RightToLeft = IsRightToLeftLocaleName(name);
  return table;
}

LocaleCalendar CalendarOfLocale(const std::string& name) {
  LocaleCalendar choice;
  if (IsPlainCLocale(name)) return choice;
  const LocalePtr locale = LoadLocale(name);
  if (const std::optional<int32_t> language = LanguageOfLocaleName(name)) {
    choice.Language = *language;
    if (locale) choice.FirstDayOfWeek = FirstWeekdayOfLocale(locale.get()).value_or(1);
  } else if (locale) {
    auto table = std::make_shared<NameTable>(NameTableOfLocale(locale.get()));
    table->RightToLeft = IsRightToLeftLocaleName(name);
    choice.FirstDayOfWeek = table->FirstDayOfWeek;
    choice.Names = std::move(table);
  }
  choice.RightToLeft = IsRightToLeftLocaleName(name);
  return choice;
}

bool IsLocaleAvailable(const std::string& name) { return IsPlainCLocale(name) || LoadLocale(name) != nullptr; }

std::string EnvironmentTimeLocaleName() {
  for (const char* variable : {"LC_ALL", "LC_TIME", "LANG"}) {
    const char* value = std::getenv(variable);
    if (value && *value) return value;
  }
  return "C";
}

void ApplyLocaleCalendar(qmCalendar& calendar, const LocaleCalendar& choice) {
  calendar.SetLanguage(choice.Language);
  calendar.SetNameTable(choice.Names);
  calendar.SetFirstDayOfWeek(choice.FirstDayOfWeek);
  // The grid runs right to left only under names that do: a locale of such a language that does not load gives
  // English names, shown left to right.
  calendar.SetMirrored(choice.Names && choice.Names->RightToLeft);
}

}  // namespace qm::calendar
