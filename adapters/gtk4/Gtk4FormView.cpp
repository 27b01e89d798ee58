// The GTK 4 widget that shows a window of ours: sized by the form's layout, painted from its kept picture, in
// GTK's focus chain, presenting the pop-ups that belong to it.
#include <gtk/gtk.h>

#include "adapters/gdk/GdkInput.h"
#include "adapters/gtk4/Gtk4Accessible.h"
#include "adapters/gtk4/Gtk4HostImpl.h"
#include "platform/backend/embedded/EmbeddedBackend.h"
#include "platform/core/Window.h"
#include "platform/draw/CairoPtr.h"

namespace qm::gtk4 {

namespace {

struct FormView {
  GtkWidget parent;
  ViewState* state;
};

struct FormViewClass {
  GtkWidgetClass parent;
};

GType FormViewType();

ViewState& StateOf(GtkWidget* widget) { return *G_TYPE_CHECK_INSTANCE_CAST(widget, FormViewType(), FormView)->state; }

GtkWidgetClass* ParentClass(GtkWidget* widget) {
  return GTK_WIDGET_CLASS(g_type_class_peek_parent(G_OBJECT_GET_CLASS(widget)));
}

// An embedded form asks for its natural size and keeps its controls' least one; a pop-up or a dialog is the
// size of its window.
void Measure(GtkWidget* widget, GtkOrientation orientation, int, int* minimum, int* natural, int*, int*) {
  const ViewState& state = StateOf(widget);
  const bool across = orientation == GTK_ORIENTATION_HORIZONTAL;
  *minimum = *natural = 0;
  if (state.form) {
    *minimum = across ? state.form->MinimumSize().width : state.form->MinimumSize().height;
    *natural = across ? state.form->NaturalSize().width : state.form->NaturalSize().height;
  } else if (platform::RECT r; state.host && platform::GetWindowRect(state.hwnd, &r)) {
    *minimum = *natural = across ? r.Width() : r.Height();
  }
}

// The form takes what GTK allocates, through its controls' own resizing rules, and lies where the widget shows;
// the pop-ups that belong to the widget are placed again, as GTK wants of a popover's parent.
void Allocate(GtkWidget* widget, int width, int height, int baseline) {
  ParentClass(widget)->size_allocate(widget, width, height, baseline);
  for (GtkWidget* child = gtk_widget_get_first_child(widget); child; child = gtk_widget_get_next_sibling(child))
    if (GTK_IS_POPOVER(child)) gtk_popover_present(GTK_POPOVER(child));
  ViewState* state = LiveView(widget);
  if (!state || !state->form) return;
  state->form->Fit(platform::PixelSize{width, height});
  if (const std::optional<platform::POINT> origin = ScreenOrigin(widget)) state->host->Follow(state->hwnd, *origin);
  state->host->Turn();
}

// The picture the backend keeps, painted anew only where it changed, is GTK's to draw: no image is made per
// draw. An embedded form's controls lie over the widget's own background.
void Snapshot(GtkWidget* widget, GtkSnapshot* snapshot) {
  ViewState* state = LiveView(widget);
  if (!state || !platform::IsWindowVisible(state->hwnd)) return;
  cairo_surface_t* picture = state->host->backend->Picture(state->hwnd);
  if (!picture) return;
  const graphene_rect_t bounds = GRAPHENE_RECT_INIT(0, 0, static_cast<float>(gtk_widget_get_width(widget)),
                                                    static_cast<float>(gtk_widget_get_height(widget)));
  const platform::CairoPtr cr(gtk_snapshot_append_cairo(snapshot, &bounds));
  if (state->form) {
    for (const platform::RECT& r : state->form->ControlPlaces())
      cairo_rectangle(cr.get(), r.left, r.top, r.Width(), r.Height());
    cairo_clip(cr.get());
  }
  cairo_set_source_surface(cr.get(), picture, 0, 0);
  cairo_paint(cr.get());
}

// GTK's focus chain reaches the widget: Tab enters at the form's first tab stop, Shift+Tab at its last; with
// the focus already here the chain moves on, the form having let the key go at its edge.
gboolean Focus(GtkWidget* widget, GtkDirectionType direction) {
  ViewState* state = LiveView(widget);
  if (!state || !gtk_widget_get_focusable(widget) || gtk_widget_has_focus(widget)) return FALSE;
  gtk_widget_grab_focus(widget);
  if (!state->form) return TRUE;
  state->form->FocusEntered(gdk::EntryFor(direction));
  state->host->Turn();
  return TRUE;
}

// Once in a GTK window, presses on its other widgets reach a pop-up of ours that holds the pointer.
void Root(GtkWidget* widget) {
  ParentClass(widget)->root(widget);
  ViewState& state = StateOf(widget);
  GtkRoot* root = gtk_widget_get_root(widget);
  if (state.host && state.form && GTK_IS_WINDOW(root)) RouteOutsidePresses(state.host, GTK_WIDGET(root));
}

void Forget(GtkWidget* widget, ViewState& state) {
  if (state.window && LiveView(widget)) StopReadingLook(*state.window);
  state.window = nullptr;
  if (state.host) {
    auto& shown = state.form ? state.host->embedded : state.host->popups;
    auto entry = shown.find(state.hwnd);
    if (entry != shown.end() && entry->second == widget) shown.erase(entry);
  }
  state.host = nullptr;
  state.form.reset();
}

// GTK's theme or font changed: a window that takes the toolkit's look takes the new one.
void CssChanged(GtkWidget* widget, GtkCssStyleChange* change) {
  ParentClass(widget)->css_changed(widget, change);
  ViewState* state = LiveView(widget);
  if (!state || !state->window) return;
  ThemeChanged(*state->window);
  state->host->Turn();
}

void Dispose(GObject* object) {
  GtkWidget* widget = GTK_WIDGET(object);
  Forget(widget, StateOf(widget));
  while (GtkWidget* child = gtk_widget_get_first_child(widget)) gtk_widget_unparent(child);
  G_OBJECT_CLASS(g_type_class_peek_parent(G_OBJECT_GET_CLASS(object)))->dispose(object);
}

void Finalize(GObject* object) {
  delete G_TYPE_CHECK_INSTANCE_CAST(object, FormViewType(), FormView)->state;
  G_OBJECT_CLASS(g_type_class_peek_parent(G_OBJECT_GET_CLASS(object)))->finalize(object);
}

void InitClass(gpointer klass, gpointer) {
  GtkWidgetClass* widget = GTK_WIDGET_CLASS(klass);
  widget->measure = Measure;
  widget->size_allocate = Allocate;
  widget->snapshot = Snapshot;
  widget->focus = Focus;
  widget->root = Root;
  widget->css_changed = CssChanged;
  G_OBJECT_CLASS(klass)->dispose = Dispose;
  G_OBJECT_CLASS(klass)->finalize = Finalize;
  InitAccessibleClass(widget);
}

void InitInstance(GTypeInstance* instance, gpointer) { reinterpret_cast<FormView*>(instance)->state = new ViewState; }

GType FormViewType() {
  static const GType type = [] {
    GTypeInfo info{};
    info.class_size = sizeof(FormViewClass);
    info.class_init = InitClass;
    info.instance_size = sizeof(FormView);
    info.instance_init = InitInstance;
    return g_type_register_static(GTK_TYPE_WIDGET, "QmGtk4FormView", &info, GTypeFlags(0));
  }();
  return type;
}

}  // namespace

GtkWidget* NewFormView(Gtk4Host::Impl* host, platform::HWND hwnd, std::unique_ptr<platform::EmbeddedForm> form) {
  GtkWidget* widget = GTK_WIDGET(g_object_new(FormViewType(), nullptr));
  ViewState& state = StateOf(widget);
  state.host = host;
  state.hwnd = hwnd;
  state.form = std::move(form);
  gtk_widget_set_focusable(widget, TRUE);
  AddInputControllers(widget);
  StartAccessibility(host, widget);
  return widget;
}

bool IsFormView(GtkWidget* widget) { return G_TYPE_CHECK_INSTANCE_TYPE(widget, FormViewType()); }

ViewState* LiveView(GtkWidget* view) {
  ViewState& state = StateOf(view);
  return state.host && platform::IsWindow(state.hwnd) ? &state : nullptr;
}

void DetachFormView(GtkWidget* view) {
  ViewState& state = StateOf(view);
  if (state.window && LiveView(view)) StopReadingLook(*state.window);
  state.window = nullptr;
  state.host = nullptr;
  state.form.reset();
}

}  // namespace qm::gtk4
