// The GTK 4 host: forms painted in GTK widgets, pop-ups as popovers, dialogs as GTK windows, turns from GTK's loop.
#include "include/qm/Gtk4.h"

#include <gtk/gtk.h>

#include <stdexcept>

#include "adapters/gtk4/Gtk4HostImpl.h"
#include "control/window/WindowHosts.h"
#include "platform/backend/embedded/EmbeddedBackend.h"
#include "platform/core/Window.h"
#include "platform/draw/TextRenderer.h"

namespace qm {

using platform::HWND;

namespace {

// Our popovers show the pop-up's picture edge to edge: GTK's frame, padding, rounding and shadow are taken off.
constexpr const char* PopupStyle =
    "popover.qm-popup, popover.qm-popup > contents { padding: 0; margin: 0; border: none; border-radius: 0;"
    " box-shadow: none; background: none; min-width: 0; min-height: 0; }";

gboolean OnIdle(gpointer data) {
  auto* impl = static_cast<Gtk4Host::Impl*>(data);
  // Cleared before the turn, so a wake during it can queue another idle call. Cleared afterwards,
  // the id of that new source would be lost.
  impl->idle = 0;
  impl->Turn();
  return G_SOURCE_REMOVE;
}

gboolean OnTimer(gpointer data) {
  auto* impl = static_cast<Gtk4Host::Impl*>(data);
  // Forgotten first, as in OnIdle: a turn scheduled from within this one must neither remove the
  // running source nor have its own id overwritten.
  impl->timer = 0;
  impl->Turn();
  return G_SOURCE_REMOVE;
}

// The callbacks hold a bare pointer to the Impl, so the backend that keeps them must end before it
// does.
platform::EmbeddedToolkit ToolkitOf(Gtk4Host::Impl* impl) {
  platform::EmbeddedToolkit toolkit;
  toolkit.topLevelChanged = [impl](HWND hwnd) { impl->Changed(hwnd); };
  toolkit.topLevelDestroyed = [impl](HWND hwnd) { impl->Destroyed(hwnd); };
  // GTK 4 draws a widget whole; the backend repaints only the area into the kept picture.
  toolkit.invalidated = [impl](HWND hwnd, const platform::RECT&) {
    if (GtkWidget* view = impl->Showing(hwnd)) gtk_widget_queue_draw(view);
  };
  toolkit.captureChanged = [impl](HWND hwnd) { impl->capture = hwnd; };
  toolkit.wake = [impl] {
    // Wakes that come before the idle call runs share one turn.
    if (!impl->idle) impl->idle = g_idle_add(OnIdle, impl);
  };
  toolkit.scheduleTurn = [impl](int64_t delayMs) {
    // At most one timer is pending: a new delay replaces the old, and a negative one just cancels.
    // Longer delays are cut to G_MAXUINT, since the cast alone would wrap 5,000,000,000 ms to
    // 705,032,704.
    if (impl->timer) g_source_remove(impl->timer);
    impl->timer = delayMs < 0 ? 0
                              : g_timeout_add(static_cast<guint>(std::min<int64_t>(delayMs, G_MAXUINT)), OnTimer, impl);
  };
  // Closing is tested before each blocking iteration, so a window closed already does not wait for
  // another event.
  toolkit.runNested = [](const std::function<bool()>& isClosed) {
    while (!isClosed()) g_main_context_iteration(nullptr, TRUE);
  };
  return toolkit;
}

}  // namespace

// Calls must not nest: an inner one would clear the flag while the outer is still moving its
// window.
void Gtk4Host::Impl::Follow(HWND topLevel, platform::POINT origin) {
  following = true;
  platform::FollowToolkitWindow(topLevel, origin);
  following = false;
}

Gtk4Host::Gtk4Host() : impl_(std::make_unique<Impl>()) {
  if (window::HostLives()) throw std::runtime_error("qm::Gtk4Host: another host lives in this program");
  const platform::ScreenMetrics metrics = gtk4::DisplayMetrics();
  Impl* impl = impl_.get();
  impl->backend = std::make_unique<platform::EmbeddedBackend>(ToolkitOf(impl), metrics);
  impl->popupStyle = gtk_css_provider_new();
  gtk_css_provider_load_from_data(impl->popupStyle, PopupStyle, -1);
  gtk_style_context_add_provider_for_display(gdk_display_get_default(), GTK_STYLE_PROVIDER(impl->popupStyle),
                                             GTK_STYLE_PROVIDER_PRIORITY_APPLICATION);
  // GTK's text goes through fontconfig too, and GTK ends after us.
  platform::ShareFontconfigWithHost();
  // Counted last, so a constructor that throws leaves no host on record.
  window::HostStarted();
}

Gtk4Host::~Gtk4Host() {
  window::HostStopped();
  Impl* impl = impl_.get();
  // Views are detached while the backend still lives, because DetachFormView stops reading the
  // look only for a view whose window exists.
  for (const auto& [hwnd, view] : impl->embedded) gtk4::DetachFormView(view);
  impl->embedded.clear();
  // Taken by reference: the weak pointer was registered at the list element's own address. Entries
  // whose GTK window has gone are null. The rest must be removed, as their handlers hold this
  // host.
  for (GtkEventController*& router : impl->outsideRouters) {
    if (!router) continue;
    g_object_remove_weak_pointer(G_OBJECT(router), reinterpret_cast<gpointer*>(&router));
    gtk_widget_remove_controller(gtk_event_controller_get_widget(router), router);
  }
  // Ends while the Impl is whole, since its callbacks reach into it. The idle and timer sources
  // are removed after it, which catches any it still starts.
  impl->backend.reset();
  // What is left of the pop-ups and dialogs goes with the host.
  while (!impl->popups.empty()) impl->Destroyed(impl->popups.begin()->first);
  if (impl->idle) g_source_remove(impl->idle);
  if (impl->timer) g_source_remove(impl->timer);
  gtk_style_context_remove_provider_for_display(gdk_display_get_default(), GTK_STYLE_PROVIDER(impl->popupStyle));
  g_object_unref(impl->popupStyle);
}

GtkWidget* Gtk4Host::Embed(Window& window) {
  const HWND form = window::FormWindowOf(window);
  if (impl_->embedded.count(form)) throw std::runtime_error("qm::Gtk4Host::Embed: the window is embedded already");
  GtkWidget* view = gtk4::NewFormView(impl_.get(), form,
                                      std::make_unique<platform::EmbeddedForm>(window::FormHostOf(window)));
  // Entered before the window is shown and the turn runs, so that focus and name changes find the
  // view to tell.
  impl_->embedded[form] = view;
  if (gtk4::ViewState* state = gtk4::LiveView(view)) {
    state->window = &window;
    gtk4::ReadLookThrough(window, view);
  }
  window.Show();
  impl_->Turn();
  // The view is still floating; the GTK container it is put in takes the reference.
  return view;
}

}  // namespace qm
