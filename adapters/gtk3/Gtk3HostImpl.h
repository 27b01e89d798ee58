// The inside of the GTK 3 host, shared by the host and the widget that shows a form.
#pragma once
#include <gtk/gtk.h>

#include "adapters/common/ToolkitWindows.h"
#include "include/qm/Gtk3.h"

namespace qm {

struct Gtk3Host::Impl : adapters::ShownWindows<GtkWidget> {
  guint idle = 0;
  guint timer = 0;
  platform::HWND capture = 0;
  bool grabbed = false;
  // While a window of ours follows its GTK window to where GTK says it is, GTK is not asked to move it.
  bool following = false;

  void Changed(platform::HWND hwnd);
  void ChangedPopup(platform::HWND hwnd);
  void Destroyed(platform::HWND hwnd);
  void UpdateGrab();
  GtkWidget* MakePopup(platform::HWND hwnd);
  // The top-level window of ours shown in `widget` lies where the event's window shows on the screen.
  void Follow(platform::HWND topLevel, GtkWidget* widget, const GdkEvent* event);
};

namespace gtk3 {

// A new widget that shows the form: its natural and least sizes, its fit to what GTK allocates, painting from
// the kept picture, pointer and keys, and GTK's focus chain through the form's tab stops.
GtkWidget* NewFormArea(Gtk3Host::Impl* host, Window& window);
// The host goes before the widget: the widget shows nothing from now on.
void DetachFormArea(GtkWidget* area);

}  // namespace gtk3
}  // namespace qm
