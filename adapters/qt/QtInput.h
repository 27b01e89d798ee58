// Qt's pointer and key events turned into the run time's input at screen pixels.
#pragma once
#include <QKeyEvent>
#include <QMouseEvent>

#include <cstdint>
#include <optional>

#include "platform/core/Types.h"

namespace qm::qt {

// Our key code for a Qt key (arrows 37..40, Return 13, letters as upper-case ASCII, ...), or nothing.
std::optional<int16_t> KeyCodeFor(int key);
// An event's point on the screen.
platform::POINT GlobalPoint(const QMouseEvent* event);
// The top-left on the screen of the widget an event came to, from the event's own global and local points:
// where the widget is at the event's time.
platform::POINT WidgetOrigin(const QMouseEvent* event);
// A move, press, double press (a second press to the run time, which times double clicks itself) or release
// at its global point; false for events the run time does not take.
bool HandleMouse(const QMouseEvent* event);
// A key press (key down and its character) or release for the run time's focus window; false for keys it
// does not know.
bool HandleKey(const QKeyEvent* event);

}  // namespace qm::qt
