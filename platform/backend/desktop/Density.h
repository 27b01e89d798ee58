// The screen's density as the desktop sets it: the user's option, Xft.dpi, a scale factor, the display's own.
#pragma once
#include <cstdint>

namespace qm::platform {

// The value of Xft.dpi in the text of an X resource database, 0 without one (or outside 24..960).
int32_t XftDpiOf(const char* resources);

// The most the display's own reported density counts for: twice the usual.
inline constexpr int32_t MostDisplayDpi = 192;

// Dots per inch for the run time: `option` when above 0, else the desktop's font density `resource` when above
// 0, else GDK_SCALE or QT_SCALE_FACTOR from the environment, else the display's reported density snapped to the
// nearest of the usual steps (96 at 100 %, 24 more per 25 %; never below 96, never above MostDisplayDpi), else 96.
int32_t ChooseDpi(int32_t option, int32_t resource, float reported);

}  // namespace qm::platform
