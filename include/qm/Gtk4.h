/// \file
/// The GTK 4 adapter: qm::Window forms inside GTK 4 windows, as GTK widgets, run by GTK's main loop on its X11
// backend (libqmcalendar-gtk4; CMake target qmcontrols::qmcalendar-gtk4). The program links GTK 4 itself.
#pragma once
#include <memory>

#include "Export.h"
#include "Window.h"

/// GTK's widget type, declared here so that the header needs no GTK header.
typedef struct _GtkWidget GtkWidget;

namespace qm {

/// The host of the forms in a GTK 4 program: one per program, made after gtk_init on GTK's thread, on GTK's X11
/// backend (GDK_BACKEND=x11 where the desktop offers Wayland too). Input, timers and painting run in GTK's main
/// loop; the controls' pop-ups (the month list, the palette) are GTK popovers, and their other windows (dialogs)
/// GTK windows.
class QM_EXPORT Gtk4Host {
 public:
  /// Throws std::runtime_error when GTK has no display, its display is not an X11 one, or another host lives.
  Gtk4Host();
  ~Gtk4Host();
  Gtk4Host(const Gtk4Host&) = delete;
  Gtk4Host& operator=(const Gtk4Host&) = delete;

  /// A new GTK widget (floating, as new widgets are) that shows the window's form and sends it the widget's
  /// pointer and keys; the form shows with it. A window is embedded once; the window outlives the widget or
  /// the widget shows nothing once the window went.
  GtkWidget* Embed(Window& window);

  struct Impl;

 private:
  std::unique_ptr<Impl> impl_;
};

}  // namespace qm
