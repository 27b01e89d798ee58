// A program under measurement on the X display: started, its first top-level window watched until it shows a
// drawn frame, and ended. Shared by the start-up and the key-latency probes.
#pragma once
#include <X11/Xlib.h>
#include <sys/types.h>

#include <chrono>

namespace qm::bench {

using Clock = std::chrono::steady_clock;

double MillisecondsSince(Clock::time_point start);

struct ShownProgram {
  pid_t pid = 0;        // the started process (a wrapper such as /usr/bin/time, or the program itself)
  Window window = 0;    // its first top-level window that showed a frame, 0 when none did
  double frameMs = -1;  // from the start to that frame, -1 when none showed within the timeout
  bool running = false;
  int status = 0;  // the exit status once it ended
};

// Starts argv's program and watches the root's new top-level windows (the caller selected
// SubstructureNotifyMask on the root and synced before) until one's pixels are no longer all one colour: on a
// server whose root is plain black, the first frame the program put on screen.
ShownProgram StartAndWaitForFrame(Display* display, char** argv, double timeoutMs);
// Ends the program with SIGTERM: the process that owns the window when it names itself (_NET_WM_PID), else
// the started process's children (a wrapper then reports on the program), else the started process; then
// waits for the started process.
void End(Display* display, ShownProgram& program);
// The process that names itself the owner of the window (_NET_WM_PID), 0 when none does.
pid_t WindowPid(Display* display, Window window);
// Moves the pointer to the fraction (fx, fy) of the window's width and height and clicks the first button there
// through XTest (a day of a calendar whose keyboard starts on its buttons).
void ClickAt(Display* display, Window window, double fx, double fy);

}  // namespace qm::bench
