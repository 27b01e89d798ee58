// The calendar's keyboard input: Return confirms the selection, the arrow keys move it by days, characters go to
// the host as KeyPress.
#include "calendar/Calendar.h"
#include "calendar/MonthMath.h"

namespace qm::calendar {

namespace {
constexpr int16_t VkReturn = 13;
constexpr int16_t VkLeft = 37;
constexpr int16_t VkUp = 38;
constexpr int16_t VkRight = 39;
constexpr int16_t VkDown = 40;
constexpr int32_t DaysPerWeek = 7;
}  // namespace

// The shift state is not looked at: a modifier held with a key changes nothing. The key code is left as it came.
void qmCalendar::OnKeyDown(int16_t& keyCode, int16_t shift) {
  (void)shift;
  auto keepAlive = shared_from_this();
  if (keyCode == VkReturn && state_.ReturnkeyEvent != False16) {
    RaiseOnSelection(CalendarEvent::DateSelected);
    return;
  }
  switch (keyCode) {
    case VkRight:
      MoveByDays(1);
      return;
    case VkLeft:
      MoveByDays(-1);
      return;
    case VkUp:
      MoveByDays(-DaysPerWeek);
      return;
    case VkDown:
      MoveByDays(DaysPerWeek);
      return;
    default:
      return;
  }
}

// Days in the calendar, across months and years. A selection that is no valid date, or a step past 1 January 100
// or 31 December 9999, fails the key (AddDays' error 5) with the selection as it was, nothing painted or raised.
// What the host's handler writes into the arguments is the selection from then on, shown at the next repaint.
void qmCalendar::MoveByDays(int32_t n) {
  int16_t day = state_.SelectedDateDay;
  int16_t month = state_.SelectedDateMonth;
  int16_t year = state_.SelectedDateYear;
  AddDays(day, month, year, n);
  state_.SelectedDateDay = day;
  state_.SelectedDateMonth = month;
  state_.SelectedDateYear = year;
  Redraw();
  RaiseOnSelection(CalendarEvent::DateChanged);
}

// What the host's handler leaves in KeyAscii is what the notification hands back to picCalendar.
void qmCalendar::OnKeyPress(int16_t& keyAscii) {
  auto keepAlive = shared_from_this();
  RaiseKeyPress(keyAscii);
}

}  // namespace qm::calendar
