// Marked dates: the MarkedDate records in the order they were made, and their lookup by date.
//
// Marks holds indices 0..MarkCount; index 0 is always the empty record (all fields 0). A removed mark keeps its
// place with Day set to 0, so MarkCount counts MarkDate calls since the last UnMarkAll, not marked dates. No value is
// validated: any 16-bit day, month and year is stored as given.
//
// A record whose Day is 0 is a removed (or never showable) mark: FindMark never reports it and UnMarkDate has nothing
// to remove there. For every day other than 0 the answers are those of a scan of the records from index 0 up, first
// match winning; an index beside the records gives them without the scan. At most one record with a Day other than 0
// exists for a date at any time.
//
// The list knows nothing of painting: the control repaints around these calls.
#pragma once
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "calendar/MarkIndex.h"
#include "calendar/MonthMath.h"
#include "platform/draw/Color.h"

namespace qm::calendar {

// One marked date; Day 0 marks a removed record.
struct MarkedDate {
  int16_t Day = 0;
  int16_t Month = 0;
  int16_t Year = 0;
  platform::OLE_COLOR ForeColor = 0;  // colour of the day's number
  platform::OLE_COLOR BackColor = 0;  // fill and frame colour of the day's cell
  bool operator==(const MarkedDate&) const = default;
};

// A date as the mark calls take it: day, month and year as given, unchecked.
using MarkDay = CalendarDate;

// The colours of a found mark.
struct MarkColors {
  platform::OLE_COLOR ForeColor = 0;
  platform::OLE_COLOR BackColor = 0;
  bool operator==(const MarkColors&) const = default;
};

class MarkList {
 public:
  MarkList();

  // Removes an earlier mark of the date, then appends the new record at index MarkCount + 1. At MarkCount 32767 the
  // earlier mark is still removed, then Overflow (6) is thrown with MarkCount and the other records unchanged.
  void MarkDate(MarkDay date, MarkColors colors);

  // Sets Day to 0 in the record marking the date, if there is one; the record keeps its place.
  void UnMarkDate(MarkDay date);

  // Room for `more` records beyond those held (at most as many as the list can hold), so that a batch of marks
  // grows the records once.
  void Reserve(size_t more);

  // Drops every record: MarkCount 0 and only the empty record at index 0.
  void UnMarkAll();

  // The colours of the date's mark, or nothing when the date is not marked (always nothing for day 0).
  std::optional<MarkColors> FindMark(MarkDay date) const;

  // Highest index in use, 0..32767.
  int16_t MarkCount() const { return markCount_; }

  // The records, indices 0..MarkCount.
  std::span<const MarkedDate> Marks() const { return marks_; }

 private:
  std::vector<MarkedDate> marks_;
  int16_t markCount_ = 0;
  // Date -> index of its one record with a Day other than 0.
  MarkIndex liveIndex_;
};

}  // namespace qm::calendar
