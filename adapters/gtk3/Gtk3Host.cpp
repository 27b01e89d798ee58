// The GTK 3 host: forms painted in GTK widgets, other top-level windows as GTK pop-ups, turns from GTK's loop.
#include "include/qm/Gtk3.h"

#include <gtk/gtk.h>

#include <cmath>
#include <map>
#include <stdexcept>

#include "adapters/common/ToolkitWindows.h"
#include "adapters/gtk3/GtkInput.h"
#include "control/window/WindowHosts.h"
#include "platform/backend/embedded/EmbeddedBackend.h"
#include "platform/core/Messages.h"
#include "platform/core/UnhandledError.h"
#include "platform/core/Window.h"
#include "platform/draw/CairoPtr.h"
#include "platform/draw/Compositor.h"
#include "platform/draw/TextRenderer.h"

namespace qm {

using platform::HWND;

namespace {

constexpr const char* HwndKey = "qm-hwnd";

HWND HwndOf(GtkWidget* widget) {
  return static_cast<HWND>(GPOINTER_TO_UINT(g_object_get_data(G_OBJECT(widget), HwndKey)));
}

using platform::IsPopupWindow;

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

}  // namespace

struct Gtk3Host::Impl : adapters::ShownWindows<GtkWidget> {
  guint idle = 0;
  guint timer = 0;
  HWND capture = 0;
  bool grabbed = false;

