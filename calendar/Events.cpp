// Raising the calendar's events through the container, on the stored selection or on copies of a date.
#include <vector>

#include "calendar/Calendar.h"
#include "platform/automation/Variant.h"

namespace qm::calendar {

using platform::Variant;

void qmCalendar::RaiseOnSelection(CalendarEvent event) {
  // The handler may drop the control from its form; the fields it writes through must outlive the call.
  auto keepAlive = shared_from_this();
  std::vector<Variant> args{Variant::RefI2(state_.SelectedDateDay), Variant::RefI2(state_.SelectedDateMonth),
                            Variant::RefI2(state_.SelectedDateYear)};
  Site().FireEvent(static_cast<int32_t>(event), args);
}

void qmCalendar::RaiseOnCopies(CalendarEvent event, CalendarDate date) {
  auto keepAlive = shared_from_this();
  std::vector<Variant> args{Variant::RefI2(date.Day), Variant::RefI2(date.Month), Variant::RefI2(date.Year)};
  Site().FireEvent(static_cast<int32_t>(event), args);
}

void qmCalendar::RaiseKeyPress(int16_t& keyAscii) {
  auto keepAlive = shared_from_this();
  std::vector<Variant> args{Variant::RefI2(keyAscii)};
  Site().FireEvent(static_cast<int32_t>(CalendarEvent::KeyPress), args);
}

}  // namespace qm::calendar
