// A host's names for the calendar in place of the ten languages' tables, and the lookups that choose between them.
//
// A calendar shows the names of its Language property unless a host gave it a name table (qmCalendar::SetNameTable),
// for example one built from a locale of the C library (calendar/LocaleNames.h) whose language is none of the ten.
#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <string>

#include "calendar/MonthMath.h"

namespace qm::calendar {

// The seven weekdays' names, Sunday first.
using WeekdayNames = std::array<std::u16string, 7>;

// Month and weekday names as the calendar shows them, with what the host knows of where they come from.
struct NameTable {
  std::array<std::u16string, 12> MonthNames;  // January first, as the title and the month/year list show them
  WeekdayNames DayNames;                      // Sunday first, as the weekday row shows them where they fit
  int32_t FirstDayOfWeek = 1;                 // the week's first day where the names come from, 1 = Sunday .. 7
  bool RightToLeft = false;                   // the names are of a language written right to left
};

// Name of month 1..12: the table's where one is given, else the language's (GetMonthName, never abbreviated). Empty
// for a month outside 1..12.
std::u16string MonthNameOf(const NameTable* names, int32_t language, int16_t month);
// Name of weekday 1..7 (1 = Sunday) as the weekday row shows it: the table's, else the language's (GetDayName).
// Empty for a weekday outside 1..7.
std::u16string DayNameOf(const NameTable* names, int32_t language, int16_t weekday);
// A date as it is read out ("15 March 2001"), with MonthNameOf's month name.
std::u16string FullDateNameOf(const NameTable* names, int32_t language, CalendarDate date);

// A table's weekday names as the weekday row shows them: as given where each is at most `room` wide (measured by
// `width`, in the row's font), else all cut alike to the most characters that let every one fit, one at least
// (shorter forms, as toolkits show where a locale's abbreviations do not fit). A character keeps its marks.
WeekdayNames FittedWeekdayNames(const WeekdayNames& names, float room,
                                const std::function<float(const std::u16string&)>& width);

}  // namespace qm::calendar
