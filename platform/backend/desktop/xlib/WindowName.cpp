// The window's title for the window system: _NET_WM_NAME in UTF-8, and WM_NAME in an encoding its type names.
#include <optional>
#include <string>

#include "platform/backend/desktop/xlib/XWindowHints.h"
#include "platform/draw/TextRenderer.h"

// Xlib last: its macros (None, ShiftMask, ...) would otherwise rename the run time's names.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace qm::platform {

namespace {

// The title in ISO 8859-1, which a WM_NAME of type STRING holds, or nothing when a character lies beyond it.
std::optional<std::string> Latin1(const std::string& utf8) {
  std::string latin1;
  for (char16_t unit : ToUtf16(utf8)) {
    if (unit > 0xFF) return std::nullopt;
    latin1 += static_cast<char>(unit);
  }
  return latin1;
}

void SetProperty(Display* display, Window window, Atom property, Atom type, const std::string& bytes) {
  XChangeProperty(display, window, property, type, 8, PropModeReplace,
                  reinterpret_cast<const unsigned char*>(bytes.data()), static_cast<int>(bytes.size()));
}

}  // namespace

void SetWindowName(Display* display, Window xwindow, const std::string& text) {
  // The names' readers take UTF-8 as it is: each byte of another encoding becomes U+FFFD here.
  const std::string utf8 = ToUtf8(ToUtf16(text));
  const Atom utf8String = XInternAtom(display, "UTF8_STRING", False);
  SetProperty(display, xwindow, XInternAtom(display, "_NET_WM_NAME", False), utf8String, utf8);
  // WM_NAME typed STRING holds Latin-1: UTF-8 bytes there show as "wÃ¤hlen" for "wählen". A title Latin-1 holds is
  // written as STRING; another as compound text where Xlib can convert all of it, else as UTF8_STRING, which current
  // window managers read.
  if (std::optional<std::string> latin1 = Latin1(utf8)) {
    SetProperty(display, xwindow, XA_WM_NAME, XA_STRING, *latin1);
  } else {
    XTextProperty text{};
    char* list[] = {const_cast<char*>(utf8.c_str())};
    if (Xutf8TextListToTextProperty(display, list, 1, XCompoundTextStyle, &text) == Success && text.value) {
      XSetWMName(display, xwindow, &text);
    } else {
      SetProperty(display, xwindow, XA_WM_NAME, utf8String, utf8);
    }
    if (text.value) XFree(text.value);
  }
  XFlush(display);
}

}  // namespace qm::platform
