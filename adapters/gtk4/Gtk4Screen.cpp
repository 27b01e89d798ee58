// Where GTK 4's widgets lie on the screen and what the screen is: GTK 4 tells no screen positions, so on its
// X11 backend the X server is asked, at the time of each event.
#include <gtk/gtk.h>

#include <cmath>
#include <stdexcept>

#include "adapters/gtk4/Gtk4HostImpl.h"
#include "platform/backend/desktop/WindowRules.h"

// Xlib's macros (None, Status, ...) would clash with the run time's names: its headers come after ours.
#include <X11/Xlib.h>
#include <gdk/x11/gdkx.h>

namespace qm::gtk4 {

std::optional<platform::POINT> SurfaceOrigin(GtkNative* native) {
  GdkSurface* surface = native ? gtk_native_get_surface(native) : nullptr;
  if (!surface || !GDK_IS_X11_SURFACE(surface) || !gdk_surface_get_mapped(surface)) return std::nullopt;
  Display* display = gdk_x11_display_get_xdisplay(gdk_surface_get_display(surface));
  int x = 0, y = 0;
  ::Window child = 0;
  if (!XTranslateCoordinates(display, gdk_x11_surface_get_xid(surface), DefaultRootWindow(display), 0, 0, &x, &y,
                             &child))
    return std::nullopt;
  return platform::POINT{x, y};
}

std::optional<platform::POINT> ScreenOrigin(GtkWidget* widget) {
  GtkNative* native = gtk_widget_get_native(widget);
  const std::optional<platform::POINT> surface = SurfaceOrigin(native);
  if (!surface) return std::nullopt;
  // The native's widget lies in its surface by the surface transform (room for shadows), the widget in it.
  double dx = 0, dy = 0;
  gtk_native_get_surface_transform(native, &dx, &dy);
  graphene_point_t at = GRAPHENE_POINT_INIT(0, 0);
  const graphene_point_t origin = GRAPHENE_POINT_INIT(0, 0);
  if (!gtk_widget_compute_point(widget, GTK_WIDGET(native), &origin, &at)) return std::nullopt;
  return platform::POINT{surface->x + static_cast<int32_t>(std::lround(dx + at.x)),
                         surface->y + static_cast<int32_t>(std::lround(dy + at.y))};
}

platform::ScreenMetrics DisplayMetrics() {
  GdkDisplay* display = gdk_display_get_default();
  if (!display) throw std::runtime_error("qm::Gtk4Host: GTK has no display (call gtk_init first)");
  if (!GDK_IS_X11_DISPLAY(display))
    throw std::runtime_error("qm::Gtk4Host: GTK's display is not an X11 one (run with GDK_BACKEND=x11)");
  Screen* screen = DefaultScreenOfDisplay(gdk_x11_display_get_xdisplay(display));
  platform::ScreenMetrics metrics;
  metrics.widthPixels = WidthOfScreen(screen);
  metrics.heightPixels = HeightOfScreen(screen);
  // GTK's density is Xft.dpi in 1024ths of a dot per inch, or none (96).
  int xftDpi = -1;
  g_object_get(gtk_settings_get_for_display(display), "gtk-xft-dpi", &xftDpi, nullptr);
  metrics.dpi = platform::SnappedDpi(xftDpi > 0 ? xftDpi / 1024.0 : 96.0);
  return metrics;
}

// The work area of the monitor a place starts on (the first monitor for a place on none): its screen less the
// desktop's panels.
platform::RECT WorkAreaAt(const platform::RECT& place) {
  GListModel* monitors = gdk_display_get_monitors(gdk_display_get_default());
  GdkMonitor* chosen = nullptr;
  for (guint i = 0; i < g_list_model_get_n_items(monitors); ++i) {
    auto* monitor = static_cast<GdkMonitor*>(g_list_model_get_item(monitors, i));
    GdkRectangle geometry;
    gdk_monitor_get_geometry(monitor, &geometry);
    const bool holds = place.left >= geometry.x && place.left < geometry.x + geometry.width &&
                       place.top >= geometry.y && place.top < geometry.y + geometry.height;
    if (holds || !chosen) {
      if (chosen) g_object_unref(chosen);
      chosen = monitor;
    } else {
      g_object_unref(monitor);
    }
    if (holds) break;
  }
  GdkRectangle area{0, 0, 0, 0};
  if (chosen && GDK_IS_X11_MONITOR(chosen)) gdk_x11_monitor_get_workarea(chosen, &area);
  if (chosen) g_object_unref(chosen);
  return platform::RECT{area.x, area.y, area.x + area.width, area.y + area.height};
}

}  // namespace qm::gtk4
