// What a locale of the C library gives a calendar: one of its ten languages where the locale is of one, else the
// locale's own month and weekday names as a name table; its first weekday and its writing direction either way.
//
// The locale's data is read through newlocale and nl_langinfo_l (LOCPATH is honoured); the program's global locale
// is never changed.
#pragma once
#include <locale.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "calendar/NameTable.h"

namespace qm::calendar {

class qmCalendar;

// Which of the ten languages (0..9) a locale name ("de_AT.UTF-8", "nb_NO", "pt") is of: its language part, before
// the territory, codeset and modifier; nothing for any other language, "C" and "POSIX".
std::optional<int32_t> LanguageOfLocaleName(std::string_view name);
// Whether the locale named `name` speaks `language` (one of the ten).
bool IsLocaleNameOfLanguage(std::string_view name, int32_t language);

// Whether a locale name ("he_IL.UTF-8", "ar_EG", "fa") is of a language written right to left. A modifier naming a
// left-to-right script ("sd_IN@devanagari") makes it not.
bool IsRightToLeftLocaleName(std::string_view name);

// The locale's first day of the week, 1..7 (1 = Sunday); nothing when its data names none.
std::optional<int32_t> FirstWeekdayOfLocale(locale_t locale);

// The locale's names as the calendar shows them: the months' names as a title names them (the nominative form where
// the locale has one beside the genitive), the weekdays' abbreviations, its first weekday. RightToLeft is left
// false: a locale handle does not know its name (NameTableOfLocaleName sets it).
NameTable NameTableOfLocale(locale_t locale);
// The same for a locale by name, with RightToLeft from the name; nothing when the locale does not load.
std::optional<NameTable> NameTableOfLocaleName(const std::string& name);

// The locale's choice for a calendar.
struct LocaleCalendar {
  int32_t Language = 0;                    // one of the ten (0..9); English when Names is given
  std::shared_ptr<const NameTable> Names;  // the locale's own names, only where its language is none of the ten
  int32_t FirstDayOfWeek = 1;              // 1 = Sunday .. 7 = Saturday
  bool RightToLeft = false;                // the locale's language is written right to left
};

// The calendar for a locale name: one of the ten where the name's language is one of them, else a name table of
// the locale's data. A locale that does not load, "C" and "POSIX" give English with Sunday first, the control's
// own defaults; a language of the ten whose locale does not load keeps Sunday first.
LocaleCalendar CalendarOfLocale(const std::string& name);

// Whether the locale's date category is on the machine ("C" and "POSIX" always are).
bool IsLocaleAvailable(const std::string& name);

// The locale name the environment gives dates: LC_ALL, else LC_TIME, else LANG, the first one set and not empty;
// "C" when none is.
std::string EnvironmentTimeLocaleName();

// Shows the choice in the calendar: its language, its name table (or none), its first weekday and, under names of a
// language written right to left, the mirrored grid (else the grid left to right), each through the calendar's own
// setter.
void ApplyLocaleCalendar(qmCalendar& calendar, const LocaleCalendar& choice);

}  // namespace qm::calendar
