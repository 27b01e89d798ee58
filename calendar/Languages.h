// The calendar's ten languages: the Languagecodes members and the month and weekday names of each.
//
// The names are fixed tables of the control, never the system locale. Each language keeps its names as one
// comma-separated text, split once at compile time.
//
// Language values: 0..9 pick their own tables. Any other value gets the English month names
// ("January" ...) but the lower-case English weekday names ("su" ... "sa"); the two fallbacks differ on purpose.
//
// Values without an entry: a month outside 1..12 or a weekday outside 1..7 gives an empty string, so a caller
// holding a bad stored value paints nothing instead of reading outside a table.
#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "calendar/MonthMath.h"

namespace qm::calendar {

// The Language property's values, 32-bit as published in the type library.
enum class Languagecodes : int32_t {
  English = 0,
  Spanish = 1,
  French = 2,
  German = 3,
  Swedish = 4,
  Norwegian = 5,
  Danish = 6,
  Dutch = 7,
  Italian = 8,
  Portuguese = 9,
};

// One member of Languagecodes as the type library and the property page list it; the name is also its help string.
struct LanguageMember {
  std::string_view Name;
  int32_t Value;
};

// The members in order of value, 0..9: the one list of the languages, which the type library's enumeration,
// the General page's list, the program's --language and the name tables all follow.
inline constexpr std::array<LanguageMember, 10> LanguageMembers = {{
    {"English", 0},
    {"Spanish", 1},
    {"French", 2},
    {"German", 3},
    {"Swedish", 4},
    {"Norwegian", 5},
    {"Danish", 6},
    {"Dutch", 7},
    {"Italian", 8},
    {"Portuguese", 9},
}};

constexpr bool MembersFollowTheEnumeration() {
  for (std::size_t i = 0; i < LanguageMembers.size(); ++i)
    if (LanguageMembers[i].Value != static_cast<int32_t>(i)) return false;
  return LanguageMembers.back().Value == static_cast<int32_t>(Languagecodes::Portuguese);
}
static_assert(MembersFollowTheEnumeration(), "the members run 0..9 in order, as Languagecodes does");

// The member's name as the page lists it.
std::u16string LanguageDisplayName(const LanguageMember& member);

// Name of month 1..12 in the language (any 32-bit value); with abbreviate its first three characters
// ("Mär" for März). Empty for a month outside 1..12.
std::u16string GetMonthName(int32_t language, int16_t month, bool abbreviate);

// Name of weekday 1..7 (1 = Sunday .. 7 = Saturday) in the language (any 32-bit value), as the weekday row shows it.
// Empty for a weekday outside 1..7.
std::u16string GetDayName(int32_t language, int16_t weekday);

// The full name of weekday 1..7 (1 = Sunday) in the language (English for any other value), as it is read out:
// "Monday", "lundi". Empty for a weekday outside 1..7.
std::u16string GetFullDayName(int32_t language, int16_t weekday);

// What the header's arrows do, in the language (English for any other value): "Previous month", "Next month".
std::u16string GetArrowName(int32_t language, bool next);
// A date as it is read out: day, month name and year ("15 March 2001"), in the language.
std::u16string GetFullDateName(int32_t language, CalendarDate date);

}  // namespace qm::calendar
