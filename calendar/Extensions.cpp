// The calendar's extensions beyond its published properties: quick navigation, today's frame, week numbers, the
// date range and the mirrored grid. None is stored with a form; each is off in a new calendar.
#include "calendar/Calendar.h"
#include "calendar/MonthMath.h"
#include "platform/core/Error.h"

namespace qm::calendar {

void qmCalendar::SetQuickNavigation(bool on) {
  state_.Extensions.QuickNavigation = on;
  wheelRest_ = 0;
}

void qmCalendar::SetShowToday(bool on, platform::OLE_COLOR color) {
  state_.Extensions.ShowToday = on;
  state_.Extensions.TodayColor = color;
  RepaintIfPlaced();
}

void qmCalendar::SetWeekNumbers(bool on) {
  state_.Extensions.WeekNumbers = on;
  RepaintCleared();
}

void qmCalendar::SetMirrored(bool on) {
  state_.Extensions.Mirrored = on;
  RepaintCleared();
}

// The week-number margin is no part the last picture knew of, and no repaint covers a margin that stops showing
// numbers: the picture starts from the surface's back colour, as after a resize.
void qmCalendar::RepaintCleared() {
  if (!picCalendar_) return;
  picCalendar_->Surface().Cls();
  shown_.Forget();
  Redraw();
}

bool qmCalendar::InRange(CalendarDate date) const {
  const CalendarExtensions& e = state_.Extensions;
  return !e.HasRange || (e.RangeFirst <= date && date <= e.RangeLast);
}

void qmCalendar::SetDateRange(CalendarDate first, CalendarDate last) {
  if (!IsValidDate(first) || !IsValidDate(last) || last < first)
    throw Error(ErrorNumber::InvalidPropertyValue, "Invalid property value: a date range needs two dates in order");
  state_.Extensions.HasRange = true;
  state_.Extensions.RangeFirst = first;
  state_.Extensions.RangeLast = last;
  const CalendarDate selected = state_.SelectedDate();
  if (InRange(selected)) {
    RepaintIfPlaced();
    return;
  }
  const CalendarDate nearer = selected < first ? first : last;
  if (picCalendar_) {
    SelectNavigated(nearer);
  } else {
    state_.SelectedDateDay = nearer.Day;
    state_.SelectedDateMonth = nearer.Month;
    state_.SelectedDateYear = nearer.Year;
  }
}

void qmCalendar::ClearDateRange() {
  state_.Extensions.HasRange = false;
  RepaintIfPlaced();
}

}  // namespace qm::calendar
