// The calendar to assistive technologies: names in the calendar's language, the selection, the header's presses.
#include "calendar/detail/CalendarAccessible.h"

#include "calendar/Calendar.h"
#include "calendar/Languages.h"
#include "calendar/MonthMath.h"
#include "calendar/detail/DecimalText.h"
#include "platform/core/Screen.h"
#include "platform/draw/TextRenderer.h"

namespace qm::calendar::detail {

using platform::AccessibleNode;
using platform::AccessRole;

namespace {
constexpr int32_t Columns = 7;
constexpr float ArrowInset = 100.0f;  // twips between the right arrow's area and the surface's outer width

std::string TitleOf(const CalendarState& s) {
  return platform::ToUtf8(MonthNameOf(s.Names.get(), s.Language, s.SelectedDateMonth) + u" " +
                          DecimalText(s.SelectedDateYear));
}

platform::RECT ToPixels(float left, float top, float right, float bottom) {
  const platform::ScreenMetrics& screen = platform::GetScreen();
  auto px = [&](float v) { return platform::ToPixels(v, platform::ScaleMode::Twips, screen.TwipsPerPixelX()); };
  auto py = [&](float v) { return platform::ToPixels(v, platform::ScaleMode::Twips, screen.TwipsPerPixelY()); };
  return platform::RECT{px(left), py(top), px(right), py(bottom)};
}
}  // namespace

AccessibleNode CalendarAccessible::Describe() const {
  const CalendarState& s = calendar_.State();
  AccessibleNode node{AccessRole::Calendar, {}, {}, platform::AccessFocusable, {}, -1};
  node.name = platform::ToUtf8(FullDateNameOf(s.Names.get(), s.Language, s.SelectedDate()));
  return node;
}

AccessibleNode CalendarAccessible::DescribePart(int32_t part) const {
  const CalendarState& s = calendar_.State();
  switch (part) {
    case PreviousPart:
    case NextPart:
      return AccessibleNode{
          AccessRole::PushButton, platform::ToUtf8(GetArrowName(s.Language, part == NextPart)), {}, 0, {"press"}, -1};
    case TitlePart: return AccessibleNode{AccessRole::PushButton, TitleOf(s), {}, 0, {"press"}, -1};
    case TablePart: return AccessibleNode{AccessRole::Table, TitleOf(s), {}, 0, {}, -1};
    default: break;
  }
  if (part >= FirstHeaderPart && part < FirstHeaderPart + HeaderCount)
    return DescribeHeader(static_cast<int16_t>(part - FirstHeaderPart));
  if (part < FirstCellPart || part >= FirstCellPart + CellCount) return {};
  return DescribeCell(static_cast<int16_t>(part - FirstCellPart));
}

// A column's header is named by the full name of its weekday in the calendar's language (a host's name table
// has the weekday row's names only).
AccessibleNode CalendarAccessible::DescribeHeader(int16_t column) const {
  return AccessibleNode{AccessRole::ColumnHeader, ColumnName(column), {}, 0, {}, -1};
}

std::string CalendarAccessible::ColumnName(int16_t column) const {
  const CalendarState& s = calendar_.State();
  const int16_t weekday = WeekdayOfColumn(s.FirstDayOfWeek, column);
  return platform::ToUtf8(s.Names ? DayNameOf(s.Names.get(), s.Language, weekday)
                                  : GetFullDayName(s.Language, weekday));
}

// Every cell is named by the full date it shows, a neighbouring month's too, with nothing more to describe it (a
// reader says the description after the name); a cell painted blank is hidden.
AccessibleNode CalendarAccessible::DescribeCell(int16_t index) const {
  const CalendarState& s = calendar_.State();
  AccessibleNode node{AccessRole::TableCell, {}, {}, platform::AccessHidden, {}, TablePart};
  if (!IsMonth(s.SelectedDateMonth)) return node;
  std::optional<CellDate> date;
  try {
    date = DateOfCell(ComputeMonthLayout(s.ShownMonth(), s.FirstDayOfWeek), static_cast<int16_t>(FirstDayCell + index));
  } catch (const std::exception&) {
    // A neighbouring month past 16-bit years: as past the calendar's years below.
  }
  // A neighbouring month past the calendar's years: the cell shows a number but names no date.
  if (!date || (date->OtherMonth && (date->At.Year < MinYear || date->At.Year > MaxYear))) return node;
  node.states = platform::AccessSelectable;
  node.actions = {"click"};
  node.name = platform::ToUtf8(FullDateNameOf(s.Names.get(), s.Language, {date->Day, date->At.Month, date->At.Year}));
  if (!date->OtherMonth && date->Day == s.SelectedDateDay)
    node.states |= platform::AccessSelected | platform::AccessFocused;
  return node;
}

platform::RECT CalendarAccessible::PartRect(int32_t part) const {
  const CalendarState& s = calendar_.State();
  const float width = calendar_.picCalendar().Width();
  const float header = s.HeaderHeight;
  const bool mirrored = s.Extensions.Mirrored;
  const platform::RECT leftArrow = ToPixels(0, 0, s.GridLeft, header);
  const platform::RECT rightArrow = ToPixels(width - ArrowInset - s.GridLeft, 0, width, header);
  switch (part) {
    case PreviousPart: return mirrored ? rightArrow : leftArrow;
    case NextPart: return mirrored ? leftArrow : rightArrow;
    case TitlePart: {
      const float left = calendar_.MonthYearCombo().Left();
      return ToPixels(left, 0, left + calendar_.MonthYearCombo().Width(), header);
    }
    case TablePart:
      return ToPixels(s.GridLeft, static_cast<float>(s.GridTop + s.CellHeight),
                      static_cast<float>(s.GridLeft + Columns * s.CellWidth),
                      static_cast<float>(s.GridTop + 7 * s.CellHeight));
    default: break;
  }
  if (part >= FirstHeaderPart && part < FirstHeaderPart + HeaderCount) {
    const int16_t column = ShownColumn(static_cast<int16_t>(part - FirstHeaderPart), mirrored);
    const float left = static_cast<float>(s.GridLeft + column * s.CellWidth);
    return ToPixels(left, static_cast<float>(s.GridTop), left + s.CellWidth,
                    static_cast<float>(s.GridTop + s.CellHeight));
  }
  if (part < FirstCellPart || part >= FirstCellPart + CellCount) return {};
  const int32_t index = part - FirstCellPart;
  const int16_t column = ShownColumn(static_cast<int16_t>(index % Columns), mirrored);
  const float left = static_cast<float>(s.GridLeft + column * s.CellWidth);
  const float top = static_cast<float>(s.GridTop + (index / Columns + 1) * s.CellHeight);
  return ToPixels(left, top, left + s.CellWidth, top + s.CellHeight);
}

std::optional<platform::AccessibleTable> CalendarAccessible::Table() const {
  platform::AccessibleTable table{TablePart, 6, Columns, FirstCellPart, {}, FirstHeaderPart};
  for (int16_t column = 0; column < Columns; ++column) table.columnNames.push_back(ColumnName(column));
  return table;
}

// As the user's press on the same place: the arrows turn the month, the title opens the month list, a cell
// selects its date.
bool CalendarAccessible::DoAction(int32_t part, int32_t action) {
  if (action != 0) return false;
  if (part == PreviousPart || part == NextPart || part == TitlePart ||
      (part >= FirstCellPart && part < FirstCellPart + CellCount)) {
    calendar_.PressPart(part);
    return true;
  }
  return false;
}

}  // namespace qm::calendar::detail
