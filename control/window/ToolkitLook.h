// A toolkit's look as an adapter reads it from its theme, and how a window that takes it gives it to its calendars.
#pragma once
#include <cstdint>
#include <functional>
#include <string>

#include "calendar/Look.h"
#include "platform/core/RuntimeExport.h"

namespace qm {
class Window;
}  // namespace qm

namespace qm::window {

// The few colours (0x00BBGGRR) and the font of a toolkit's theme that the calendars take.
struct ToolkitLook {
  uint32_t window = 0xFFFFFF;         // the window's background
  uint32_t text = 0x000000;           // the window's text
  uint32_t selection = 0xFF0000;      // a selected item's background
  uint32_t selectionText = 0xFFFFFF;  // a selected item's text
  uint32_t disabledText = 0x808080;   // text of what cannot be used
  std::string fontFace;               // the font's face name; empty leaves the calendar's own
  bool bold = false;
  bool italic = false;
  bool operator==(const ToolkitLook&) const = default;
};

// The adapter that shows `window` reads its toolkit's look with `read`, where the widget showing it lies; an
// empty function (the widget went) leaves the calendars their own look. While the window takes the toolkit's
// look (Look::Toolkit) the look is read and given to the calendars at once.
QM_RUNTIME void SetToolkitLookReader(Window& window, std::function<ToolkitLook()> read);
// The toolkit's theme, palette or font changed where the window shows: read again while the window takes it.
QM_RUNTIME void ToolkitThemeChanged(Window& window);

// The calendar's face in a toolkit's look: its days on the window's background in its text colour, the header
// band a shade towards the text, the neighbouring months' days and the week numbers in the disabled colour.
calendar::CalendarLook CalendarLookOf(const ToolkitLook& look);

}  // namespace qm::window
