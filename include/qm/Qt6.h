/// \file
/// The Qt 6 adapter: qm::Window forms inside Qt windows, as Qt widgets, run by Qt's event loop
// (libqmcalendar-qt6; CMake target qmcontrols::qmcalendar-qt6). The program links Qt 6 Widgets itself.
#pragma once
#include <memory>

#include "Export.h"
#include "Window.h"

class QWidget;

namespace qm {

/// The host of the forms in a Qt program: one per program, made after the QApplication on its thread. Input,
/// timers and painting run in Qt's event loop (QApplication::exec); the controls' pop-ups (the month list,
/// the palette) are Qt pop-up windows.
class QM_EXPORT Qt6Host {
 public:
  /// Throws std::runtime_error when no QApplication lives or another host lives.
  Qt6Host();
  ~Qt6Host();
  Qt6Host(const Qt6Host&) = delete;
  Qt6Host& operator=(const Qt6Host&) = delete;

  /// A new Qt widget with the given parent that shows the window's form and sends it the widget's pointer and
  /// keys; the form shows with it. A window is embedded once; the window outlives the widget or the widget
  /// shows nothing once the window went.
  QWidget* Embed(Window& window, QWidget* parent = nullptr);

  struct Impl;

 private:
  std::unique_ptr<Impl> impl_;
};

}  // namespace qm
