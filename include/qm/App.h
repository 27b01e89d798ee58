/// \file
/// The on-screen host for C++ programs: qm::Window forms as windows of their own on the display, with real
// input and time, and the loop that runs them (libqmcalendar-sdl; CMake target qmcontrols::qmcalendar-sdl).
#pragma once
#include <cstdint>
#include <memory>

#include "Export.h"
#include "Window.h"

namespace qm {

/// One per program, on the thread that runs the windows.
class QM_EXPORT App {
 public:
  /// Opens the display; dpi 0 takes the display's density. Throws std::runtime_error with the reason when no
  /// display can be opened or another host lives.
  explicit App(int32_t dpi = 0);
  ~App();
  App(const App&) = delete;
  App& operator=(const App&) = delete;

  /// Runs the loop (input, timers, painting) until no window is open or the window system asks the program to
  /// quit; then returns 0. An error escaping a control while the loop delivers input is written to standard
  /// error and the loop goes on.
  int Run();

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace qm
