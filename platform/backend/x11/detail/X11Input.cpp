// The X server's events turned into the run time's input at screen pixels, and window events into messages.
#include <algorithm>
#include <optional>
#include <string>

#include "platform/backend/x11/detail/X11Impl.h"

// Xlib last: its macros (None, ShiftMask, ...) would otherwise rename the run time's names.
#include <X11/XKBlib.h>
#include <X11/Xutil.h>
#include <X11/keysym.h>

namespace qm::platform {

namespace {

// Our key code for a key symbol (arrows 37..40, Return 13, Escape 27, F4 115, letters and digits as upper-case
// ASCII, ...), or nothing for a key the run time does not know. The keypad's keys without Num Lock are the keys
// they stand for.
std::optional<int16_t> KeyCodeFor(KeySym sym) {
  if (sym >= XK_a && sym <= XK_z) return static_cast<int16_t>('A' + (sym - XK_a));
  if (sym >= XK_A && sym <= XK_Z) return static_cast<int16_t>('A' + (sym - XK_A));
  if (sym >= XK_0 && sym <= XK_9) return static_cast<int16_t>('0' + (sym - XK_0));
  switch (sym) {
    case XK_Left:
    case XK_KP_Left: return VK_LEFT;
    case XK_Up:
    case XK_KP_Up: return VK_UP;
    case XK_Right:
    case XK_KP_Right: return VK_RIGHT;
    case XK_Down:
    case XK_KP_Down: return VK_DOWN;
    case XK_Return:
    case XK_KP_Enter: return VK_RETURN;
    case XK_Escape: return VK_ESCAPE;
    case XK_space:
    case XK_KP_Space: return VK_SPACE;
    case XK_Tab:
    case XK_ISO_Left_Tab:
    case XK_KP_Tab: return VK_TAB;
    case XK_BackSpace: return VK_BACK;
    case XK_Prior:
    case XK_KP_Prior: return VK_PRIOR;
    case XK_Next:
    case XK_KP_Next: return VK_NEXT;
    case XK_Home:
    case XK_KP_Home: return VK_HOME;
    case XK_End:
    case XK_KP_End: return VK_END;
    case XK_F4: return VK_F4;
    case XK_Shift_L:
    case XK_Shift_R: return VK_SHIFT;
    case XK_Control_L:
    case XK_Control_R: return VK_CONTROL;
    case XK_Alt_L:
    case XK_Alt_R:
    case XK_Meta_L:
    case XK_Meta_R: return VK_MENU;
    default: return std::nullopt;
  }
}

// Latin-1 bytes, as XLookupString gives them without an input method, as UTF-8.
std::string Latin1ToUtf8(const char* bytes, int count) {
  std::string utf8;
  for (int i = 0; i < count; ++i) {
    const auto c = static_cast<unsigned char>(bytes[i]);
    if (c < 0x80) {
      utf8 += static_cast<char>(c);
    } else {
      utf8 += static_cast<char>(0xC0 | (c >> 6));
      utf8 += static_cast<char>(0x80 | (c & 0x3F));
    }
  }
  return utf8;
}

std::optional<MouseButton> ButtonFor(unsigned int button) {
  switch (button) {
    case Button1: return MouseButton::Left;
    case Button2: return MouseButton::Middle;
    case Button3: return MouseButton::Right;
    default: return std::nullopt;
  }
}

}  // namespace

HWND X11Driver::FromWindow(Window window) const {
  for (const auto& [hwnd, native] : windows)
    if (native.window == window) return hwnd;
  return 0;
}

XIC X11Driver::InputContextFor(X11Window& native) {
  if (native.inputContext) return native.inputContext;
  if (!inputMethodTried) {
    inputMethodTried = true;
    // Without text input methods the local method still turns every key into its characters in UTF-8, in any
    // keyboard layout, with no compose table read and no input method server asked.
    ScopedEnvironment setUp;
    if (!textInputMethods) setUp.Set("XCOMPOSEFILE", "/dev/null");
    if (XSupportsLocale()) {
      XSetLocaleModifiers(textInputMethods ? "" : "@im=none");
      inputMethod = XOpenIM(display, nullptr, nullptr, nullptr);
    }
  }
  if (!inputMethod) return nullptr;
  native.inputContext = XCreateIC(inputMethod, XNInputStyle, XIMPreeditNothing | XIMStatusNothing, XNClientWindow,
                                  native.window, XNFocusWindow, native.window, nullptr);
  if (native.inputContext) {
    long wanted = 0;
    XGetICValues(native.inputContext, XNFilterEvents, &wanted, nullptr);
    if (wanted) {
      XWindowAttributes attributes;
      XGetWindowAttributes(display, native.window, &attributes);
      XSelectInput(display, native.window, attributes.your_event_mask | wanted);
    }
    XSetICFocus(native.inputContext);
  }
  return native.inputContext;
}

void X11Driver::HandleKey(XKeyEvent& event) {
  if (!keyRepeatSet) {
    // A key held down repeats its presses alone, without a release before each. Asked at the first key, long
    // before its first repeat, so that the start waits for none of the keyboard extension's round trips.
    keyRepeatSet = true;
    XkbSetDetectableAutoRepeat(display, True, nullptr);
  }
  const HWND hwnd = FromWindow(event.window);
  auto it = windows.find(hwnd);
  KeySym sym = 0;
  std::string text;
  char buffer[64];
  XIC context = event.type == KeyPress && it != windows.end() ? InputContextFor(it->second) : nullptr;
  if (context) {
    Status status = 0;
    int count = Xutf8LookupString(context, &event, buffer, sizeof buffer, &sym, &status);
    std::string longer;
    if (status == XBufferOverflow) {
      longer.resize(static_cast<size_t>(count));
      count = Xutf8LookupString(context, &event, longer.data(), count, &sym, &status);
    }
    if (status == XLookupChars || status == XLookupBoth)
      text = longer.empty() ? std::string(buffer, static_cast<size_t>(count))
                            : longer.substr(0, static_cast<size_t>(count));
    if (status != XLookupKeySym && status != XLookupBoth) sym = 0;
  } else {
    const int count = XLookupString(&event, buffer, sizeof buffer, &sym, nullptr);
    if (event.type == KeyPress) text = Latin1ToUtf8(buffer, count);
  }
  const int16_t shift = ShiftStateOf(event.state);
  std::optional<int16_t> code = KeyCodeFor(sym);
  const NativeKey native{static_cast<uint32_t>(sym), static_cast<uint16_t>(event.keycode),
                         static_cast<uint16_t>(event.state), static_cast<uint32_t>(event.time), text};
  if (event.type == KeyRelease) {
    InputKeyUp(code.value_or(0), shift, &native);
    return;
  }
  InputKeyDown(code.value_or(0), shift, &native);
  // These keys have characters of their own; other control characters (Ctrl with a letter) type nothing.
  if (code && (*code == VK_RETURN || *code == VK_ESCAPE || *code == VK_BACK)) {
    InputChar(*code);
    return;
  }
  for (char16_t unit : ToUtf16(text))
    if (unit >= 0x20 && unit != 0x7F) InputChar(static_cast<int16_t>(unit));
}

void X11Driver::HandleButton(const XButtonEvent& event) {
  const POINT at{event.x_root, event.y_root};
  const int16_t shift = ShiftStateOf(event.state);
  if (event.button == Button4 || event.button == Button5) {
    // A notch away from the user is a step forward; the server reports each notch as a press and a release.
    if (event.type == ButtonPress)
      InputMouseWheel(at, static_cast<int16_t>(event.button == Button4 ? WHEEL_DELTA : -WHEEL_DELTA), shift);
    return;
  }
  std::optional<MouseButton> button = ButtonFor(event.button);
  if (!button) return;
  if (event.type == ButtonPress) InputMouseDown(at, *button, shift);
  else InputMouseUp(at, *button, shift);
}

void X11Driver::HandleDestroyed(HWND hwnd) {
  auto it = windows.find(hwnd);
  if (it->second.inputContext) XDestroyIC(it->second.inputContext);
  windows.erase(it);
  natives->NativeDestroyed(hwnd);
}

void X11Driver::HandleConfigure(HWND hwnd, const X11Window& native, const XConfigureEvent& event) {
  // The window manager placed the window elsewhere: the run time follows, so that screen points agree. Its own
  // notices are in root coordinates; the server's are relative to a frame the window may sit in.
  int x = event.x, y = event.y;
  if (!event.send_event) {
    Window child = 0;
    XTranslateCoordinates(display, native.window, root, 0, 0, &x, &y, &child);
  }
  RECT r;
  if (!GetWindowRect(hwnd, &r) || (r.left == x && r.top == y)) return;
  natives->Placed(hwnd, RECT{x, y, x + r.Width(), y + r.Height()});
  MoveWindow(hwnd, x, y, r.Width(), r.Height());
}

void X11Driver::Handle(XEvent& event) {
  // The input method takes what belongs to a sequence it composes.
  if (inputMethod && XFilterEvent(&event, 0)) return;
  switch (event.type) {
    case KeyPress:
    case KeyRelease: HandleKey(event.xkey); return;
    case ButtonPress:
    case ButtonRelease: HandleButton(event.xbutton); return;
    case MotionNotify:
      InputMouseMove(POINT{event.xmotion.x_root, event.xmotion.y_root}, ShiftStateOf(event.xmotion.state));
      return;
    case MappingNotify:
      if (event.xmapping.request != MappingPointer) XRefreshKeyboardMapping(&event.xmapping);
      return;
    default: break;
  }
  const HWND hwnd = FromWindow(event.xany.window);
  auto it = windows.find(hwnd);
  if (it == windows.end()) return;
  X11Window& native = it->second;
  switch (event.type) {
    case Expose:
      // An exposure the server made before it read a put of the whole picture (the first one, after the map)
      // is covered by that put: the event tells the last request of ours the server had read when it made it.
      if (event.xexpose.count == 0 && !(native.picture && event.xexpose.serial < native.picture->wholePut))
        natives->Exposed(hwnd);
      break;
    case MapNotify:
      native.viewable = true;
      if (native.focusOnMap) {
        native.focusOnMap = false;
        XSetInputFocus(display, native.window, RevertToParent, CurrentTime);
      }
      // A grab asked for before the window showed can be had now.
      natives->SyncGrab();
      break;
    case UnmapNotify: native.viewable = false; break;
    case DestroyNotify:
      if (event.xdestroywindow.window == native.window) HandleDestroyed(hwnd);
      break;
    case ConfigureNotify: HandleConfigure(hwnd, native, event.xconfigure); break;
    case FocusOut:
      if (event.xfocus.detail != NotifyInferior && event.xfocus.detail != NotifyPointer) natives->FocusLeft();
      break;
    case ClientMessage:
      // A window kept from input by a modal form does not close, as it would not on any desktop.
      if (event.xclient.message_type == atoms.wmProtocols &&
          static_cast<Atom>(event.xclient.data.l[0]) == atoms.wmDeleteWindow && IsWindowEnabled(hwnd))
        PostMessageA(hwnd, WM_CLOSE, 0, 0);
      break;
    default: break;
  }
}

}  // namespace qm::platform
