// The GTK 3 host: forms painted in GTK widgets, other top-level windows as GTK pop-ups, turns from GTK's loop.
#include "include/qm/Gtk3.h"

#include <gtk/gtk.h>

#include <cmath>
#include <stdexcept>

#include "adapters/gtk3/GtkInput.h"
#include "adapters/gtk3/Gtk3HostImpl.h"
#include "control/window/WindowHosts.h"
#include "platform/backend/embedded/EmbeddedBackend.h"
#include "platform/backend/embedded/EmbeddedForm.h"
#include "platform/core/Messages.h"
#include "platform/core/Window.h"
#include "platform/draw/TextRenderer.h"

namespace qm {

using platform::HWND;

namespace {

// The key under which MakePopup keeps the window's handle on its GTK window, for the signal
// handlers to read back. The handle is a number packed into the pointer itself, so nothing has to
// be freed with the widget.
constexpr const char* HwndKey = "qm-hwnd";

HWND HwndOf(GtkWidget* widget) {
  // A widget that never had the key gives a null pointer, which turns into handle 0.
  return static_cast<HWND>(GPOINTER_TO_UINT(g_object_get_data(G_OBJECT(widget), HwndKey)));
}

// The display's size, and its density snapped to 96, 120, 144, ... as the on-screen backend takes it.
platform::ScreenMetrics DisplayMetrics() {
  GdkScreen* screen = gdk_screen_get_default();
  if (!screen) throw std::runtime_error("qm::Gtk3Host: GTK has no display (call gtk_init first)");
  GdkWindow* root = gdk_screen_get_root_window(screen);
  platform::ScreenMetrics metrics;
  metrics.widthPixels = gdk_window_get_width(root);
  metrics.heightPixels = gdk_window_get_height(root);
  metrics.dpi = platform::SnappedDpi(gdk_screen_get_resolution(screen));
  return metrics;
}

// The work area of the monitor a place starts on: the screen less the desktop's panels.
platform::RECT WorkAreaAt(const platform::RECT& place) {
  GdkDisplay* display = gdk_display_get_default();
  GdkMonitor* monitor = gdk_display_get_monitor_at_point(display, place.left, place.top);
  GdkRectangle area{0, 0, 0, 0};
  if (monitor) gdk_monitor_get_workarea(monitor, &area);
  return platform::RECT{area.x, area.y, area.x + area.width, area.y + area.height};
}

gboolean OnPointer(GtkWidget* widget, GdkEvent* event, gpointer data) {
  auto* impl = static_cast<Gtk3Host::Impl*>(data);
  // The window's place is brought up to date before the event is handled, and also when
  // HandlePointer then declines it and GTK carries on with the event.
  impl->Follow(HwndOf(widget), widget, event);
  if (!gtk3::HandlePointer(event)) return FALSE;
  impl->Turn();
  return TRUE;
}

gboolean OnKey(GtkWidget*, GdkEventKey* event, gpointer data) {
  auto* impl = static_cast<Gtk3Host::Impl*>(data);
  if (!gtk3::HandleKey(event)) return FALSE;
  impl->Turn();
  return TRUE;
}

gboolean OnDraw(GtkWidget* widget, cairo_t* cr, gpointer data) {
  const HWND hwnd = HwndOf(widget);
  // GTK may ask for a drawing while the window behind the widget is hidden or already destroyed;
  // FALSE then leaves the drawing to GTK.
  if (!platform::IsWindow(hwnd) || !platform::IsWindowVisible(hwnd)) return FALSE;
  cairo_surface_t* picture = static_cast<Gtk3Host::Impl*>(data)->backend->Picture(hwnd);
  if (!picture) return FALSE;
  cairo_set_source_surface(cr, picture, 0, 0);
  cairo_paint(cr);
  return TRUE;
}

gboolean OnPopupDelete(GtkWidget* widget, GdkEvent*, gpointer data) {
  // Closing a form's GTK window asks the form, which may refuse.
  platform::PostMessageA(HwndOf(widget), platform::WM_CLOSE, 0, 0);
  static_cast<Gtk3Host::Impl*>(data)->Turn();
  // TRUE keeps GTK from destroying its window by itself. It goes in Destroyed, once the form has
  // really closed.
  return TRUE;
}

gboolean OnPopupMap(GtkWidget*, GdkEvent*, gpointer data) {
  // A grab needs a mapped window, so UpdateGrab passes over a pop-up that is shown but not yet
  // mapped. This is the second chance for a capture that was set before then.
  static_cast<Gtk3Host::Impl*>(data)->UpdateGrab();
  return FALSE;
}

gboolean OnIdle(gpointer data) {
  auto* impl = static_cast<Gtk3Host::Impl*>(data);
  // Cleared before the turn: a wake during the turn can then queue a new idle call, and the id of
  // this source, which ends on return, is not removed a second time. OnTimer keeps the same order.
  impl->idle = 0;
  impl->Turn();
  return G_SOURCE_REMOVE;
}

gboolean OnTimer(gpointer data) {
  auto* impl = static_cast<Gtk3Host::Impl*>(data);
  impl->timer = 0;
  impl->Turn();
  return G_SOURCE_REMOVE;
}

void SetSize(GtkWidget* widget, int32_t width, int32_t height) {
  int oldWidth = 0, oldHeight = 0;
  gtk_widget_get_size_request(widget, &oldWidth, &oldHeight);
  if (oldWidth != width || oldHeight != height) gtk_widget_set_size_request(widget, width, height);
}

}  // namespace

void Gtk3Host::Impl::Follow(HWND topLevel, GtkWidget* widget, const GdkEvent* event) {
  GdkWindow* own = gtk_widget_get_window(widget);
  if (!own || !platform::IsWindow(topLevel)) return;
  platform::POINT origin;
  gdouble x = 0, y = 0, xRoot = 0, yRoot = 0;
  // Coordinates count from the event's own window, so they serve only if that is the widget's
  // window. With the pointer at 530,340 on the screen and 30,40 in the window, the origin is
  // 500,300.
  if (event && event->any.window == own && gdk_event_get_coords(event, &x, &y) &&
      gdk_event_get_root_coords(event, &xRoot, &yRoot)) {
    // The event's own window coordinates against its root ones: where the window is at the event's time.
    origin = platform::POINT{static_cast<int32_t>(std::lround(xRoot - x)),
                             static_cast<int32_t>(std::lround(yRoot - y))};
  } else {
    gdk_window_get_origin(own, &origin.x, &origin.y);
  }
  // ChangedPopup, if reached from within this call, must not move the GTK window whose place is
  // just being read.
  following = true;
  platform::FollowToolkitWindow(topLevel, origin);
  following = false;
}

void Gtk3Host::Impl::Changed(HWND hwnd) {
  auto e = embedded.find(hwnd);
  // An embedded form gets its place from GTK's layout, so only the other top-level windows are
  // given a GTK window here.
  if (e == embedded.end()) ChangedPopup(hwnd);
}

void Gtk3Host::Impl::ChangedPopup(HWND hwnd) {
  platform::RECT r;
  const bool wanted = adapters::ShowsOnItsOwn(hwnd, r);
  auto p = popups.find(hwnd);
  if (!wanted) {
    // The GTK window is hidden but stays in the map, to be used again at the next showing;
    // Destroyed is what ends it.
    if (p != popups.end()) gtk_widget_hide(p->second);
    UpdateGrab();
    return;
  }
  if (platform::IsPopupWindow(hwnd)) {
    // Pop-ups lie wholly within the monitor's work area, moved there and never cut, as GTK's own do.
    const platform::RECT within = platform::KeepWithin(r, WorkAreaAt(r));
    // With a work area 1920 wide, a pop-up 200 wide at 1800 is moved to 1720. Returning here keeps
    // the GTK window from being made or shown at the place that was given up.
    if (within != r) {
      platform::MoveWindow(hwnd, within.left, within.top, within.Width(), within.Height());
      return;
    }
  }
  GtkWidget* window = p != popups.end() ? p->second : MakePopup(hwnd);
  if (!following) gtk_window_move(GTK_WINDOW(window), r.left, r.top);
  // The size request is a least size, and the one a non-resizable window takes; the resize after
  // it lets a pop-up shrink as well as grow.
  SetSize(window, r.Width(), r.Height());
  gtk_window_resize(GTK_WINDOW(window), r.Width(), r.Height());
  if (!gtk_widget_get_visible(window)) gtk_widget_show(window);
  gtk_widget_queue_draw(window);
}

// Makes and registers the GTK window but neither places, sizes nor shows it: ChangedPopup does
// that next, so it first appears where it belongs.
GtkWidget* Gtk3Host::Impl::MakePopup(HWND hwnd) {
  const bool popup = platform::IsPopupWindow(hwnd);
  GtkWidget* window = gtk_window_new(popup ? GTK_WINDOW_POPUP : GTK_WINDOW_TOPLEVEL);
  g_object_set_data(G_OBJECT(window), HwndKey, GUINT_TO_POINTER(hwnd));
  // GTK paints no theme background of its own, as OnDraw covers the window with the kept picture.
  gtk_widget_set_app_paintable(window, TRUE);
  gtk_window_set_title(GTK_WINDOW(window), platform::GetWindowTextA(hwnd).c_str());
  // Places given are the window's own top-left, not its frame's.
  gtk_window_set_gravity(GTK_WINDOW(window), GDK_GRAVITY_STATIC);
  // It belongs to the GTK window of the form that has the focus, or of any form we embed.
  const HWND focus = platform::GetFocus();
  GtkWidget* ownerWidget = focus ? Showing(platform::GetTopLevel(focus)) : nullptr;
  if ((!ownerWidget || ownerWidget == window) && !embedded.empty()) ownerWidget = embedded.begin()->second;
  if (ownerWidget && ownerWidget != window) {
    GtkWidget* top = gtk_widget_get_toplevel(ownerWidget);
    // For a widget not yet put into a window, gtk_widget_get_toplevel gives the topmost widget
    // there is, so the result has to be tested.
    if (GTK_IS_WINDOW(top)) gtk_window_set_transient_for(GTK_WINDOW(window), GTK_WINDOW(top));
  }
  gtk_widget_add_events(window,
                        GDK_BUTTON_PRESS_MASK | GDK_BUTTON_RELEASE_MASK | GDK_POINTER_MOTION_MASK | GDK_STRUCTURE_MASK);
  if (popup) {
    gtk_window_set_type_hint(GTK_WINDOW(window), GDK_WINDOW_TYPE_HINT_COMBO);
  } else {
    gtk_window_set_resizable(GTK_WINDOW(window), FALSE);
    gtk_widget_add_events(window, GDK_KEY_PRESS_MASK | GDK_KEY_RELEASE_MASK);
    g_signal_connect(window, "key-press-event", G_CALLBACK(OnKey), this);
    g_signal_connect(window, "key-release-event", G_CALLBACK(OnKey), this);
    g_signal_connect(window, "delete-event", G_CALLBACK(OnPopupDelete), this);
  }
  // The handlers hold a bare pointer to this Impl, so every window made here must be destroyed
  // before it, as the host's destructor does.
  g_signal_connect(window, "draw", G_CALLBACK(OnDraw), this);
  g_signal_connect(window, "button-press-event", G_CALLBACK(OnPointer), this);
  g_signal_connect(window, "button-release-event", G_CALLBACK(OnPointer), this);
  g_signal_connect(window, "motion-notify-event", G_CALLBACK(OnPointer), this);
  g_signal_connect(window, "map-event", G_CALLBACK(OnPopupMap), this);
  popups[hwnd] = window;
  return window;
}

void Gtk3Host::Impl::Destroyed(HWND hwnd) {
  // A capture inside the window ends with it; cleared first, so that UpdateGrab below lets the
  // pointer go.
  if (capture && platform::GetTopLevel(capture) == hwnd) capture = 0;
  auto p = popups.find(hwnd);
  if (p != popups.end()) {
    GtkWidget* window = p->second;
    // Out of the map before GTK destroys it, so that code run by the destruction cannot find a
    // dying window there.
    popups.erase(p);
    gtk_widget_destroy(window);
  }
  auto e = embedded.find(hwnd);
  if (e != embedded.end()) gtk_widget_queue_draw(e->second);
  UpdateGrab();
}

void Gtk3Host::Impl::UpdateGrab() {
  // While the run time holds the pointer for a pop-up, GTK's pointer is grabbed for it: a press anywhere on
  // the screen reaches the pop-up (which closes it), and events over our other windows still go to them.
  GdkSeat* seat = gdk_display_get_default_seat(gdk_display_get_default());
  GtkWidget* holder = nullptr;
  if (capture) {
    auto p = popups.find(platform::GetTopLevel(capture));
    if (p != popups.end() && gtk_widget_get_mapped(p->second)) holder = p->second;
  }
  // A grab that GTK refuses leaves the flag false, and the next call tries again.
  if (holder && !grabbed) {
    grabbed = gdk_seat_grab(seat, gtk_widget_get_window(holder), GDK_SEAT_CAPABILITY_ALL_POINTING, TRUE, nullptr,
                            nullptr, nullptr, nullptr) == GDK_GRAB_SUCCESS;
  } else if (!holder && grabbed) {
    gdk_seat_ungrab(seat);
    grabbed = false;
  }
}

Gtk3Host::Gtk3Host() : impl_(std::make_unique<Impl>()) {
  // Thrown before HostStarted, and a failed constructor runs no destructor, so the living host's
  // mark stays as it is.
  if (window::HostLives()) throw std::runtime_error("qm::Gtk3Host: another host lives in this program");
  Impl* impl = impl_.get();
  platform::EmbeddedToolkit toolkit;
  toolkit.topLevelChanged = [impl](HWND hwnd) { impl->Changed(hwnd); };
  toolkit.topLevelDestroyed = [impl](HWND hwnd) { impl->Destroyed(hwnd); };
  toolkit.invalidated = [impl](HWND hwnd, const platform::RECT& area) {
    if (GtkWidget* widget = impl->Showing(hwnd))
      gtk_widget_queue_draw_area(widget, area.left, area.top, area.Width(), area.Height());
  };
  toolkit.captureChanged = [impl](HWND hwnd) {
    impl->capture = hwnd;
    impl->UpdateGrab();
  };
  toolkit.wake = [impl] {
    // Wakes that come before the idle call has run share that one call.
    if (!impl->idle) impl->idle = g_idle_add(OnIdle, impl);
  };
  toolkit.scheduleTurn = [impl](int64_t delayMs) {
    // One timer at most: a new delay replaces the old one, and a negative delay only cancels it.
    if (impl->timer) g_source_remove(impl->timer);
    impl->timer = delayMs < 0 ? 0 : g_timeout_add(static_cast<guint>(delayMs), OnTimer, impl);
  };
  toolkit.runNested = [](const std::function<bool()>& isClosed) {
    while (!isClosed()) gtk_main_iteration();
  };
  impl_->backend = std::make_unique<platform::EmbeddedBackend>(std::move(toolkit), DisplayMetrics());
  // GTK's text goes through fontconfig too, and GTK ends after us.
  platform::ShareFontconfigWithHost();
  // Last, after all that can throw, because HostStopped would not run for a host that failed
  // half-way.
  window::HostStarted();
}

Gtk3Host::~Gtk3Host() {
  window::HostStopped();
  Impl* impl = impl_.get();
  for (const auto& [hwnd, widget] : impl->embedded) gtk3::DetachFormArea(widget);
  impl->embedded.clear();
  if (impl->grabbed) gdk_seat_ungrab(gdk_display_get_default_seat(gdk_display_get_default()));
  // The pop-up map is still whole here, so windows the backend ends can go through Destroyed; the
  // loop below takes what is left.
  impl->backend.reset();
  for (const auto& [hwnd, window] : impl->popups) gtk_widget_destroy(window);
  impl->popups.clear();
  // After the backend, whose end may still ask for a wake; a source left behind would call into a
  // freed Impl.
  if (impl->idle) g_source_remove(impl->idle);
  if (impl->timer) g_source_remove(impl->timer);
}

GtkWidget* Gtk3Host::Embed(Window& window) {
  const HWND form = window::FormWindowOf(window);
  if (impl_->embedded.count(form)) throw std::runtime_error("qm::Gtk3Host::Embed: the window is embedded already");
  GtkWidget* area = gtk3::NewFormArea(impl_.get(), window);
  // Registered before Show, so that Changed knows the form as embedded and makes no separate GTK
  // window for it.
  impl_->embedded[form] = area;
  window.Show();
  impl_->Turn();
  return area;
}

}  // namespace qm
