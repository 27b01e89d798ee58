// GTK's pointer and key events turned into the run time's input at screen pixels.
#include "adapters/gtk3/GtkInput.h"

#include <cmath>

#include "platform/core/Input.h"
#include "platform/core/Messages.h"

namespace qm::gtk3 {

namespace {

std::optional<platform::MouseButton> ButtonFor(guint button) {
  switch (button) {
    case 1: return platform::MouseButton::Left;
    case 2: return platform::MouseButton::Middle;
    case 3: return platform::MouseButton::Right;
    default: return std::nullopt;
  }
}

int16_t ShiftStateFor(guint state) {
  int16_t shift = 0;
  if (state & GDK_SHIFT_MASK) shift |= platform::ShiftMask;
  if (state & GDK_CONTROL_MASK) shift |= platform::CtrlMask;
  if (state & GDK_MOD1_MASK) shift |= platform::AltMask;
  return shift;
}

// The root-window point of an event: the run time's screen is the display's, so every window of ours, the
// embedding widget and the pop-ups alike, takes its events at the same points.
platform::POINT ScreenPoint(gdouble xRoot, gdouble yRoot) {
  return platform::POINT{static_cast<int32_t>(std::floor(xRoot)), static_cast<int32_t>(std::floor(yRoot))};
}

}  // namespace

std::optional<int16_t> KeyCodeFor(guint keyval) {
  const guint lower = gdk_keyval_to_lower(keyval);
  if (lower >= GDK_KEY_a && lower <= GDK_KEY_z) return static_cast<int16_t>('A' + (lower - GDK_KEY_a));
  if (keyval >= GDK_KEY_0 && keyval <= GDK_KEY_9) return static_cast<int16_t>('0' + (keyval - GDK_KEY_0));
  switch (keyval) {
    case GDK_KEY_Left:
    case GDK_KEY_KP_Left: return platform::VK_LEFT;
    case GDK_KEY_Up:
    case GDK_KEY_KP_Up: return platform::VK_UP;
    case GDK_KEY_Right:
    case GDK_KEY_KP_Right: return platform::VK_RIGHT;
    case GDK_KEY_Down:
    case GDK_KEY_KP_Down: return platform::VK_DOWN;
    case GDK_KEY_Return:
    case GDK_KEY_KP_Enter: return platform::VK_RETURN;
    case GDK_KEY_Escape: return platform::VK_ESCAPE;
    case GDK_KEY_space: return platform::VK_SPACE;
    case GDK_KEY_Tab:
    case GDK_KEY_ISO_Left_Tab: return platform::VK_TAB;
    case GDK_KEY_BackSpace: return platform::VK_BACK;
    case GDK_KEY_Page_Up: return platform::VK_PRIOR;
    case GDK_KEY_Page_Down: return platform::VK_NEXT;
    case GDK_KEY_Home: return platform::VK_HOME;
    case GDK_KEY_End: return platform::VK_END;
    case GDK_KEY_F4: return platform::VK_F4;
    case GDK_KEY_Shift_L:
    case GDK_KEY_Shift_R: return platform::VK_SHIFT;
    case GDK_KEY_Control_L:
    case GDK_KEY_Control_R: return platform::VK_CONTROL;
    case GDK_KEY_Alt_L:
    case GDK_KEY_Alt_R: return platform::VK_MENU;
    default: return std::nullopt;
  }
}

bool HandlePointer(const GdkEvent* event) {
  switch (event->type) {
    case GDK_MOTION_NOTIFY:
      platform::InputMouseMove(ScreenPoint(event->motion.x_root, event->motion.y_root),
                               ShiftStateFor(event->motion.state));
      return true;
    case GDK_BUTTON_PRESS:
    case GDK_BUTTON_RELEASE: {
      // GTK's own double-click events (2BUTTON_PRESS) are left out: the run time times the presses itself.
      std::optional<platform::MouseButton> button = ButtonFor(event->button.button);
      if (!button) return false;
      const int16_t shift = ShiftStateFor(event->button.state);
      const platform::POINT at = ScreenPoint(event->button.x_root, event->button.y_root);
      if (event->type == GDK_BUTTON_PRESS) platform::InputMouseDown(at, *button, shift);
      else platform::InputMouseUp(at, *button, shift);
      return true;
    }
    default: return false;
  }
}

bool HandleKey(const GdkEventKey* event) {
  std::optional<int16_t> code = KeyCodeFor(event->keyval);
  const int16_t shift = ShiftStateFor(event->state);
  if (event->type == GDK_KEY_RELEASE) {
    if (code) platform::InputKeyUp(*code, shift);
    return code.has_value();
  }
  if (code) platform::InputKeyDown(*code, shift);
  // The character: Return, Escape and Backspace have their control codes; Ctrl and Alt chords type none.
  if (code && (*code == platform::VK_RETURN || *code == platform::VK_ESCAPE || *code == platform::VK_BACK)) {
    platform::InputChar(*code);
    return true;
  }
  const gunichar character = gdk_keyval_to_unicode(event->keyval);
  if (character >= 0x20 && character < 0xFFFF && !(shift & (platform::CtrlMask | platform::AltMask))) {
    platform::InputChar(static_cast<int16_t>(static_cast<uint16_t>(character)));
    return true;
  }
  return code.has_value();
}

}  // namespace qm::gtk3
