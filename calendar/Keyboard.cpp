// The calendar's keyboard input: Return confirms the selection, the arrow keys move it by days, F4 opens the month
// list, characters go to the host as KeyPress.
#include "calendar/Calendar.h"
#include "calendar/MonthMath.h"
#include "platform/core/Messages.h"

namespace qm::calendar {

namespace {
constexpr int32_t DaysPerWeek = 7;
}  // namespace

// The shift state is not looked at but by quick navigation (Shift with PageUp/PageDown steps a year). The key code
// is left as it came.
void qmCalendar::OnKeyDown(int16_t& keyCode, int16_t shift) {
  auto keepAlive = shared_from_this();
  if (state_.Extensions.QuickNavigation && NavigateByKey(keyCode, shift)) return;
  if (keyCode == platform::VK_RETURN && state_.ReturnkeyEvent != False16) {
    RaiseOnSelection(CalendarEvent::DateSelected);
    return;
  }
  switch (keyCode) {
    case platform::VK_F4:
      OpenMonthYearListByKey();
      Redraw();
      return;
    // Left and Right move the way they point, which on a mirrored calendar is back and on in time.
    case platform::VK_RIGHT: MoveByDays(state_.Extensions.Mirrored ? -1 : 1); return;
    case platform::VK_LEFT: MoveByDays(state_.Extensions.Mirrored ? 1 : -1); return;
    case platform::VK_UP: MoveByDays(-DaysPerWeek); return;
    case platform::VK_DOWN: MoveByDays(DaysPerWeek); return;
    default: return;
  }
}

// Days in the calendar, across months and years; a step out of the date range is refused. A selection that is no valid
// date, or a step past 1 January 100 or 31 December 9999, fails the key (AddDays' error 5) with the selection as it
// was, nothing painted or raised. What the host's handler writes into the arguments is the selection from then on,
// shown at the next repaint.
void qmCalendar::MoveByDays(int32_t n) {
  CalendarDate date = state_.SelectedDate();
  AddDays(date, n);
  if (!InRange(date)) return;
  state_.SelectedDateDay = date.Day;
  state_.SelectedDateMonth = date.Month;
  state_.SelectedDateYear = date.Year;
  Redraw();
  RaiseOnSelection(CalendarEvent::DateChanged);
}

// What the host's handler leaves in KeyAscii is what the notification hands back to picCalendar.
void qmCalendar::OnKeyPress(int16_t& keyAscii) {
  auto keepAlive = shared_from_this();
  RaiseKeyPress(keyAscii);
}

}  // namespace qm::calendar
