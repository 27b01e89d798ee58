// The weekday row's names of a host's table, cut to shorter forms where the table's abbreviations do not fit
// their columns.
#include "calendar/NameTable.h"

#include <algorithm>
#include <cstddef>

namespace qm::calendar {

namespace {

// A mark that belongs to the character before it (combining diacritics, Hebrew points, Arabic vowel signs).
bool IsCombining(char16_t c) {
  return (c >= 0x0300 && c <= 0x036F) || (c >= 0x0591 && c <= 0x05C7) || (c >= 0x064B && c <= 0x065F) ||
         (c >= 0x1AB0 && c <= 0x1AFF) || (c >= 0x20D0 && c <= 0x20FF) || (c >= 0xFE20 && c <= 0xFE2F);
}

// The first `count` characters of `name`: a surrogate pair is one character, and each keeps its marks.
std::u16string Leading(const std::u16string& name, size_t count) {
  size_t at = 0;
  for (size_t taken = 0; taken < count && at < name.size(); ++taken) {
    const bool pair = name[at] >= 0xD800 && name[at] <= 0xDBFF && at + 1 < name.size();
    at += pair ? 2 : 1;
    while (at < name.size() && IsCombining(name[at])) ++at;
  }
  return name.substr(0, at);
}

size_t CharacterCount(const std::u16string& name) {
  size_t count = 0;
  while (Leading(name, count).size() < name.size()) ++count;
  return count;
}

}  // namespace

WeekdayNames FittedWeekdayNames(const WeekdayNames& names, float room,
                                const std::function<float(const std::u16string&)>& width) {
  size_t longest = 0;
  for (const std::u16string& name : names) longest = std::max(longest, CharacterCount(name));
  // The longest forms first: the names as given, then all cut alike, down to one character each.
  for (size_t count = longest; count > 1; --count) {
    WeekdayNames cut;
    bool fits = true;
    for (size_t i = 0; i < cut.size() && fits; ++i) {
      cut[i] = Leading(names[i], count);
      fits = width(cut[i]) <= room;
    }
    if (fits) return cut;
  }
  WeekdayNames shortest;
  for (size_t i = 0; i < shortest.size(); ++i) shortest[i] = Leading(names[i], 1);
  return shortest;
}

}  // namespace qm::calendar
