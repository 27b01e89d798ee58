// Start-up timing: runs a program on the X display and reports the time from its start to its first drawn frame.
//
// Usage: first_frame [--timeout-ms N] -- program args...
// The program is started, the first top-level window it maps is watched until its pixels are no longer all one
// colour (on a server whose root is plain black, that is the first frame the program put on screen), and the
// elapsed time is printed as "frame_ms <ms>". The program is then ended with SIGTERM: the process that owns the
// window when it names itself (_NET_WM_PID), else the started process's children (a wrapper such as /usr/bin/time
// then reports on the program), else the started process. Exit status 0 when a frame showed, 2 on timeout.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

double MillisecondsSince(Clock::time_point start) {
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

pid_t Start(char** argv) {
  pid_t pid = fork();
  if (pid == 0) {
    execvp(argv[0], argv);
    std::perror("first_frame: exec");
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
  if (!XGetWindowAttributes(display, window, &attributes) || attributes.map_state != IsViewable) return false;
  XImage* image = XGetImage(display, window, 0, 0, static_cast<unsigned>(attributes.width),
                            static_cast<unsigned>(attributes.height), AllPlanes, ZPixmap);
  if (!image) return false;
  const unsigned long first = XGetPixel(image, 0, 0);
  bool varied = false;
  for (int y = 0; y < attributes.height && !varied; y += 2)
    for (int x = 0; x < attributes.width && !varied; x += 2) varied = XGetPixel(image, x, y) != first;
  XDestroyImage(image);
  return varied;
}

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
    pid = static_cast<pid_t>(*reinterpret_cast<unsigned long*>(data));
  }
  if (data) XFree(data);
  return pid;
}

std::vector<pid_t> ChildrenOf(pid_t pid) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/task/" + std::to_string(pid) + "/children");
  std::vector<pid_t> children;
  pid_t child;
  while (in >> child) children.push_back(child);
  return children;
}

void End(Display* display, Window window, pid_t started) {
  pid_t owner = window ? WindowPid(display, window) : 0;
  if (owner > 0 && owner != started) {
    kill(owner, SIGTERM);
    return;
  }
  std::vector<pid_t> children = ChildrenOf(started);
  if (children.empty()) children.push_back(started);
  for (pid_t child : children) kill(child, SIGTERM);
}

// True while the started process has not ended; `status` gets its exit status when it has.
bool StillRunning(pid_t pid, int& status) { return waitpid(pid, &status, WNOHANG) == 0; }

// Starts the program and watches for its first top-level window to show a frame; ends the program either way.
// Returns the milliseconds from its start to that frame, or -1 when none showed within the timeout.
double TimeFirstFrame(Display* display, char** program, double timeoutMs) {
  const Clock::time_point start = Clock::now();
  const pid_t pid = Start(program);
  Window watched = 0;
  double frameMs = -1;
  int status = 0;
  bool running = true;
  while (MillisecondsSince(start) < timeoutMs && (running = StillRunning(pid, status))) {
    while (XPending(display)) {
      XEvent event;
      XNextEvent(display, &event);
      if (event.type == MapNotify && !watched && IsFrameWindow(display, event.xmap.window)) watched = event.xmap.window;
    }
    if (watched && ShowsAFrame(display, watched)) {
      frameMs = MillisecondsSince(start);
      break;
    }
    pollfd fd{ConnectionNumber(display), POLLIN, 0};
    poll(&fd, 1, 1);
  }
  if (running) {
    End(display, watched, pid);
    waitpid(pid, &status, 0);
  }
  return frameMs;
}

}  // namespace

int main(int argc, char** argv) {
  double timeoutMs = 10000;
  int at = 1;
  for (; at < argc && std::strcmp(argv[at], "--") != 0; ++at) {
    if (std::strcmp(argv[at], "--timeout-ms") == 0 && at + 1 < argc) timeoutMs = std::atof(argv[++at]);
  }
  if (at + 1 >= argc) {
    std::fprintf(stderr, "usage: first_frame [--timeout-ms N] -- program args...\n");
    return 64;
  }
  Display* display = XOpenDisplay(nullptr);
  if (!display) {
    std::fprintf(stderr, "first_frame: cannot open the display\n");
    return 1;
  }
  // Map notifications of the root's children: the program's top-level windows.
  XSelectInput(display, DefaultRootWindow(display), SubstructureNotifyMask);
  XSync(display, False);
  const double frameMs = TimeFirstFrame(display, argv + at + 1, timeoutMs);
  XCloseDisplay(display);
  if (frameMs < 0) {
    std::fprintf(stderr, "first_frame: no frame within %.0f ms\n", timeoutMs);
    return 2;
  }
  std::printf("frame_ms %.3f\n", frameMs);
  return 0;
}
