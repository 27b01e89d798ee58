// The marked-date list: records in order of marking, with an index from date to its live record.
#include "calendar/Marks.h"

#include <algorithm>

#include "platform/core/Assert.h"
#include "platform/core/Numbers.h"

namespace qm::calendar {

MarkList::MarkList() : marks_(1) {}

void MarkList::MarkDate(MarkDay date, MarkColors colors) {
  // A record with Day 0 can never be found, so it stays out of the index.
  int16_t* slot = date.Day != 0 ? &liveIndex_.Slot(date) : nullptr;
  if (slot && *slot != 0) {
    marks_[static_cast<size_t>(*slot)].Day = 0;
    *slot = 0;
  }
  // The count is checked before anything grows, so a full list stays exactly as it was but for that removal.
  const int16_t newCount = Add16(markCount_, 1);
  marks_.push_back({date.Day, date.Month, date.Year, colors.ForeColor, colors.BackColor});
  markCount_ = newCount;
  if (slot) *slot = newCount;
  QM_ASSERT(marks_.size() == static_cast<size_t>(markCount_) + 1, "Marks holds indices 0..MarkCount");
}

void MarkList::UnMarkDate(MarkDay date) {
  if (date.Day == 0) return;
  const int16_t found = liveIndex_.Find(date);
  if (found == 0) return;
  marks_[static_cast<size_t>(found)].Day = 0;
  liveIndex_.Slot(date) = 0;
}

void MarkList::Reserve(size_t more) {
  constexpr size_t MostRecords = size_t{32767} + 1;
  const size_t records = std::min(MostRecords, marks_.size() + std::min(more, MostRecords));
  marks_.reserve(records);
}

void MarkList::UnMarkAll() {
  std::vector<MarkedDate>(1).swap(marks_);
  markCount_ = 0;
  liveIndex_.Clear();
}

std::optional<MarkColors> MarkList::FindMark(MarkDay date) const {
  if (date.Day == 0) return std::nullopt;
  const int16_t found = liveIndex_.Find(date);
  if (found == 0) return std::nullopt;
  const MarkedDate& mark = marks_[static_cast<size_t>(found)];
  return MarkColors{mark.ForeColor, mark.BackColor};
}

}  // namespace qm::calendar
