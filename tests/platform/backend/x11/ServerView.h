// What the X server itself holds for a window, asked on a connection of the test's own: whether it is mapped,
// override-redirect, its name and type, and its pixels against the run time's picture of the window.
#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Window.h"
#include "platform/draw/CairoPtr.h"
#include "platform/draw/Compositor.h"

// Xlib last: its macros (None, ShiftMask, ...) would otherwise rename the run time's names.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace qm::test {

struct DisplayCloser {
  void operator()(Display* d) const { XCloseDisplay(d); }
};
using DisplayPtr = std::unique_ptr<Display, DisplayCloser>;

// A connection to the display DISPLAY names.
inline DisplayPtr OpenTestDisplay() { return DisplayPtr(XOpenDisplay(nullptr)); }

// Whether `window` is a child of the root, that is a top-level window the server still has.
inline bool ServerHasWindow(Display* d, Window window) {
  Window root = 0, parent = 0, *children = nullptr;
  unsigned int count = 0;
  if (!XQueryTree(d, DefaultRootWindow(d), &root, &parent, &children, &count)) return false;
  bool found = false;
  for (unsigned int i = 0; i < count; ++i) found = found || children[i] == window;
  if (children) XFree(children);
  return found;
}

inline XWindowAttributes AttributesOf(Display* d, Window window) {
  XWindowAttributes attributes{};
  XGetWindowAttributes(d, window, &attributes);
  return attributes;
}

// The bytes of a window's property of this type, empty without one.
inline std::string PropertyOf(Display* d, Window window, const char* property, Atom type) {
  Atom actualType = 0;
  int format = 0;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  std::string bytes;
  if (XGetWindowProperty(d, window, XInternAtom(d, property, False), 0, 1024, False, type, &actualType, &format, &count,
                         &after, &data) == Success &&
      data) {
    // Xlib hands 32-bit items as longs.
    const size_t itemSize = format == 32 ? sizeof(long) : static_cast<size_t>(format / 8);
    bytes.assign(reinterpret_cast<const char*>(data), count * itemSize);
    XFree(data);
  }
  return bytes;
}

// The window's UTF-8 name (_NET_WM_NAME) as a window manager reads it.
inline std::string NetWmNameOf(Display* d, Window window) {
  return PropertyOf(d, window, "_NET_WM_NAME", XInternAtom(d, "UTF8_STRING", False));
}

// The name of the window's first _NET_WM_WINDOW_TYPE atom, empty without one.
inline std::string WindowTypeOf(Display* d, Window window) {
  const std::string atoms = PropertyOf(d, window, "_NET_WM_WINDOW_TYPE", XA_ATOM);
  if (atoms.size() < sizeof(long)) return {};
  long first = 0;
  std::memcpy(&first, atoms.data(), sizeof first);
  char* atomName = XGetAtomName(d, static_cast<Atom>(first));
  std::string name = atomName ? atomName : "";
  if (atomName) XFree(atomName);
  return name;
}

// Every pixel the server shows in the window is the pixel of the run time's own picture of it.
inline void ExpectServerShowsPicture(Display* d, Window window, platform::HWND hwnd) {
  const platform::CairoSurfacePtr shot(platform::SnapshotWindow(hwnd));
  cairo_surface_flush(shot.get());
  const int w = cairo_image_surface_get_width(shot.get()), h = cairo_image_surface_get_height(shot.get());
  XImage* image = XGetImage(d, window, 0, 0, static_cast<unsigned>(w), static_cast<unsigned>(h), AllPlanes, ZPixmap);
  ASSERT_NE(image, nullptr) << "the server gives no picture of the window";
  int mismatches = 0;
  for (int y = 0; y < h; ++y) {
    auto* row = reinterpret_cast<const uint32_t*>(cairo_image_surface_get_data(shot.get()) +
                                                  y * cairo_image_surface_get_stride(shot.get()));
    for (int x = 0; x < w; ++x) {
      const uint32_t shown = static_cast<uint32_t>(XGetPixel(image, x, y)) & 0xFFFFFFu;
      if (shown != (row[x] & 0xFFFFFFu) && mismatches++ < 3)
        ADD_FAILURE() << "pixel " << x << ", " << y << ": shown " << std::hex << shown << ", pictured " << row[x];
    }
  }
  XDestroyImage(image);
  EXPECT_EQ(mismatches, 0);
}

}  // namespace qm::test
