// The calendar's state fields in their documented order, and the ids of its three events.
#pragma once
#include <array>
#include <cstdint>
#include <memory>

#include "calendar/Look.h"
#include "calendar/Marks.h"
#include "calendar/MonthMath.h"
#include "calendar/NameTable.h"
#include "platform/core/Types.h"
#include "platform/draw/Color.h"

namespace qm::calendar {

// A 16-bit Boolean as stored and as passed in events.
constexpr int16_t True16 = -1;
constexpr int16_t False16 = 0;

// The calendar's events as the container's FireEvent numbers them.
enum class CalendarEvent : int32_t {
  DateSelected = 1,  // SelectedDay, SelectedMonth, SelectedYear: 16-bit by reference
  DateChanged = 2,   // SelectedDay, SelectedMonth, SelectedYear: 16-bit by reference
  KeyPress = 3,      // KeyAscii: 16-bit by reference
};

// The date behind one entry of the month/year list.
struct ListItem {
  int16_t Month = 0;  // 1..12
  int16_t Year = 0;
  bool operator==(const ListItem&) const = default;
};

// The calendar's extensions beyond its published properties, each off by default so that the face stays as it was.
struct CalendarExtensions {
  bool QuickNavigation = false;  // PageUp/PageDown a month (Shift: a year), Home/End, the wheel a month a notch
  bool ShowToday = false;        // today's cell framed in TodayColor
  platform::OLE_COLOR TodayColor = 0x0000FF;
  bool WeekNumbers = false;  // a column of ISO week numbers left of the grid
  bool HasRange = false;     // only dates RangeFirst..RangeLast can be selected; the others are drawn disabled
  CalendarDate RangeFirst;
  CalendarDate RangeLast;
  bool Mirrored = false;  // the weekday columns run right to left and the header's arrows swap meaning
};

// The place, counted from the grid's left edge, of grid column 0..6 (column 0 holds FirstDayOfWeek): the column
// itself, or 6 - column on a mirrored calendar. The mapping is its own inverse: it also gives the grid column shown
// at a place.
constexpr int16_t ShownColumn(int16_t column, bool mirrored) {
  return mirrored ? static_cast<int16_t>(6 - column) : column;
}

// Every field is zero until the control initialises it; layout fields stay zero until the first resize.
struct CalendarState {
  int16_t SelectedDateDay = 0;                // day of the selected date; any 16-bit value is kept
  int16_t SelectedDateMonth = 0;              // month of the selected date, 1..12; the grid shows this month
  int16_t SelectedDateYear = 0;               // year of the selected date; the grid shows this year
  int16_t ListMonth = 0;                      // centre month of the month/year list, 1..12
  int16_t ListYear = 0;                       // year of ListMonth
  int16_t GridLeft = 0;                       // twips: left edge of the cell grid on picCalendar
  int16_t GridTop = 0;                        // twips: top edge of the cell grid
  int16_t HeaderHeight = 0;                   // twips: height of the header band
  int16_t CellWidth = 0;                      // twips
  int16_t CellHeight = 0;                     // twips
  platform::OLE_COLOR HeaderForeColor = 0;    // title colour; black for the life of the object
  platform::OLE_COLOR HeaderBackColor = 0;    // band colour; button face for the life of the object
  int16_t HeaderFontBold = False16;           // title boldness; false for the life of the object
  platform::OLE_COLOR SelectedBackColor = 0;  // fill and frame of the selected day's cell
  platform::OLE_COLOR SelectedForeColor = 0;  // colour of the selected day's number
  int32_t Language = 0;                       // a Languagecodes value; any 32-bit value is kept
  std::shared_ptr<const NameTable> Names;     // a host's names, shown in place of Language's while given
  int16_t DayClicked = False16;               // the last mouse press picked a day
  int32_t FirstDayOfWeek = 0;                 // weekday of the first column, 1 = Sunday .. 7 = Saturday
  int16_t CalendarFontSize = 0;               // points: font size of picCalendar and the list
  int32_t ListHeight = 0;                     // pixels: height of the open month/year list
  int32_t ListWidth = 0;                      // pixels: width of the month/year list
  MarkList Marks;                             // marked dates, indices 0..MarkCount (MarkCount is Marks.MarkCount())
  std::array<ListItem, 8> ListItems{};        // entries 0..6 of the month/year list
  ListItem ListFilledFor{};                   // the selected month and year the entries were last built for
  platform::HWND ListWindow = 0;              // window of the open list
  int16_t SnglClckEvent = False16;            // a click on a day raises DateSelected
  int16_t DblClckEvent = False16;             // a double click on a day raises DateSelected
  int16_t ReturnkeyEvent = False16;           // the Return key raises DateSelected
  CalendarExtensions Extensions;
  CalendarLook Look;  // the face's colours where no property chooses them

  // The selected date, and the month the grid shows (the selected date's).
  CalendarDate SelectedDate() const { return {SelectedDateDay, SelectedDateMonth, SelectedDateYear}; }
  MonthOfYear ShownMonth() const { return {SelectedDateMonth, SelectedDateYear}; }
};

}  // namespace qm::calendar
