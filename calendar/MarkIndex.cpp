// The marked-date list's index: a table of record indices per year, a hash map for the dates beyond them.
#include "calendar/MarkIndex.h"

namespace qm::calendar {

uint64_t MarkIndex::KeyOf(CalendarDate date) {
  return uint64_t{static_cast<uint16_t>(date.Day)} | (uint64_t{static_cast<uint16_t>(date.Month)} << 16) |
         (uint64_t{static_cast<uint16_t>(date.Year)} << 32);
}

MarkIndex::YearTable* MarkIndex::TableOf(int16_t year) {
  if (lastTable_ && lastYear_ == year) return lastTable_;
  auto found = years_.find(year);
  if (found == years_.end()) {
    // A year beyond the tables keeps its dates in the hash map until Clear, since the tables only grow till then.
    if (years_.size() >= MostYearTables) return nullptr;
    found = years_.emplace(year, std::make_unique<YearTable>()).first;
  }
  lastTable_ = found->second.get();
  lastYear_ = year;
  return lastTable_;
}

const MarkIndex::YearTable* MarkIndex::FindTable(int16_t year) const {
  if (lastTable_ && lastYear_ == year) return lastTable_;
  auto found = years_.find(year);
  return found == years_.end() ? nullptr : found->second.get();
}

int16_t& MarkIndex::Slot(CalendarDate date) {
  if (FitsATable(date)) {
    if (YearTable* table = TableOf(date.Year)) return (*table)[PlaceInTable(date)];
  }
  return others_[KeyOf(date)];
}

int16_t MarkIndex::Find(CalendarDate date) const {
  if (FitsATable(date)) {
    if (const YearTable* table = FindTable(date.Year)) return (*table)[PlaceInTable(date)];
  }
  auto found = others_.find(KeyOf(date));
  return found == others_.end() ? int16_t{0} : found->second;
}

void MarkIndex::Clear() {
  years_.clear();
  lastTable_ = nullptr;
  others_.clear();
}

}  // namespace qm::calendar
