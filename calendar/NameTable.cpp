// The name lookups that take a host's name table where one is given and the language's tables otherwise.
#include "calendar/NameTable.h"

#include <cstddef>

#include "calendar/Languages.h"
#include "calendar/MonthMath.h"
#include "calendar/detail/DecimalText.h"

namespace qm::calendar {

// A given table takes precedence and the language then goes unused. The month check must come
// before the lookup: month 0 would become index -1, a huge value once cast to size_t, far outside
// the twelve entries.
std::u16string MonthNameOf(const NameTable* names, int32_t language, int16_t month) {
  if (!names) return GetMonthName(language, month, false);
  if (!IsMonth(month)) return {};
  return names->MonthNames[static_cast<std::size_t>(month - 1)];
}

std::u16string DayNameOf(const NameTable* names, int32_t language, int16_t weekday) {
  if (!names) return GetDayName(language, weekday);
  if (weekday < 1 || weekday > 7) return {};
  return names->DayNames[static_cast<std::size_t>(weekday - 1)];
}

std::u16string FullDateNameOf(const NameTable* names, int32_t language, CalendarDate date) {
  if (!names) return GetFullDateName(language, date);
  std::u16string name = detail::DecimalText(date.Day);
  // The table is present here, so MonthNameOf reads from it, and the day, month, year order is
  // fixed whatever the language.
  name.append(u" ").append(MonthNameOf(names, language, date.Month)).append(u" ").append(detail::DecimalText(date.Year));
  return name;
}

}  // namespace qm::calendar