  void Changed(HWND hwnd);
  void ChangedPopup(HWND hwnd);
  void Destroyed(HWND hwnd);
  void UpdateGrab();
  GtkWidget* MakePopup(HWND hwnd);
  void PlaceForm(GtkWidget* widget);
};

namespace {

gboolean OnDraw(GtkWidget* widget, cairo_t* cr, gpointer) {
  const HWND hwnd = HwndOf(widget);
  if (!platform::IsWindow(hwnd) || !platform::IsWindowVisible(hwnd)) return FALSE;
  try {
    const platform::CairoSurfacePtr picture(platform::SnapshotWindow(hwnd));
    cairo_set_source_surface(cr, picture.get(), 0, 0);
    cairo_paint(cr);
  } catch (...) {
    platform::ReportUnhandledError(std::current_exception());
  }
  return TRUE;
}

gboolean OnPointer(GtkWidget* widget, GdkEvent* event, gpointer data) {
  auto* impl = static_cast<Gtk3Host::Impl*>(data);
  // A press in the embedding widget gives it GTK's keyboard focus, as a press in any entry of GTK's would.
  if (event->type == GDK_BUTTON_PRESS && impl->embedded.count(HwndOf(widget)) && !gtk_widget_has_focus(widget))
    gtk_widget_grab_focus(widget);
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

gboolean OnToplevelConfigure(GtkWidget*, GdkEvent*, gpointer widget) {
  auto* impl = static_cast<Gtk3Host::Impl*>(g_object_get_data(G_OBJECT(widget), "qm-host"));
  if (impl) impl->PlaceForm(GTK_WIDGET(widget));
  return FALSE;
}

void OnAllocate(GtkWidget* widget, GdkRectangle*, gpointer data) {
  static_cast<Gtk3Host::Impl*>(data)->PlaceForm(widget);
}

void OnRealize(GtkWidget* widget, gpointer data) {
  // The form follows the widget across the screen: its top-level's moves place it again.
  GtkWidget* top = gtk_widget_get_toplevel(widget);
  if (gtk_widget_is_toplevel(top))
    g_signal_connect_object(top, "configure-event", G_CALLBACK(OnToplevelConfigure), widget, G_CONNECT_AFTER);
  static_cast<Gtk3Host::Impl*>(data)->PlaceForm(widget);
}

void OnEmbeddedDestroy(GtkWidget* widget, gpointer data) {
  auto* impl = static_cast<Gtk3Host::Impl*>(data);
  impl->embedded.erase(HwndOf(widget));
}

gboolean OnPopupDelete(GtkWidget* widget, GdkEvent*, gpointer data) {
  // Closing a form's GTK window asks the form, which may refuse.
  platform::PostMessageA(HwndOf(widget), platform::WM_CLOSE, 0, 0);
  static_cast<Gtk3Host::Impl*>(data)->Turn();
  return TRUE;
}

gboolean OnPopupMap(GtkWidget*, GdkEvent*, gpointer data) {
  static_cast<Gtk3Host::Impl*>(data)->UpdateGrab();
  return FALSE;
}

gboolean OnIdle(gpointer data) {
  auto* impl = static_cast<Gtk3Host::Impl*>(data);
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

void ConnectPointer(GtkWidget* widget, Gtk3Host::Impl* impl) {
  gtk_widget_add_events(widget, GDK_BUTTON_PRESS_MASK | GDK_BUTTON_RELEASE_MASK | GDK_POINTER_MOTION_MASK);
  g_signal_connect(widget, "draw", G_CALLBACK(OnDraw), impl);
  g_signal_connect(widget, "button-press-event", G_CALLBACK(OnPointer), impl);
  g_signal_connect(widget, "button-release-event", G_CALLBACK(OnPointer), impl);
  g_signal_connect(widget, "motion-notify-event", G_CALLBACK(OnPointer), impl);
}

void ConnectKeys(GtkWidget* widget, Gtk3Host::Impl* impl) {
  gtk_widget_add_events(widget, GDK_KEY_PRESS_MASK | GDK_KEY_RELEASE_MASK);
  g_signal_connect(widget, "key-press-event", G_CALLBACK(OnKey), impl);
  g_signal_connect(widget, "key-release-event", G_CALLBACK(OnKey), impl);
}

void SetSize(GtkWidget* widget, int32_t width, int32_t height) {
  int oldWidth = 0, oldHeight = 0;
  gtk_widget_get_size_request(widget, &oldWidth, &oldHeight);
  if (oldWidth != width || oldHeight != height) gtk_widget_set_size_request(widget, width, height);
}

}  // namespace

void Gtk3Host::Impl::PlaceForm(GtkWidget* widget) {
  const HWND form = HwndOf(widget);
  if (!gtk_widget_get_realized(widget) || !platform::IsWindow(form)) return;
  // The run time's screen is the display: the form lies where the widget shows on it, so that what the
  // controls place in screen pixels (the month list below its title) lands at the right place.
  int x = 0, y = 0;
  gdk_window_get_origin(gtk_widget_get_window(widget), &x, &y);
  platform::RECT r;
  platform::GetWindowRect(form, &r);
  if (r.left != x || r.top != y) platform::MoveWindow(form, x, y, r.Width(), r.Height());
}

void Gtk3Host::Impl::Changed(HWND hwnd) {
  auto e = embedded.find(hwnd);
  if (e == embedded.end()) {
    ChangedPopup(hwnd);
    return;
  }
  platform::RECT r;
  if (platform::GetWindowRect(hwnd, &r)) SetSize(e->second, r.Width(), r.Height());
  gtk_widget_queue_draw(e->second);
}

void Gtk3Host::Impl::ChangedPopup(HWND hwnd) {
  platform::RECT r;
  const bool wanted = adapters::ShowsOnItsOwn(hwnd, r);
  auto p = popups.find(hwnd);
  if (!wanted) {
    if (p != popups.end()) gtk_widget_hide(p->second);
    UpdateGrab();
    return;
  }
  GtkWidget* window = p != popups.end() ? p->second : MakePopup(hwnd);
  gtk_window_move(GTK_WINDOW(window), r.left, r.top);
  SetSize(window, r.Width(), r.Height());
  gtk_window_resize(GTK_WINDOW(window), r.Width(), r.Height());
  if (!gtk_widget_get_visible(window)) gtk_widget_show(window);
  gtk_widget_queue_draw(window);
}

GtkWidget* Gtk3Host::Impl::MakePopup(HWND hwnd) {
  const bool popup = IsPopupWindow(hwnd);
  GtkWidget* window = gtk_window_new(popup ? GTK_WINDOW_POPUP : GTK_WINDOW_TOPLEVEL);
  g_object_set_data(G_OBJECT(window), HwndKey, GUINT_TO_POINTER(hwnd));
  gtk_widget_set_app_paintable(window, TRUE);
  gtk_window_set_title(GTK_WINDOW(window), platform::GetWindowTextA(hwnd).c_str());
  // It belongs to the GTK window of the form that has the focus, or of any form we embed.
  const HWND focus = platform::GetFocus();
  GtkWidget* ownerWidget = focus ? Showing(platform::GetTopLevel(focus)) : nullptr;
  if ((!ownerWidget || ownerWidget == window) && !embedded.empty()) ownerWidget = embedded.begin()->second;
  if (ownerWidget && ownerWidget != window) {
    GtkWidget* top = gtk_widget_get_toplevel(ownerWidget);
    if (GTK_IS_WINDOW(top)) gtk_window_set_transient_for(GTK_WINDOW(window), GTK_WINDOW(top));
  }
  if (popup) {
    gtk_window_set_type_hint(GTK_WINDOW(window), GDK_WINDOW_TYPE_HINT_COMBO);
  } else {
    gtk_window_set_resizable(GTK_WINDOW(window), FALSE);
    ConnectKeys(window, this);
    g_signal_connect(window, "delete-event", G_CALLBACK(OnPopupDelete), this);
  }
  ConnectPointer(window, this);
  gtk_widget_add_events(window, GDK_STRUCTURE_MASK);
  g_signal_connect(window, "map-event", G_CALLBACK(OnPopupMap), this);
  popups[hwnd] = window;
  return window;
}

void Gtk3Host::Impl::Destroyed(HWND hwnd) {
  if (capture && platform::GetTopLevel(capture) == hwnd) capture = 0;
  auto p = popups.find(hwnd);
  if (p != popups.end()) {
    GtkWidget* window = p->second;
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
  if (holder && !grabbed) {
    grabbed = gdk_seat_grab(seat, gtk_widget_get_window(holder), GDK_SEAT_CAPABILITY_ALL_POINTING, TRUE, nullptr,
                            nullptr, nullptr, nullptr) == GDK_GRAB_SUCCESS;
  } else if (!holder && grabbed) {
    gdk_seat_ungrab(seat);
    grabbed = false;
  }
}

Gtk3Host::Gtk3Host() : impl_(std::make_unique<Impl>()) {
  if (window::HostLives()) throw std::runtime_error("qm::Gtk3Host: another host lives in this program");
  Impl* impl = impl_.get();
  platform::EmbeddedToolkit toolkit;
  toolkit.topLevelChanged = [impl](HWND hwnd) { impl->Changed(hwnd); };
  toolkit.topLevelDestroyed = [impl](HWND hwnd) { impl->Destroyed(hwnd); };
  toolkit.invalidated = [impl](HWND hwnd) {
    if (GtkWidget* widget = impl->Showing(hwnd)) gtk_widget_queue_draw(widget);
  };
  toolkit.captureChanged = [impl](HWND hwnd) {
    impl->capture = hwnd;
    impl->UpdateGrab();
  };
  toolkit.wake = [impl] {
    if (!impl->idle) impl->idle = g_idle_add(OnIdle, impl);
  };
  toolkit.scheduleTurn = [impl](int64_t delayMs) {
    if (impl->timer) g_source_remove(impl->timer);
    impl->timer = delayMs < 0 ? 0 : g_timeout_add(static_cast<guint>(delayMs), OnTimer, impl);
  };
  toolkit.runNested = [](const std::function<bool()>& isClosed) {
    while (!isClosed()) gtk_main_iteration();
  };
  impl_->backend = std::make_unique<platform::EmbeddedBackend>(std::move(toolkit), DisplayMetrics());
  // GTK's text goes through fontconfig too, and GTK ends after us.
  platform::ShareFontconfigWithHost();
  window::HostStarted();
}

Gtk3Host::~Gtk3Host() {
  window::HostStopped();
  Impl* impl = impl_.get();
  for (const auto& [hwnd, widget] : impl->embedded) {
    g_signal_handlers_disconnect_by_data(widget, impl);
    g_object_set_data(G_OBJECT(widget), "qm-host", nullptr);
  }
  impl->embedded.clear();
  if (impl->grabbed) gdk_seat_ungrab(gdk_display_get_default_seat(gdk_display_get_default()));
  impl->backend.reset();
  for (const auto& [hwnd, window] : impl->popups) gtk_widget_destroy(window);
  impl->popups.clear();
  if (impl->idle) g_source_remove(impl->idle);
  if (impl->timer) g_source_remove(impl->timer);
}

GtkWidget* Gtk3Host::Embed(Window& window) {
  const HWND form = window::FormWindowOf(window);
  if (impl_->embedded.count(form)) throw std::runtime_error("qm::Gtk3Host::Embed: the window is embedded already");
  GtkWidget* area = gtk_drawing_area_new();
  g_object_set_data(G_OBJECT(area), HwndKey, GUINT_TO_POINTER(form));
  g_object_set_data(G_OBJECT(area), "qm-host", impl_.get());
  gtk_widget_set_can_focus(area, TRUE);
  ConnectPointer(area, impl_.get());
  ConnectKeys(area, impl_.get());
  g_signal_connect(area, "size-allocate", G_CALLBACK(OnAllocate), impl_.get());
  g_signal_connect(area, "realize", G_CALLBACK(OnRealize), impl_.get());
  g_signal_connect(area, "destroy", G_CALLBACK(OnEmbeddedDestroy), impl_.get());
  impl_->embedded[form] = area;
  window.Show();
  impl_->Changed(form);
  impl_->Turn();
  return area;
}

}  // namespace qm
