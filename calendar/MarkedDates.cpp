// The calendar's public methods for marked dates: each changes the mark list and repaints.
#include "calendar/Calendar.h"

namespace qm::calendar {

void qmCalendar::MarkDate(int16_t mDay, int16_t mMonth, int16_t mYear, platform::OLE_COLOR mForeColor,
                          platform::OLE_COLOR mBackColor) {
  // Removing the earlier mark repaints on its own; at the overflow the removal and that repaint stand.
  UnMarkDate(mDay, mMonth, mYear);
  state_.Marks.MarkDate(mDay, mMonth, mYear, mForeColor, mBackColor);
  Redraw();
}

void qmCalendar::UnMarkDate(int16_t mDay, int16_t mMonth, int16_t mYear) {
  state_.Marks.UnMarkDate(mDay, mMonth, mYear);
  Redraw();
}

void qmCalendar::UnMarkAll() {
  state_.Marks.UnMarkAll();
  Redraw();
}

}  // namespace qm::calendar
