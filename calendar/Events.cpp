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

void qmCalendar::RaiseOnCopies(CalendarEvent event, int16_t day, int16_t month, int16_t year) {
  auto keepAlive = shared_from_this();
  std::vector<Variant> args{Variant::RefI2(day), Variant::RefI2(month), Variant::RefI2(year)};
  Site().FireEvent(static_cast<int32_t>(event), args);
}

void qmCalendar::RaiseKeyPress(int16_t& keyAscii) {
  auto keepAlive = shared_from_this();
  std::vector<Variant> args{Variant::RefI2(keyAscii)};
  Site().FireEvent(static_cast<int32_t>(CalendarEvent::KeyPress), args);
}

}  // namespace qm::calendar
