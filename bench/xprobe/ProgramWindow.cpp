// Starting a program, finding its first drawn frame on the X display, and ending it.
#include "bench/xprobe/ProgramWindow.h"

#include <X11/Xatom.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

namespace qm::bench {

namespace {

// The child leaves with _exit, so buffers and exit handlers copied from the probe don't run a
// second time. A failed exec thus looks like a program that ended with status 127, which stops the
// wait loop.
pid_t Start(char** argv) {
  pid_t pid = fork();
  if (pid == 0) {
    execvp(argv[0], argv);
    std::perror("probe: exec");
    _exit(127);
  }
  return pid;
}

// A mapped window worth watching: drawable and larger than a pixel.
bool IsFrameWindow(Display* display, Window window) {
  XWindowAttributes attributes;
  if (!XGetWindowAttributes(display, window, &attributes)) return false;
  return attributes.c_class == InputOutput && attributes.width > 1 && attributes.height > 1;
}

// True when the window's pixels are not all one colour.
bool ShowsAFrame(Display* display, Window window) {
  XWindowAttributes attributes;
  // XGetImage on a window that isn't viewable is an X protocol error, which by default ends the
  // probe, so the map state is checked first.
  if (!XGetWindowAttributes(display, window, &attributes) || attributes.map_state != IsViewable) return false;
  XImage* image = XGetImage(display, window, 0, 0, static_cast<unsigned>(attributes.width),
                            static_cast<unsigned>(attributes.height), AllPlanes, ZPixmap);
  if (!image) return false;
  const unsigned long first = XGetPixel(image, 0, 0);
  bool varied = false;
  // Every second pixel of every second row is compared, about a quarter of the window, and the
  // scan stops at the first difference.
  for (int y = 0; y < attributes.height && !varied; y += 2)
    for (int x = 0; x < attributes.width && !varied; x += 2) varied = XGetPixel(image, x, y) != first;
  XDestroyImage(image);
  return varied;
}

// Lists only the children that the process's main thread started; the list is empty when the proc
// file can't be read.
std::vector<pid_t> ChildrenOf(pid_t pid) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/task/" + std::to_string(pid) + "/children");
  std::vector<pid_t> children;
  pid_t child;
  while (in >> child) children.push_back(child);
  return children;
}

// True while the started process has not ended; `status` gets its exit status when it has.
bool StillRunning(pid_t pid, int& status) { return waitpid(pid, &status, WNOHANG) == 0; }

}  // namespace

pid_t WindowPid(Display* display, Window window) {
  Atom property = XInternAtom(display, "_NET_WM_PID", True);
  if (property == None) return 0;
  Atom type;
  int format;
  unsigned long count, after;
  unsigned char* data = nullptr;
  pid_t pid = 0;
  if (XGetWindowProperty(display, window, property, 0, 1, False, XA_CARDINAL, &type, &format, &count, &after, &data) ==
          Success &&
      data && count == 1 && format == 32) {
    // Xlib hands back format 32 data as an array of longs, 8 bytes each on 64-bit Linux, hence the
    // unsigned long.
    pid = static_cast<pid_t>(*reinterpret_cast<unsigned long*>(data));
  }
  if (data) XFree(data);
  return pid;
}

double MillisecondsSince(Clock::time_point start) {
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

ShownProgram StartAndWaitForFrame(Display* display, char** argv, double timeoutMs) {
  const Clock::time_point start = Clock::now();
  ShownProgram program;
  program.pid = Start(argv);
  Window watched = 0;
  // StillRunning reaps a process that has ended, so `running` must turn false with it: End then
  // neither signals nor waits for that pid.
  while (MillisecondsSince(start) < timeoutMs && (program.running = StillRunning(program.pid, program.status))) {
    while (XPending(display)) {
      XEvent event;
      XNextEvent(display, &event);
      if (event.type == MapNotify && !watched && IsFrameWindow(display, event.xmap.window)) watched = event.xmap.window;
    }
    if (watched && ShowsAFrame(display, watched)) {
      program.frameMs = MillisecondsSince(start);
      program.window = watched;
      break;
    }
    pollfd fd{ConnectionNumber(display), POLLIN, 0};
    // Drawing sends this connection no event, so the 1 ms limit on the wait is what brings the
    // next look at the pixels.
    poll(&fd, 1, 1);
  }
  // After a timeout this may be a mapped window still of one colour, kept so that End can find its
  // owner; frameMs, not window, tells whether a frame showed.
  if (!program.window) program.window = watched;
  return program;
}

void End(Display* display, ShownProgram& program) {
  if (!program.running) return;
  pid_t owner = program.window ? WindowPid(display, program.window) : 0;
  if (owner > 0 && owner != program.pid) {
    kill(owner, SIGTERM);
  } else {
    std::vector<pid_t> children = ChildrenOf(program.pid);
    if (children.empty()) children.push_back(program.pid);
    for (pid_t child : children) kill(child, SIGTERM);
  }
  // With a wrapper as pid 100 and the program as 101, 101 gets the signal and this waits for 100
  // to finish its report.
  waitpid(program.pid, &program.status, 0);
  program.running = false;
}

void ClickAt(Display* display, Window window, double fx, double fy) {
  XWindowAttributes attributes;
  Window child = 0;
  int x = 0, y = 0;
  XGetWindowAttributes(display, window, &attributes);
  // XTest takes root coordinates: in a 400 by 300 window, (0.5, 0.25) is (200, 75), to which the
  // window's position on the root is added.
  XTranslateCoordinates(display, window, DefaultRootWindow(display), static_cast<int>(fx * attributes.width),
                        static_cast<int>(fy * attributes.height), &x, &y, &child);
  XTestFakeMotionEvent(display, DefaultScreen(display), x, y, CurrentTime);
  XTestFakeButtonEvent(display, 1, True, CurrentTime);
  // The events may still sit in Xlib's output buffer here; the caller has to flush or sync.
  XTestFakeButtonEvent(display, 1, False, CurrentTime);
}

}  // namespace qm::bench
