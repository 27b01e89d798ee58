// The run time's other top-level windows in GTK 4: pop-ups (the month list, the palette) as popovers of the widget
// that shows their form, placed where the run time puts them and kept on the monitor's work area; dialogs as GTK
// windows of their own. GTK 4 makes no foreign child windows and moves no top-level window; a popover lies
// where its parent widget points, which GTK keeps on the screen too.
#include <gtk/gtk.h>

#include "adapters/gtk4/Gtk4HostImpl.h"
#include "platform/core/Messages.h"
#include "platform/core/Window.h"

namespace qm {

using platform::HWND;

namespace {

// Popovers of ours show the picture alone: no arrow, padding, frame or shadow of GTK's own.
constexpr const char* PopupClass = "qm-popup";

gboolean OnWindowClose(GtkWindow* window, gpointer data) {
  // Closing a dialog's GTK window asks the dialog, which may refuse.
  if (gtk4::ViewState* state = gtk4::LiveView(gtk_window_get_child(window))) {
    platform::PostMessageA(state->hwnd, platform::WM_CLOSE, 0, 0);
    static_cast<Gtk4Host::Impl*>(data)->Turn();
  }
  return TRUE;
}

GtkPopover* PopoverOf(GtkWidget* view) {
  GtkWidget* popover = gtk_widget_get_ancestor(view, GTK_TYPE_POPOVER);
  return popover ? GTK_POPOVER(popover) : nullptr;
}

}  // namespace

GtkWidget* Gtk4Host::Impl::OwnerView() const {
  // A pop-up belongs to the form that has the focus, or to any form we embed.
  const HWND focus = platform::GetFocus();
  auto e = focus ? embedded.find(platform::GetTopLevel(focus)) : embedded.end();
  if (e == embedded.end()) {
    auto p = focus ? popups.find(platform::GetTopLevel(focus)) : popups.end();
    if (p != popups.end() && !PopoverOf(p->second)) return p->second;
    e = embedded.begin();
  }
  return e != embedded.end() && gtk_widget_get_mapped(e->second) ? e->second : nullptr;
}

bool Gtk4Host::Impl::PopupHoldsPointer() const {
  if (!capture) return false;
  auto p = popups.find(platform::GetTopLevel(capture));
  return p != popups.end() && PopoverOf(p->second);
}

void Gtk4Host::Impl::Changed(HWND hwnd) {
  if (embedded.count(hwnd)) return;
  platform::RECT r;
  auto p = popups.find(hwnd);
  if (!adapters::ShowsOnItsOwn(hwnd, r)) {
    if (p == popups.end()) return;
    if (GtkPopover* popover = PopoverOf(p->second)) gtk_popover_popdown(popover);
    else gtk_widget_set_visible(GTK_WIDGET(gtk_widget_get_root(p->second)), FALSE);
    return;
  }
  if (!platform::IsPopupWindow(hwnd)) {
    ShowWindow(hwnd, r);
    return;
  }
  // Pop-ups lie wholly within the monitor's work area, moved there and never cut, as GTK's own do.
  const platform::RECT within = platform::KeepWithin(r, gtk4::WorkAreaAt(r));
  if (within != r) platform::MoveWindow(hwnd, within.left, within.top, within.Width(), within.Height());
  else ShowPopover(hwnd, r);
}

void Gtk4Host::Impl::ShowPopover(HWND hwnd, const platform::RECT& place) {
  auto p = popups.find(hwnd);
  GtkWidget* view = p != popups.end() ? p->second : nullptr;
  GtkPopover* popover = view ? PopoverOf(view) : nullptr;
  GtkWidget* owner = popover ? gtk_widget_get_parent(GTK_WIDGET(popover)) : OwnerView();
  const std::optional<platform::POINT> origin = owner ? gtk4::ScreenOrigin(owner) : std::nullopt;
  if (!origin) return;
  if (!popover) {
    view = gtk4::NewFormView(this, hwnd, nullptr);
    popover = GTK_POPOVER(gtk_popover_new());
    gtk_widget_add_css_class(GTK_WIDGET(popover), PopupClass);
    gtk_popover_set_has_arrow(popover, FALSE);
    // Not GTK's own dismissal: its grab would take the press that opened the pop-up from the form, and the run
    // time closes its pop-ups itself, on the presses that reach it (RouteOutsidePresses).
    gtk_popover_set_autohide(popover, FALSE);
    gtk_popover_set_position(popover, GTK_POS_BOTTOM);
    gtk_popover_set_child(popover, view);
    gtk_widget_set_parent(GTK_WIDGET(popover), owner);
    popups[hwnd] = view;
  }
  // Below the place's top line of pixels and one pixel up, so that its top-left lands on the place; GTK finds
  // the monitor from the line, which therefore lies on the screen wherever the place does.
  if (!following) {
    const GdkRectangle line{place.left - origin->x, place.top - origin->y, place.Width(), 1};
    gtk_popover_set_pointing_to(popover, &line);
    gtk_popover_set_offset(popover, 0, -1);
  }
  gtk_widget_queue_resize(view);
  if (!gtk_widget_get_visible(GTK_WIDGET(popover))) gtk_popover_popup(popover);
  else gtk_popover_present(popover);
  gtk_widget_queue_draw(view);
}

void Gtk4Host::Impl::ShowWindow(HWND hwnd, const platform::RECT&) {
  auto p = popups.find(hwnd);
  GtkWidget* view = p != popups.end() ? p->second : nullptr;
  if (!view) {
    view = gtk4::NewFormView(this, hwnd, nullptr);
    GtkWidget* window = gtk_window_new();
    gtk_window_set_title(GTK_WINDOW(window), platform::GetWindowTextA(hwnd).c_str());
    gtk_window_set_resizable(GTK_WINDOW(window), FALSE);
    // GTK 4 places top-level windows itself (the window manager does): ours follows where it shows.
    if (GtkWidget* owner = OwnerView())
      if (GtkRoot* root = gtk_widget_get_root(owner); GTK_IS_WINDOW(root))
        gtk_window_set_transient_for(GTK_WINDOW(window), GTK_WINDOW(root));
    gtk_window_set_child(GTK_WINDOW(window), view);
    g_signal_connect(window, "close-request", G_CALLBACK(OnWindowClose), this);
    popups[hwnd] = view;
  }
  gtk_widget_queue_resize(view);
  GtkWidget* window = GTK_WIDGET(gtk_widget_get_root(view));
  if (!gtk_widget_get_visible(window)) gtk_window_present(GTK_WINDOW(window));
  gtk_widget_queue_draw(view);
}

void Gtk4Host::Impl::Destroyed(HWND hwnd) {
  if (capture && platform::GetTopLevel(capture) == hwnd) capture = 0;
  auto p = popups.find(hwnd);
  if (p != popups.end()) {
    GtkWidget* view = p->second;
    popups.erase(p);
    gtk4::DetachFormView(view);
    if (GtkPopover* popover = PopoverOf(view)) gtk_widget_unparent(GTK_WIDGET(popover));
    else gtk_window_destroy(GTK_WINDOW(gtk_widget_get_root(view)));
  }
  auto e = embedded.find(hwnd);
  if (e != embedded.end()) gtk_widget_queue_draw(e->second);
}

}  // namespace qm
