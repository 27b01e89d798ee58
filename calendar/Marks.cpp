// The marked-date list: records in order of marking, with an index from date to its live record.
#include "calendar/Marks.h"

#include <algorithm>

#include "platform/core/Assert.h"
#include "platform/core/Numbers.h"

namespace qm::calendar {

MarkList::MarkList() : marks_(1) {}

uint64_t MarkList::KeyOf(MarkDay date) {
  return uint64_t{static_cast<uint16_t>(date.Day)} | (uint64_t{static_cast<uint16_t>(date.Month)} << 16) |
         (uint64_t{static_cast<uint16_t>(date.Year)} << 32);
}

void MarkList::MarkDate(MarkDay date, MarkColors colors) {
  UnMarkDate(date);
  // The count is checked before anything grows, so a full list stays exactly as it was.
  const int16_t newCount = Add16(markCount_, 1);
  marks_.push_back({date.Day, date.Month, date.Year, colors.ForeColor, colors.BackColor});
  markCount_ = newCount;
  // A record with Day 0 can never be found, so it stays out of the index.
  if (date.Day != 0) liveIndex_[KeyOf(date)] = newCount;
  QM_ASSERT(marks_.size() == static_cast<size_t>(markCount_) + 1, "Marks holds indices 0..MarkCount");
}

void MarkList::UnMarkDate(MarkDay date) {
  if (date.Day == 0) return;
  auto found = liveIndex_.find(KeyOf(date));
  if (found == liveIndex_.end()) return;
  marks_[static_cast<size_t>(found->second)].Day = 0;
  liveIndex_.erase(found);
}

void MarkList::Reserve(size_t more) {
  constexpr size_t MostRecords = size_t{32767} + 1;
  const size_t records = std::min(MostRecords, marks_.size() + std::min(more, MostRecords));
  marks_.reserve(records);
  liveIndex_.reserve(liveIndex_.size() + (records - marks_.size()));
}

void MarkList::UnMarkAll() {
  std::vector<MarkedDate>(1).swap(marks_);
  markCount_ = 0;
  liveIndex_.clear();
}

std::optional<MarkColors> MarkList::FindMark(MarkDay date) const {
  if (date.Day == 0) return std::nullopt;
  auto found = liveIndex_.find(KeyOf(date));
  if (found == liveIndex_.end()) return std::nullopt;
  const MarkedDate& mark = marks_[static_cast<size_t>(found->second)];
  return MarkColors{mark.ForeColor, mark.BackColor};
}

}  // namespace qm::calendar
