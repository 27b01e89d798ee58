// The index of the marked-date list: from a date to the one record that marks it, one table step for a day of a
// month 1..12.
//
// Dates with a month 1..12 and a day 1..31 (every date a calendar shows) are kept in a table of 12 x 31 record
// indices per year (744 bytes), made when the year's first date is marked, for at most 256 years at a time; the
// year last used is remembered, so that a batch of dates of one year finds its table without a search. Any other
// day and month (the list stores what it is given), and the years beyond those 256, go to a hash map. Index 0
// stands for no record, since record 0 of the list is always the empty one.
#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <unordered_map>

#include "calendar/MonthMath.h"

namespace qm::calendar {

class MarkIndex {
 public:
  // The place of `date`'s record index, 0 while it has none; a year's table is made on its first use. The place
  // stays where it is until Clear.
  int16_t& Slot(CalendarDate date);
  // The record index of `date`, 0 when it has none.
  int16_t Find(CalendarDate date) const;
  // Forgets every date, the tables with them.
  void Clear();

 private:
  using YearTable = std::array<int16_t, 12 * 31>;
  static constexpr size_t MostYearTables = 256;
  static bool FitsATable(CalendarDate date) {
    return date.Month >= 1 && date.Month <= 12 && date.Day >= 1 && date.Day <= 31;
  }
  static size_t PlaceInTable(CalendarDate date) { return static_cast<size_t>((date.Month - 1) * 31 + date.Day - 1); }
  static uint64_t KeyOf(CalendarDate date);
  // The table of `year`, made while fewer than MostYearTables are; nullptr for a year beyond them.
  YearTable* TableOf(int16_t year);
  const YearTable* FindTable(int16_t year) const;

  std::unordered_map<int16_t, std::unique_ptr<YearTable>> years_;
  YearTable* lastTable_ = nullptr;  // the table of lastYear_, the year last asked for
  int16_t lastYear_ = 0;
  std::unordered_map<uint64_t, int16_t> others_;
};

}  // namespace qm::calendar
