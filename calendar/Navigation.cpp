// Quick navigation: PageUp/PageDown a month (with Shift a year), Home/End the month's ends, the wheel a month a
// notch; every step kept inside the date range.
#include <cstdlib>

#include "calendar/Calendar.h"
#include "calendar/MonthMath.h"
#include "platform/core/Messages.h"

namespace qm::calendar {

// True means the key was one of the four handled here, even where the date stayed as it was.
bool qmCalendar::NavigateByKey(int16_t keyCode, int16_t shift) {
  const bool withShift = (shift & platform::ShiftMask) != 0;
  const CalendarState& s = state_;
  switch (keyCode) {
    case platform::VK_PRIOR:
      StepShownMonth(withShift ? int16_t{0} : int16_t{-1}, withShift ? int16_t{-1} : int16_t{0});
      return true;
    case platform::VK_NEXT:
      StepShownMonth(withShift ? int16_t{0} : int16_t{1}, withShift ? int16_t{1} : int16_t{0});
      return true;
    case platform::VK_HOME:
    case platform::VK_END: {
      if (!IsValidDate(s.SelectedDate())) return true;
      const int16_t day = keyCode == platform::VK_HOME ? int16_t{1} : DaysInMonth(s.ShownMonth());
      // With 10 to 20 March allowed, Home in March gives the 10th and End the 20th.
      if (const std::optional<CalendarDate> to = IntoRange({day, s.SelectedDateMonth, s.SelectedDateYear}))
        SelectNavigated(*to);
      return true;
    }
    default: return false;
  }
}

void qmCalendar::NavigateByWheel(int16_t delta) {
  // Partial notches add up across calls: at 120 a notch, three deltas of 40 make one step.
  // Division truncates toward zero, so -150 steps once and leaves -30.
  wheelRest_ += delta;
  const int32_t notches = wheelRest_ / platform::WHEEL_DELTA;
  wheelRest_ -= notches * platform::WHEEL_DELTA;
  for (int32_t i = 0; i < std::abs(notches); ++i) StepShownMonth(notches > 0 ? int16_t{-1} : int16_t{1}, 0);
}

// A step past 1 January 100 or 31 December 9999, or from a selection that is no date, changes nothing.
void qmCalendar::StepShownMonth(int16_t months, int16_t years) {
  const CalendarState& s = state_;
  if (!IsValidDate(s.SelectedDate())) return;
  MonthOfYear to = StepMonth(s.ShownMonth(), months);
  to.Year = static_cast<int16_t>(to.Year + years);
  if (to.Year < MinYear || to.Year > MaxYear) return;
  // The day is clamped to the new month: 31 March stepped forward becomes 30 April, and a further
  // step starts from the 30th.
  if (const std::optional<CalendarDate> date = IntoRange(
          {ClampDay({s.SelectedDateDay, to.Month, to.Year}), to.Month, to.Year}))
    SelectNavigated(*date);
}

// A date outside the range moves to the nearer end only within its own month: with a range from 10
// March, 5 March becomes 10 March but 5 February gives nullopt.
std::optional<CalendarDate> qmCalendar::IntoRange(CalendarDate date) const {
  const CalendarExtensions& e = state_.Extensions;
  if (!e.HasRange || InRange(date)) return date;
  const CalendarDate end = date < e.RangeFirst ? e.RangeFirst : e.RangeLast;
  if (end.Month != date.Month || end.Year != date.Year) return std::nullopt;
  return end;
}

// The date is stored and drawn before the event is raised, and keepAlive holds the control should
// the host's handler drop it.
void qmCalendar::SelectNavigated(CalendarDate date) {
  if (date == state_.SelectedDate()) return;
  auto keepAlive = shared_from_this();
  state_.SelectedDateDay = date.Day;
  state_.SelectedDateMonth = date.Month;
  state_.SelectedDateYear = date.Year;
  Redraw();
  if (HasSite()) RaiseOnSelection(CalendarEvent::DateChanged);
}

}  // namespace qm::calendar
