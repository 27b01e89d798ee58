// GTK 3's pointer and key events turned into the run time's input at screen pixels.
#include "adapters/gtk3/GtkInput.h"

#include <cmath>

#include "adapters/gdk/GdkInput.h"
#include "platform/core/Input.h"
#include "platform/core/Messages.h"

namespace qm::gtk3 {

namespace {

// The root-window point of an event: the run time's screen is the display's, so every window of ours, the
// embedding widget and the pop-ups alike, takes its events at the same points.
platform::POINT ScreenPoint(gdouble xRoot, gdouble yRoot) {
  return platform::POINT{static_cast<int32_t>(std::floor(xRoot)), static_cast<int32_t>(std::floor(yRoot))};
}

}  // namespace

bool HandlePointer(const GdkEvent* event) {
  switch (event->type) {
    case GDK_MOTION_NOTIFY:
      platform::InputMouseMove(ScreenPoint(event->motion.x_root, event->motion.y_root),
                               gdk::ShiftStateFor(event->motion.state));
      return true;
    case GDK_BUTTON_PRESS:
    case GDK_BUTTON_RELEASE: {
      // GTK's own double-click events (2BUTTON_PRESS) are left out: the run time times the presses itself.
      std::optional<platform::MouseButton> button = gdk::ButtonFor(event->button.button);
      if (!button) return false;
      const int16_t shift = gdk::ShiftStateFor(event->button.state);
      const platform::POINT at = ScreenPoint(event->button.x_root, event->button.y_root);
      if (event->type == GDK_BUTTON_PRESS) platform::InputMouseDown(at, *button, shift);
      else platform::InputMouseUp(at, *button, shift);
      return true;
    }
    default: return false;
  }
}

bool HandleKey(const GdkEventKey* event) {
  return event->type == GDK_KEY_RELEASE ? gdk::KeyReleased(event->keyval, event->state)
                                        : gdk::KeyPressed(event->keyval, event->state);
}

}  // namespace qm::gtk3
