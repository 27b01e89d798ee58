// The GTK 3 widget that shows a form: sized by the form's layout, painted from its kept picture, in GTK's focus chain.
#include <gtk/gtk.h>

#include <cmath>
#include <memory>

#include "adapters/gdk/GdkInput.h"
#include "adapters/gtk3/Gtk3Accessible.h"
#include "adapters/gtk3/GtkInput.h"
#include "adapters/gtk3/Gtk3Look.h"
#include "adapters/gtk3/Gtk3HostImpl.h"
#include "control/window/WindowHosts.h"
#include "platform/backend/embedded/EmbeddedForm.h"
#include "platform/core/Messages.h"
#include "platform/core/Window.h"

namespace qm::gtk3 {

namespace {

struct FormArea {
  GtkDrawingArea parent;
  Gtk3Host::Impl* host;
  platform::EmbeddedForm* form;
  Window* window;  // touched only while the form lives
};

struct FormAreaClass {
  GtkDrawingAreaClass parent;
};

GType FormAreaType();

FormArea* AsFormArea(GtkWidget* widget) { return G_TYPE_CHECK_INSTANCE_CAST(widget, FormAreaType(), FormArea); }

// The form when it and the host live; nullptr once either went.
platform::EmbeddedForm* LiveForm(GtkWidget* widget) {
  FormArea* area = AsFormArea(widget);
  if (!area->host || !area->form || !platform::IsWindow(area->form->Hwnd())) return nullptr;
  return area->form;
}

void PreferredWidth(GtkWidget* widget, gint* minimum, gint* natural) {
  platform::EmbeddedForm* form = AsFormArea(widget)->form;
  *minimum = form ? form->MinimumSize().width : 0;
  *natural = form ? form->NaturalSize().width : 0;
}

void PreferredHeight(GtkWidget* widget, gint* minimum, gint* natural) {
  platform::EmbeddedForm* form = AsFormArea(widget)->form;
  *minimum = form ? form->MinimumSize().height : 0;
  *natural = form ? form->NaturalSize().height : 0;
}

void Allocate(GtkWidget* widget, GtkAllocation* allocation) {
  GTK_WIDGET_CLASS(g_type_class_peek_parent(G_OBJECT_GET_CLASS(widget)))->size_allocate(widget, allocation);
  platform::EmbeddedForm* form = LiveForm(widget);
  if (!form) return;
  form->Fit(platform::PixelSize{allocation->width, allocation->height});
  if (gtk_widget_get_realized(widget)) {
    int x = 0, y = 0;
    gdk_window_get_origin(gtk_widget_get_window(widget), &x, &y);
    platform::FollowToolkitWindow(form->Hwnd(), platform::POINT{x, y});
  }
  AsFormArea(widget)->host->Turn();
}

// Only what GTK asks for is painted: its clip on `cr`, from the picture the backend keeps, the controls over
// GTK's own background.
gboolean Draw(GtkWidget* widget, cairo_t* cr) {
  gtk_render_background(gtk_widget_get_style_context(widget), cr, 0, 0, gtk_widget_get_allocated_width(widget),
                        gtk_widget_get_allocated_height(widget));
  platform::EmbeddedForm* form = LiveForm(widget);
  if (!form || !platform::IsWindowVisible(form->Hwnd())) return FALSE;
  cairo_surface_t* picture = AsFormArea(widget)->host->backend->Picture(form->Hwnd());
  if (!picture) return FALSE;
  for (const platform::RECT& r : form->ControlPlaces()) cairo_rectangle(cr, r.left, r.top, r.Width(), r.Height());
  cairo_clip(cr);
  cairo_set_source_surface(cr, picture, 0, 0);
  cairo_paint(cr);
  return TRUE;
}

// GTK's focus chain reaches the widget: Tab enters at the form's first tab stop, Shift+Tab at its last; with the
// focus already here the chain moves on, the form having let the key go at its edge.
gboolean Focus(GtkWidget* widget, GtkDirectionType direction) {
  platform::EmbeddedForm* form = LiveForm(widget);
  if (!form || !gtk_widget_get_can_focus(widget) || gtk_widget_has_focus(widget)) return FALSE;
  gtk_widget_grab_focus(widget);
  form->FocusEntered(gdk::EntryFor(direction));
  AsFormArea(widget)->host->Turn();
  return TRUE;
}

gboolean Pointer(GtkWidget* widget, GdkEvent* event) {
  platform::EmbeddedForm* form = LiveForm(widget);
  if (!form) return FALSE;
  Gtk3Host::Impl* host = AsFormArea(widget)->host;
  // A press gives the widget GTK's keyboard focus, as a press in any entry of GTK's would.
  if (event->type == GDK_BUTTON_PRESS && !gtk_widget_has_focus(widget)) gtk_widget_grab_focus(widget);
  host->Follow(form->Hwnd(), widget, event);
  if (!HandlePointer(event)) return FALSE;
  host->Turn();
  return TRUE;
}

gboolean Button(GtkWidget* widget, GdkEventButton* event) {
  return Pointer(widget, reinterpret_cast<GdkEvent*>(event));
}
gboolean Motion(GtkWidget* widget, GdkEventMotion* event) {
  return Pointer(widget, reinterpret_cast<GdkEvent*>(event));
}

gboolean Key(GtkWidget* widget, GdkEventKey* event) {
  platform::EmbeddedForm* form = LiveForm(widget);
  if (!form || (event->type == GDK_KEY_PRESS && !gdk::FormTakesKey(*form, event->keyval, event->state))) return FALSE;
  Gtk3Host::Impl* host = AsFormArea(widget)->host;
  // A key may open a pop-up below the form: where the widget is now is asked of GTK at the press.
  if (event->type == GDK_KEY_PRESS) host->Follow(form->Hwnd(), widget, nullptr);
  if (!HandleKey(event)) return FALSE;
  host->Turn();
  return TRUE;
}

// GTK's theme or font changed: a window that takes the toolkit's look takes the new one.
void StyleUpdated(GtkWidget* widget) {
  GTK_WIDGET_CLASS(g_type_class_peek_parent(G_OBJECT_GET_CLASS(widget)))->style_updated(widget);
  if (!LiveForm(widget)) return;
  window::ToolkitThemeChanged(*AsFormArea(widget)->window);
  AsFormArea(widget)->host->Turn();
}

void Dispose(GObject* object) {
  FormArea* area = G_TYPE_CHECK_INSTANCE_CAST(object, FormAreaType(), FormArea);
  ForgetArea(GTK_WIDGET(object));
  if (LiveForm(GTK_WIDGET(object))) StopReadingLook(*area->window);
  if (area->host && area->form) area->host->embedded.erase(area->form->Hwnd());
  area->host = nullptr;
  delete area->form;
  area->form = nullptr;
  G_OBJECT_CLASS(g_type_class_peek_parent(G_OBJECT_GET_CLASS(object)))->dispose(object);
}

void InitClass(gpointer klass, gpointer) {
  GtkWidgetClass* widget = GTK_WIDGET_CLASS(klass);
  widget->get_preferred_width = PreferredWidth;
  widget->get_preferred_height = PreferredHeight;
  widget->size_allocate = Allocate;
  widget->draw = Draw;
  widget->focus = Focus;
  widget->button_press_event = Button;
  widget->button_release_event = Button;
  widget->motion_notify_event = Motion;
  widget->key_press_event = Key;
  widget->key_release_event = Key;
  widget->style_updated = StyleUpdated;
  G_OBJECT_CLASS(klass)->dispose = Dispose;
  gtk_widget_class_set_accessible_type(widget, FormAccessibleType());
}

GType FormAreaType() {
  static const GType type = g_type_register_static_simple(GTK_TYPE_DRAWING_AREA, "QmGtk3FormArea",
                                                          sizeof(FormAreaClass), InitClass, sizeof(FormArea), nullptr,
                                                          GTypeFlags(0));
  return type;
}

}  // namespace

GtkWidget* NewFormArea(Gtk3Host::Impl* host, Window& window) {
  GtkWidget* widget = GTK_WIDGET(g_object_new(FormAreaType(), nullptr));
  FormArea* area = AsFormArea(widget);
  area->host = host;
  area->form = new platform::EmbeddedForm(window::FormHostOf(window));
  area->window = &window;
  ReadLookThrough(window, widget);
  gtk_widget_set_can_focus(widget, TRUE);
  gtk_widget_add_events(widget, GDK_BUTTON_PRESS_MASK | GDK_BUTTON_RELEASE_MASK | GDK_POINTER_MOTION_MASK |
                                    GDK_KEY_PRESS_MASK | GDK_KEY_RELEASE_MASK);
  return widget;
}

platform::HWND FormAreaHwnd(GtkWidget* area) {
  platform::EmbeddedForm* form = LiveForm(area);
  return form ? form->Hwnd() : 0;
}

Gtk3Host::Impl* FormAreaHost(GtkWidget* area) { return LiveForm(area) ? AsFormArea(area)->host : nullptr; }

void DetachFormArea(GtkWidget* area) {
  ForgetArea(area);
  FormArea* form = AsFormArea(area);
  if (LiveForm(area)) StopReadingLook(*form->window);
  form->host = nullptr;
  delete form->form;
  form->form = nullptr;
}

}  // namespace qm::gtk3
