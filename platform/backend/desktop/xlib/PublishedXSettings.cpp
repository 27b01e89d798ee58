// Reading the settings manager's property (_XSETTINGS_SETTINGS on the owner of the _XSETTINGS_S<n> selection).
#include <string>

#include "platform/backend/desktop/xlib/XSettings.h"

// Xlib last: its macros (None, ShiftMask, ...) would otherwise rename the run time's names.
#include <X11/Xlib.h>

namespace qm::platform {

namespace {

// The error handler in force while the manager's window is read: records the error instead of ending the program,
// as Xlib's default handler does.
bool trappedError = false;
int TrapError(Display*, XErrorEvent*) {
  trappedError = true;
  return 0;
}

}  // namespace

// The owner may go at any moment, between the question who owns the selection and the reading of its window.
std::string PublishedXSettings(Display* display) {
  const std::string selectionName = "_XSETTINGS_S" + std::to_string(DefaultScreen(display));
  const Window owner = XGetSelectionOwner(display, XInternAtom(display, selectionName.c_str(), False));
  if (owner == 0) return {};
  const Atom property = XInternAtom(display, "_XSETTINGS_SETTINGS", False);
  XSync(display, False);
  trappedError = false;
  auto previous = XSetErrorHandler(TrapError);
  Atom type = 0;
  int format = 0;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  // A desktop's settings are a few kilobytes; the first 256 KiB are read at most.
  const int status = XGetWindowProperty(display, owner, property, 0, 65536, False, property, &type, &format, &count,
                                        &after, &data);
  XSync(display, False);
  XSetErrorHandler(previous);
  std::string bytes;
  if (status == Success && !trappedError && data && format == 8) bytes.assign(reinterpret_cast<char*>(data), count);
  if (data) XFree(data);
  return bytes;
}

}  // namespace qm::platform
