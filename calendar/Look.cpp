// The calendar's look: the colours of its face where no property chooses them, given by a host or its own.
#include "calendar/Calendar.h"

namespace qm::calendar {

void qmCalendar::SetLook(const CalendarLook& look) {
  if (state_.Look == look) return;
  state_.Look = look;
  // The calendar's own look: its header and blank in the desktop's system colours, as it starts.
  state_.HeaderBackColor = look.FromHost ? look.HeaderBack : platform::SystemColor::ButtonFace;
  state_.HeaderForeColor = look.FromHost ? look.HeaderText : platform::ResolveColor(platform::SystemColor::ButtonText);
  if (!picCalendar_) return;
  picCalendar_->Surface().SetBackColor(look.FromHost ? look.Face
                                                     : platform::ResolveColor(platform::SystemColor::Window));
  // Every part of the face changes colour, the blank between them too: none of the last picture's parts is kept.
  picCalendar_->Surface().Cls();
  shown_.Forget();
  Redraw();
}

}  // namespace qm::calendar
