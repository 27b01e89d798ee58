// The colours the calendar paints its face in where no property chooses them: its own look by default, or one a
// host gives it (a toolkit's theme). The selection's colours, the marks and today's frame are properties of their own.
#pragma once
#include "platform/draw/Color.h"

namespace qm::calendar {

// A default-made look is the calendar's own (FromHost false), in the desktop's system colours; the values below
// are only read in a host's look.
struct CalendarLook {
  bool FromHost = false;                            // a host gave the look (a toolkit's theme)
  platform::OLE_COLOR Face = 0xFFFFFF;              // the cells, the weekday row and the week numbers' margin
  platform::OLE_COLOR Text = 0x000000;              // day numbers, weekday names, the rule, the arrows, the band's edge
  platform::OLE_COLOR HeaderBack = 0x8000000F;      // the header band (button face)
  platform::OLE_COLOR HeaderText = 0x000000;        // the title
  platform::OLE_COLOR HeaderLight = 0xFFFFFF;       // the band's raised top and left edges
  platform::OLE_COLOR HeaderShadow = 0x808080;      // the band's bottom and right shadows
  platform::OLE_COLOR OtherMonthText = 0x8000000F;  // the neighbouring months' days, and days outside the range
  platform::OLE_COLOR DisabledFill = 0xF0F0F0;      // behind the days outside the date range
  platform::OLE_COLOR WeekNumberText = 0x808080;    // the ISO week numbers
  bool operator==(const CalendarLook&) const = default;
};

}  // namespace qm::calendar
