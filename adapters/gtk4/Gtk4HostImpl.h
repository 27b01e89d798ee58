// The inside of the GTK 4 host, shared by the host, the widget that shows a window of ours and its input.
#pragma once
#include <gtk/gtk.h>

#include <list>
#include <memory>
#include <optional>

#include "adapters/common/ToolkitWindows.h"
#include "include/qm/Gtk4.h"
#include "platform/backend/embedded/EmbeddedForm.h"

namespace qm {

struct Gtk4Host::Impl : adapters::ShownWindows<GtkWidget> {
  guint idle = 0;
  guint timer = 0;
  // The window that holds the run time's pointer, 0 for none.
  platform::HWND capture = 0;
  // While a window of ours follows its GTK widget to where the X server says it is, GTK is not asked to move it.
  bool following = false;
  GtkCssProvider* popupStyle = nullptr;
  // The controllers that route presses outside our pop-ups, one on each GTK window that shows our forms; a
  // window that goes takes its controller with it (each entry a weak pointer).
  std::list<GtkEventController*> outsideRouters;

  void Changed(platform::HWND hwnd);
  void Destroyed(platform::HWND hwnd);
  // The top-level window of ours shown in a widget lies at `origin` on the screen, as the widget does now.
  void Follow(platform::HWND topLevel, platform::POINT origin);
  // A pop-up of ours (the month list, the palette) holds the run time's pointer.
  bool PopupHoldsPointer() const;

 private:
  GtkWidget* OwnerView() const;
  void ShowPopover(platform::HWND hwnd, const platform::RECT& place);
  void ShowWindow(platform::HWND hwnd, const platform::RECT& place);
};

namespace gtk4 {

// What a widget that shows a window of ours knows: the host, the window, and for an embedded form its layout
// and focus (null for a pop-up or a window of its own).
struct ViewState {
  Gtk4Host::Impl* host = nullptr;
  platform::HWND hwnd = 0;
  std::unique_ptr<platform::EmbeddedForm> form;
  Window* window = nullptr;  // an embedded form's window, touched only while the view lives
};

// A new widget (floating) that shows one of the run time's top-level windows and hands it the widget's input:
// an embedded form, sized by its layout and in GTK's focus chain, or, without `form`, a pop-up's or a dialog's
// whole picture.
GtkWidget* NewFormView(Gtk4Host::Impl* host, platform::HWND hwnd, std::unique_ptr<platform::EmbeddedForm> form);
// Whether a widget is one of these views.
bool IsFormView(GtkWidget* widget);
// The view's state while the view, its host and its window live; nullptr once any went.
ViewState* LiveView(GtkWidget* view);
// The host goes before the view: the view shows nothing from now on.
void DetachFormView(GtkWidget* view);
// GTK's look as the window's calendars take it, read through the view that shows the window (Gtk4Look.cpp): from
// now on, no longer, and again after the view's CSS changed.
void ReadLookThrough(Window& window, GtkWidget* view);
void StopReadingLook(Window& window);
void ThemeChanged(Window& window);
// The pointer, wheel and key controllers of a view.
void AddInputControllers(GtkWidget* view);
// Presses on the other widgets of a GTK window that shows our forms reach the pop-up that holds the run time's
// pointer, as presses anywhere do in the other hosts; installed once per window.
void RouteOutsidePresses(Gtk4Host::Impl* host, GtkWidget* window);

// Where a widget's top-left lies on the screen now, asked of the X server; nothing before it shows.
std::optional<platform::POINT> ScreenOrigin(GtkWidget* widget);
// Where a native's surface (the X window that takes its events) lies on the screen now.
std::optional<platform::POINT> SurfaceOrigin(GtkNative* native);
// The display's size and density, and the work area of the monitor a place starts on.
platform::ScreenMetrics DisplayMetrics();
platform::RECT WorkAreaAt(const platform::RECT& place);

}  // namespace gtk4
}  // namespace qm
