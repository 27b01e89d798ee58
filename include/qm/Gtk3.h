/// \file
/// The GTK 3 adapter: qm::Window forms inside GTK windows, as GTK widgets, run by GTK's main loop
// (libqmcalendar-gtk3; CMake target qmcontrols::qmcalendar-gtk3). The program links GTK 3 itself.
#pragma once
#include <memory>

#include "Export.h"
#include "Window.h"

/// GTK's widget type, declared here so that the header needs no GTK header.
typedef struct _GtkWidget GtkWidget;

namespace qm {

/// The host of the forms in a GTK program: one per program, made after gtk_init on GTK's thread. Input, timers
/// and painting run in GTK's main loop (gtk_main); the controls' pop-ups (the month list, the palette) are GTK
/// pop-up windows.
class QM_EXPORT Gtk3Host {
 public:
  /// Throws std::runtime_error when GTK has no display or another host lives.
  Gtk3Host();
  ~Gtk3Host();
  Gtk3Host(const Gtk3Host&) = delete;
  Gtk3Host& operator=(const Gtk3Host&) = delete;

  /// A new GTK widget (floating, as new widgets are) that shows the window's form and sends it the widget's
  /// pointer and keys; the form shows with it. A window is embedded once; the window outlives the widget or
  /// the widget shows nothing once the window went.
  GtkWidget* Embed(Window& window);

  struct Impl;

 private:
  std::unique_ptr<Impl> impl_;
};

}  // namespace qm
