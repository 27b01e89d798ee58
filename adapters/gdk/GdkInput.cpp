// GDK's key values, modifier states and buttons as the run time's, and which keys an embedded form takes.
#include "adapters/gdk/GdkInput.h"

#include "platform/core/Messages.h"

namespace qm::gdk {

namespace {

// GTK 4 renamed the Alt modifier; its bit is the same.
#if GTK_MAJOR_VERSION >= 4
constexpr guint AltMask = GDK_ALT_MASK;
#else
constexpr guint AltMask = GDK_MOD1_MASK;
#endif

// X11 layouts commonly report Shift+Tab as ISO_Left_Tab rather than as Tab with Shift, so that
// value counts as Tab too.
bool IsTab(guint keyval) { return keyval == GDK_KEY_Tab || keyval == GDK_KEY_KP_Tab || keyval == GDK_KEY_ISO_Left_Tab; }

}  // namespace

std::optional<int16_t> KeyCodeFor(guint keyval) {
  // Shift and Caps Lock change the key value but not the key: c and C both become c here, two past
  // a, and give 'A' + 2 = 67.
  const guint lower = gdk_keyval_to_lower(keyval);
  if (lower >= GDK_KEY_a && lower <= GDK_KEY_z) return static_cast<int16_t>('A' + (lower - GDK_KEY_a));
  // Only the main row's digits have a code. A keypad 5 ends as nullopt, yet KeyPressed still types
  // its character.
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

// Bits other than these three, such as Caps Lock or a held mouse button, are dropped.
int16_t ShiftStateFor(guint state) {
  int16_t shift = 0;
  if (state & GDK_SHIFT_MASK) shift |= platform::ShiftMask;
  if (state & GDK_CONTROL_MASK) shift |= platform::CtrlMask;
  if (state & AltMask) shift |= platform::AltMask;
  return shift;
}

std::optional<platform::MouseButton> ButtonFor(guint button) {
  switch (button) {
    case 1: return platform::MouseButton::Left;
    case 2: return platform::MouseButton::Middle;
    case 3: return platform::MouseButton::Right;
    default: return std::nullopt;
  }
}

bool KeyPressed(guint keyval, guint state) {
  std::optional<int16_t> code = KeyCodeFor(keyval);
  const int16_t shift = ShiftStateFor(state);
  // The key down goes out before its character, and also for chords that type nothing.
  if (code) platform::InputKeyDown(*code, shift);
  // The character: Return, Escape and Backspace have their control codes; Ctrl and Alt chords type none.
  if (code && (*code == platform::VK_RETURN || *code == platform::VK_ESCAPE || *code == platform::VK_BACK)) {
    platform::InputChar(*code);
    return true;
  }
  // This is 0 for a key without a character, such as an arrow, so the range test below turns it
  // away.
  const gunichar character = gdk_keyval_to_unicode(keyval);
  // The character must fit one 16-bit unit, so one beyond U+FFFF is not typed. The cast keeps the
  // bits, not the sign: U+FF21 is passed as -223.
  if (character >= 0x20 && character < 0xFFFF && !(shift & (platform::CtrlMask | platform::AltMask))) {
    platform::InputChar(static_cast<int16_t>(static_cast<uint16_t>(character)));
    return true;
  }
  // Ctrl+C ends here: key down 67, no character, and true because the key has a code.
  return code.has_value();
}

// A key that only typed a character, such as a full stop, has no code, so its release sends
// nothing and returns false.
bool KeyReleased(guint keyval, guint state) {
  std::optional<int16_t> code = KeyCodeFor(keyval);
  if (code) platform::InputKeyUp(*code, ShiftStateFor(state));
  return code.has_value();
}

bool FormTakesKey(const platform::EmbeddedForm& form, guint keyval, guint state) {
  if (IsTab(keyval)) {
    // Either sign of Shift+Tab is enough, since the key value and the modifier need not come
    // together.
    const bool backwards = keyval == GDK_KEY_ISO_Left_Tab || (state & GDK_SHIFT_MASK);
    return !(state & GDK_CONTROL_MASK) && form.TabStaysInside(backwards);
  }
  switch (keyval) {
    case GDK_KEY_Return:
    case GDK_KEY_KP_Enter: return form.WantsKey(platform::VK_RETURN);
    case GDK_KEY_Escape: return form.WantsKey(platform::VK_ESCAPE);
    // True only offers the key to the form; KeyPressed can still return false for it.
    default: return true;
  }
}

platform::EmbeddedForm::Entry EntryFor(GtkDirectionType direction) {
  using Entry = platform::EmbeddedForm::Entry;
  return direction == GTK_DIR_TAB_FORWARD    ? Entry::Forward
         : direction == GTK_DIR_TAB_BACKWARD ? Entry::Backward
                                             : Entry::Other;
}

}  // namespace qm::gdk
