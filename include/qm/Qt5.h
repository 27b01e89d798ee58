/// \file
/// The Qt 5 adapter: qm::Window forms inside Qt windows, as Qt widgets, run by Qt's event loop
// (libqmcalendar-qt5; CMake target qmcontrols::qmcalendar-qt5). The program links Qt 5 Widgets itself.
#pragma once
#include <memory>

#include "Export.h"
#include "Window.h"

class QWidget;

namespace qm {

/// The host of the forms in a Qt program: one per program, made after the QApplication on its thread. Input,
/// timers and painting run in Qt's event loop (QApplication::exec); the controls' pop-ups (the month list,
/// the palette) are Qt pop-up windows.
class QM_EXPORT Qt5Host {
 public:
  /// Throws std::runtime_error when no QApplication lives or another host lives.
  Qt5Host();
  ~Qt5Host();
  Qt5Host(const Qt5Host&) = delete;
  Qt5Host& operator=(const Qt5Host&) = delete;

  /// A new Qt widget with the given parent that shows the window's form and sends it the widget's pointer and
  /// keys; the form shows with it. A window is embedded once; the window outlives the widget or the widget
  /// shows nothing once the window went.
  QWidget* Embed(Window& window, QWidget* parent = nullptr);

  struct Impl;

 private:
  std::unique_ptr<Impl> impl_;
};

}  // namespace qm
