// The marked-date list: records in order of marking, with an index from date to its live record.
#include "calendar/Marks.h"

#include <algorithm>

#include "platform/core/Assert.h"
#include "platform/core/Numbers.h"

namespace qm::calendar {

MarkList::MarkList() : marks_(1) {}

uint64_t MarkList::KeyOf(int16_t day, int16_t month, int16_t year) {
  return uint64_t{static_cast<uint16_t>(day)} | (uint64_t{static_cast<uint16_t>(month)} << 16) |
         (uint64_t{static_cast<uint16_t>(year)} << 32);
}

void MarkList::MarkDate(int16_t mDay, int16_t mMonth, int16_t mYear, platform::OLE_COLOR mForeColor,
                        platform::OLE_COLOR mBackColor) {
  UnMarkDate(mDay, mMonth, mYear);
  // The count is checked before anything grows, so a full list stays exactly as it was.
  const int16_t newCount = Add16(markCount_, 1);
  marks_.push_back({mDay, mMonth, mYear, mForeColor, mBackColor});
  markCount_ = newCount;
  // A record with Day 0 can never be found, so it stays out of the index.
  if (mDay != 0) liveIndex_[KeyOf(mDay, mMonth, mYear)] = newCount;
  QM_ASSERT(marks_.size() == static_cast<size_t>(markCount_) + 1, "Marks holds indices 0..MarkCount");
}

void MarkList::UnMarkDate(int16_t mDay, int16_t mMonth, int16_t mYear) {
  if (mDay == 0) return;
  auto found = liveIndex_.find(KeyOf(mDay, mMonth, mYear));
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

std::optional<MarkColors> MarkList::FindMark(int16_t day, int16_t month, int16_t year) const {
  if (day == 0) return std::nullopt;
  auto found = liveIndex_.find(KeyOf(day, month, year));
  if (found == liveIndex_.end()) return std::nullopt;
  const MarkedDate& mark = marks_[static_cast<size_t>(found->second)];
  return MarkColors{mark.ForeColor, mark.BackColor};
}

}  // namespace qm::calendar
