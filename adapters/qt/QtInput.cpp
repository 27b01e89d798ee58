// Qt's pointer and key events turned into the run time's input at screen pixels.
#include "adapters/qt/QtInput.h"

#include <cmath>

#include "platform/core/Input.h"
#include "platform/core/Messages.h"

namespace qm::qt {

namespace {

// Turns Qt mouse and key events into the run time's input calls, keeping no state between events.
// HandleMouse and HandleKey take the event, map its button or key and its modifiers with the small
// lookups here, pass the result on and return whether the event was taken. A button or key with no
// counterpart maps to nothing; a key can still type its text.
std::optional<platform::MouseButton> ButtonFor(Qt::MouseButton button) {
  switch (button) {
    case Qt::LeftButton: return platform::MouseButton::Left;
    case Qt::MiddleButton: return platform::MouseButton::Middle;
    case Qt::RightButton: return platform::MouseButton::Right;
    default: return std::nullopt;
  }
}

int16_t ShiftStateFor(Qt::KeyboardModifiers modifiers) {
  int16_t shift = 0;
  if (modifiers & Qt::ShiftModifier) shift |= platform::ShiftMask;
  if (modifiers & Qt::ControlModifier) shift |= platform::CtrlMask;
  if (modifiers & Qt::AltModifier) shift |= platform::AltMask;
  return shift;
}

}  // namespace

std::optional<int16_t> KeyCodeFor(int key) {
  // Qt numbers its letter and digit keys in ASCII order, so an offset is enough: Key_C is 2 past
  // Key_A and gives 'A' + 2 = 67. Shift does not change this code.
  if (key >= Qt::Key_A && key <= Qt::Key_Z) return static_cast<int16_t>('A' + (key - Qt::Key_A));
  if (key >= Qt::Key_0 && key <= Qt::Key_9) return static_cast<int16_t>('0' + (key - Qt::Key_0));
  switch (key) {
    case Qt::Key_Left: return platform::VK_LEFT;
    case Qt::Key_Up: return platform::VK_UP;
    case Qt::Key_Right: return platform::VK_RIGHT;
    case Qt::Key_Down: return platform::VK_DOWN;
    case Qt::Key_Return:
    case Qt::Key_Enter: return platform::VK_RETURN;
    case Qt::Key_Escape: return platform::VK_ESCAPE;
    case Qt::Key_Space: return platform::VK_SPACE;
    case Qt::Key_Tab:
    // Qt reports Shift+Tab as Backtab. Both become VK_TAB, so only the shift state tells backwards
    // from forwards.
    case Qt::Key_Backtab: return platform::VK_TAB;
    case Qt::Key_Backspace: return platform::VK_BACK;
    case Qt::Key_PageUp: return platform::VK_PRIOR;
    case Qt::Key_PageDown: return platform::VK_NEXT;
    case Qt::Key_Home: return platform::VK_HOME;
    case Qt::Key_End: return platform::VK_END;
    case Qt::Key_F4: return platform::VK_F4;
    case Qt::Key_Shift: return platform::VK_SHIFT;
    case Qt::Key_Control: return platform::VK_CONTROL;
    case Qt::Key_Alt: return platform::VK_MENU;
    default: return std::nullopt;
  }
}

platform::POINT GlobalPoint(const QMouseEvent* event) {
#if QT_VERSION_MAJOR >= 6
  const QPoint global = event->globalPosition().toPoint();
#else
  const QPoint global = event->globalPos();
#endif
  return platform::POINT{global.x(), global.y()};
}

platform::POINT WidgetOrigin(const QMouseEvent* event) {
#if QT_VERSION_MAJOR >= 6
  const QPointF origin = event->globalPosition() - event->position();
#else
  const QPointF origin = event->screenPos() - event->localPos();
#endif
  // Rounded after the subtraction, so fractions in the two points cancel first: 150.5 less 50.25
  // is 100.25, which gives 100. Unlike a cast, lround also rounds to the nearest pixel left of or
  // above zero.
  return platform::POINT{static_cast<int32_t>(std::lround(origin.x())), static_cast<int32_t>(std::lround(origin.y()))};
}

bool HandleMouse(const QMouseEvent* event) {
  const platform::POINT at = GlobalPoint(event);
  const int16_t shift = ShiftStateFor(event->modifiers());
  // Moves go first because Qt gives them NoButton, which ButtonFor would turn away.
  if (event->type() == QEvent::MouseMove) {
    platform::InputMouseMove(at, shift);
    return true;
  }
  std::optional<platform::MouseButton> button = ButtonFor(event->button());
  if (!button) return false;
  switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick: platform::InputMouseDown(at, *button, shift); return true;
    case QEvent::MouseButtonRelease: platform::InputMouseUp(at, *button, shift); return true;
    default: return false;
  }
}

bool HandleKey(const QKeyEvent* event) {
  std::optional<int16_t> code = KeyCodeFor(event->key());
  const int16_t shift = ShiftStateFor(event->modifiers());
  if (event->type() == QEvent::KeyRelease) {
    // A held key can send repeated releases; these are dropped but still count as taken, so the
    // run time sees one key up at the real release.
    if (code && !event->isAutoRepeat()) platform::InputKeyUp(*code, shift);
    return code.has_value();
  }
  if (code) platform::InputKeyDown(*code, shift);
  // The character: Return, Escape and Backspace have their control codes; Ctrl and Alt chords type none.
  if (code && (*code == platform::VK_RETURN || *code == platform::VK_ESCAPE || *code == platform::VK_BACK)) {
    // The key code doubles as the character here. This comes before the chord test, so Ctrl+Return
    // still sends its character.
    platform::InputChar(*code);
    return true;
  }
  if (shift & (platform::CtrlMask | platform::AltMask)) return code.has_value();
  bool typed = false;
  for (QChar unit : event->text()) {
    // Control characters are skipped: Tab, whose text is 0x09, sends its key down but no
    // character.
    if (unit.unicode() < 0x20) continue;
    platform::InputChar(static_cast<int16_t>(unit.unicode()));
    typed = true;
  }
  // A comma has no key code here but does have text, so typing alone is enough to take the event.
  return typed || code.has_value();
}

}  // namespace qm::qt
