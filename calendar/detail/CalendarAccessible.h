// How the calendar reads to assistive technologies: picCalendar as a calendar with the header's two arrows and
// title as buttons and the 42 day cells as a table of six rows and seven columns.
#pragma once
#include <string>

#include "platform/core/Accessible.h"

namespace qm::calendar {

class qmCalendar;

namespace detail {

class CalendarAccessible final : public platform::AccessibleProvider {
 public:
  // Parts: the arrows and the title, the table, its cells row by row, then the table's seven column headers (the
  // weekday row, children of the calendar beside the table).
  static constexpr int32_t PreviousPart = 0, TitlePart = 1, NextPart = 2, TablePart = 3, FirstCellPart = 4;
  static constexpr int32_t CellCount = 42;
  static constexpr int32_t FirstHeaderPart = FirstCellPart + CellCount, HeaderCount = 7;

  explicit CalendarAccessible(qmCalendar& calendar) : calendar_(calendar) {}

  platform::AccessibleNode Describe() const override;
  int32_t PartCount() const override { return FirstHeaderPart + HeaderCount; }
  platform::AccessibleNode DescribePart(int32_t part) const override;
  platform::RECT PartRect(int32_t part) const override;
  std::optional<platform::AccessibleTable> Table() const override;
  bool DoAction(int32_t part, int32_t action) override;
  bool HidesChildWindows() const override { return true; }

 private:
  platform::AccessibleNode DescribeCell(int16_t index) const;
  platform::AccessibleNode DescribeHeader(int16_t column) const;
  std::string ColumnName(int16_t column) const;
  qmCalendar& calendar_;
};

}  // namespace detail
}  // namespace qm::calendar
