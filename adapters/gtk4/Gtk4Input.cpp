// GTK 4's event controllers on a widget that shows a window of ours: presses, releases, motion, the wheel and
// keys turned into the run time's input at screen pixels, each from its own event's position.
#include <gtk/gtk.h>

#include <algorithm>
#include <cmath>

#include "adapters/gdk/GdkInput.h"
#include "adapters/gtk4/Gtk4HostImpl.h"
#include "platform/core/Input.h"
#include "platform/core/Messages.h"
#include "platform/core/Window.h"

namespace qm::gtk4 {

namespace {

int16_t ShiftOf(GtkEventController* controller) {
  return gdk::ShiftStateFor(gtk_event_controller_get_current_event_state(controller));
}

// The screen point of (x, y) in the view at the time of the event: the view's place is asked of the X server,
// and the window of ours that it shows moves there first, so that pop-ups placed from it land right.
std::optional<platform::POINT> AtEvent(GtkWidget* view, ViewState& state, double x, double y) {
  const std::optional<platform::POINT> origin = ScreenOrigin(view);
  if (!origin) return std::nullopt;
  state.host->Follow(state.hwnd, *origin);
  return platform::POINT{origin->x + static_cast<int32_t>(std::floor(x)),
                         origin->y + static_cast<int32_t>(std::floor(y))};
}

// A press or a release. GTK's count of presses is left out: the run time times double clicks itself.
void Button(GtkGestureClick* gesture, double x, double y, GtkWidget* view, bool down) {
  ViewState* state = LiveView(view);
  const std::optional<platform::MouseButton> button = gdk::ButtonFor(
      gtk_gesture_single_get_current_button(GTK_GESTURE_SINGLE(gesture)));
  if (!state || !button) return;
  gtk_gesture_set_state(GTK_GESTURE(gesture), GTK_EVENT_SEQUENCE_CLAIMED);
  // A press gives an embedded form GTK's keyboard focus, as a press in any entry of GTK's would.
  if (down && state->form && !gtk_widget_has_focus(view)) gtk_widget_grab_focus(view);
  const std::optional<platform::POINT> at = AtEvent(view, *state, x, y);
  if (!at) return;
  const int16_t shift = ShiftOf(GTK_EVENT_CONTROLLER(gesture));
  if (down) platform::InputMouseDown(*at, *button, shift);
  else platform::InputMouseUp(*at, *button, shift);
  state->host->Turn();
}

void Pressed(GtkGestureClick* gesture, int, double x, double y, gpointer view) {
  Button(gesture, x, y, GTK_WIDGET(view), true);
}

void Released(GtkGestureClick* gesture, int, double x, double y, gpointer view) {
  Button(gesture, x, y, GTK_WIDGET(view), false);
}

void Moved(GtkEventControllerMotion* motion, double x, double y, gpointer data) {
  auto* view = GTK_WIDGET(data);
  ViewState* state = LiveView(view);
  if (!state) return;
  const std::optional<platform::POINT> at = AtEvent(view, *state, x, y);
  if (!at) return;
  platform::InputMouseMove(*at, ShiftOf(GTK_EVENT_CONTROLLER(motion)));
  state->host->Turn();
}

// A notch of the wheel away from the user is a step forward, at the point of the wheel's own event.
gboolean Scrolled(GtkEventControllerScroll* scroll, double, double dy, gpointer data) {
  auto* view = GTK_WIDGET(data);
  ViewState* state = LiveView(view);
  GdkEvent* event = gtk_event_controller_get_current_event(GTK_EVENT_CONTROLLER(scroll));
  double x = 0, y = 0;
  if (!state || dy == 0 || !event || !gdk_event_get_position(event, &x, &y)) return FALSE;
  GtkNative* native = gtk_widget_get_native(view);
  const std::optional<platform::POINT> surface = SurfaceOrigin(native);
  const std::optional<platform::POINT> origin = ScreenOrigin(view);
  if (!surface || !origin) return FALSE;
  state->host->Follow(state->hwnd, *origin);
  const platform::POINT at{surface->x + static_cast<int32_t>(std::floor(x)),
                           surface->y + static_cast<int32_t>(std::floor(y))};
  const double notches = std::clamp(-dy, -100.0, 100.0);
  platform::InputMouseWheel(at, static_cast<int16_t>(std::lround(notches * platform::WHEEL_DELTA)),
                            ShiftOf(GTK_EVENT_CONTROLLER(scroll)));
  state->host->Turn();
  return TRUE;
}

gboolean KeyPressed(GtkEventControllerKey*, guint keyval, guint, GdkModifierType modifiers, gpointer data) {
  auto* view = GTK_WIDGET(data);
  ViewState* state = LiveView(view);
  if (!state || (state->form && !gdk::FormTakesKey(*state->form, keyval, modifiers))) return FALSE;
  // A key may open a pop-up below the form: where the widget is now is asked at the press.
  if (const std::optional<platform::POINT> origin = ScreenOrigin(view)) state->host->Follow(state->hwnd, *origin);
  if (!gdk::KeyPressed(keyval, modifiers)) return FALSE;
  state->host->Turn();
  return TRUE;
}

void KeyReleased(GtkEventControllerKey*, guint keyval, guint, GdkModifierType modifiers, gpointer data) {
  ViewState* state = LiveView(GTK_WIDGET(data));
  if (state && gdk::KeyReleased(keyval, modifiers)) state->host->Turn();
}

// A press or release on a GTK window's own widgets while a pop-up of ours holds the pointer: the pop-up has it
// (and closes, as on a press anywhere outside it), not the widget under it. Presses on our views are theirs.
void Outside(GtkGestureClick* gesture, double x, double y, Gtk4Host::Impl* host, bool down) {
  GtkWidget* window = gtk_event_controller_get_widget(GTK_EVENT_CONTROLLER(gesture));
  if (down) {
    if (!host->PopupHoldsPointer()) return;
    for (GtkWidget* w = gtk_widget_pick(window, x, y, GTK_PICK_DEFAULT); w; w = gtk_widget_get_parent(w))
      if (IsFormView(w)) return;
  }
  const std::optional<platform::MouseButton> button = gdk::ButtonFor(
      gtk_gesture_single_get_current_button(GTK_GESTURE_SINGLE(gesture)));
  const std::optional<platform::POINT> origin = ScreenOrigin(window);
  if (!button || !origin) return;
  gtk_gesture_set_state(GTK_GESTURE(gesture), GTK_EVENT_SEQUENCE_CLAIMED);
  const platform::POINT at{origin->x + static_cast<int32_t>(std::floor(x)),
                           origin->y + static_cast<int32_t>(std::floor(y))};
  const int16_t shift = ShiftOf(GTK_EVENT_CONTROLLER(gesture));
  if (down) platform::InputMouseDown(at, *button, shift);
  else platform::InputMouseUp(at, *button, shift);
  host->Turn();
}

void OutsidePressed(GtkGestureClick* gesture, int, double x, double y, gpointer host) {
  Outside(gesture, x, y, static_cast<Gtk4Host::Impl*>(host), true);
}

void OutsideReleased(GtkGestureClick* gesture, int, double x, double y, gpointer host) {
  // Only the release of a press the pop-up took: the gesture claimed it.
  if (gtk_gesture_get_sequence_state(GTK_GESTURE(gesture), gtk_gesture_single_get_current_sequence(GTK_GESTURE_SINGLE(
                                                               gesture))) == GTK_EVENT_SEQUENCE_CLAIMED)
    Outside(gesture, x, y, static_cast<Gtk4Host::Impl*>(host), false);
}

}  // namespace

void RouteOutsidePresses(Gtk4Host::Impl* host, GtkWidget* window) {
  for (GtkEventController* router : host->outsideRouters)
    if (router && gtk_event_controller_get_widget(router) == window) return;
  GtkGesture* click = gtk_gesture_click_new();
  gtk_gesture_single_set_button(GTK_GESTURE_SINGLE(click), 0);
  gtk_event_controller_set_propagation_phase(GTK_EVENT_CONTROLLER(click), GTK_PHASE_CAPTURE);
  g_signal_connect(click, "pressed", G_CALLBACK(OutsidePressed), host);
  g_signal_connect(click, "released", G_CALLBACK(OutsideReleased), host);
  gtk_widget_add_controller(window, GTK_EVENT_CONTROLLER(click));
  host->outsideRouters.push_back(GTK_EVENT_CONTROLLER(click));
  g_object_add_weak_pointer(G_OBJECT(click), reinterpret_cast<gpointer*>(&host->outsideRouters.back()));
}

void AddInputControllers(GtkWidget* view) {
  GtkGesture* click = gtk_gesture_click_new();
  gtk_gesture_single_set_button(GTK_GESTURE_SINGLE(click), 0);
  g_signal_connect(click, "pressed", G_CALLBACK(Pressed), view);
  g_signal_connect(click, "released", G_CALLBACK(Released), view);
  gtk_widget_add_controller(view, GTK_EVENT_CONTROLLER(click));
  GtkEventController* motion = gtk_event_controller_motion_new();
  g_signal_connect(motion, "motion", G_CALLBACK(Moved), view);
  gtk_widget_add_controller(view, motion);
  GtkEventController* scroll = gtk_event_controller_scroll_new(
      GtkEventControllerScrollFlags(GTK_EVENT_CONTROLLER_SCROLL_VERTICAL | GTK_EVENT_CONTROLLER_SCROLL_DISCRETE));
  g_signal_connect(scroll, "scroll", G_CALLBACK(Scrolled), view);
  gtk_widget_add_controller(view, scroll);
  GtkEventController* keys = gtk_event_controller_key_new();
  g_signal_connect(keys, "key-pressed", G_CALLBACK(KeyPressed), view);
  g_signal_connect(keys, "key-released", G_CALLBACK(KeyReleased), view);
  gtk_widget_add_controller(view, keys);
}

}  // namespace qm::gtk4
