// The calendar's public methods for marked dates: each changes the mark list and repaints; the bulk ones
// repaint once, and only when the shown month is concerned.
#include "calendar/Calendar.h"

namespace qm::calendar {

void qmCalendar::MarkDate(int16_t mDay, int16_t mMonth, int16_t mYear, platform::OLE_COLOR mForeColor,
                          platform::OLE_COLOR mBackColor) {
  // Removing the earlier mark repaints on its own; at the overflow the removal and that repaint stand.
  UnMarkDate(mDay, mMonth, mYear);
  state_.Marks.MarkDate({mDay, mMonth, mYear}, {mForeColor, mBackColor});
  Redraw();
}

void qmCalendar::UnMarkDate(int16_t mDay, int16_t mMonth, int16_t mYear) {
  state_.Marks.UnMarkDate({mDay, mMonth, mYear});
  Redraw();
}

void qmCalendar::UnMarkAll() {
  state_.Marks.UnMarkAll();
  Redraw();
}

bool qmCalendar::InShownMonth(const MarkDay& date) const {
  return date.Day != 0 && date.Month == state_.SelectedDateMonth && date.Year == state_.SelectedDateYear;
}

void qmCalendar::MarkDates(std::span<const MarkDay> dates, platform::OLE_COLOR foreColor,
                           platform::OLE_COLOR backColor) {
  bool shown = false;
  state_.Marks.Reserve(dates.size());
  try {
    for (const MarkDay& date : dates) {
      shown = shown || InShownMonth(date);
      state_.Marks.MarkDate(date, {foreColor, backColor});
    }
  } catch (...) {
    // At the overflow (or without memory) the marks made before it show all the same.
    if (shown) RepaintIfPlaced();
    throw;
  }
  if (shown) RepaintIfPlaced();
}

void qmCalendar::UnMarkDates(std::span<const MarkDay> dates) {
  bool shown = false;
  for (const MarkDay& date : dates) {
    shown = shown || InShownMonth(date);
    state_.Marks.UnMarkDate(date);
  }
  if (shown) RepaintIfPlaced();
}

}  // namespace qm::calendar
