// Key latency on the X server: from a key pressed through XTest to the first change of the program's window that
// the X DAMAGE extension reports.
//
// Usage: key_to_damage [--keys N] [--timeout-ms N] [--click FX,FY] [--server-pid PID] [--shot FILE] -- program...
// The program is started and its first top-level window watched until it shows a frame; the window then gets
// the keyboard, and Right and Left are pressed in turn (a calendar's selection moves a day each way). For each
// press the time from sending it to the server's damage report is taken; the key is released and the window
// left to settle before the next. --click first clicks the window at that fraction of its width and height (a
// day of a calendar whose keyboard starts on its buttons). Prints "key_ms <median>", "key_presses <answered>",
// "key_missed <n>" and "key_changed X Y W H", the box of the window's pixels the first press changed (written as
// a PPM picture of the window after it to --shot), so that a run shows which part the keys moved; with
// --server-pid, "server_us_per_key": the X server's CPU time over the presses (its schedstat) per press, and
// "client_us_per_key", the program's (all threads of the process that owns the window, _NET_WM_PID).
// Exit status 0 when at least one press was answered.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/extensions/Xdamage.h>
#include <X11/keysym.h>
#include <dirent.h>
#include <poll.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <string>
#include <cstdlib>
#include <cstring>
#include <thread>
#include <vector>

#include "bench/xprobe/ProgramWindow.h"

namespace {

using qm::bench::Clock;
using qm::bench::MillisecondsSince;

// Waits for the damage report of `damage`; false when none came within timeoutMs.
bool WaitForDamage(Display* display, int damageEvent, double timeoutMs) {
  const Clock::time_point start = Clock::now();
  while (true) {
    while (XPending(display)) {
      XEvent event;
      XNextEvent(display, &event);
      if (event.type == damageEvent + XDamageNotify) return true;
    }
    const double left = timeoutMs - MillisecondsSince(start);
    if (left <= 0) return false;
    pollfd fd{ConnectionNumber(display), POLLIN, 0};
    poll(&fd, 1, static_cast<int>(left) + 1);
  }
}

// Lets the window settle, then forgets what changed in it and every report so far.
void Settle(Display* display, Damage damage, int ms) {
  std::this_thread::sleep_for(std::chrono::milliseconds(ms));
  XDamageSubtract(display, damage, 0, 0);
  XSync(display, False);
  while (XPending(display)) {
    XEvent event;
    XNextEvent(display, &event);
  }
}

// The CPU time a process has run, all its threads, nanoseconds (their scheduler statistics), 0 when unknown.
uint64_t CpuNs(long pid) {
  uint64_t ns = 0;
  const std::string tasks = "/proc/" + std::to_string(pid) + "/task";
  if (DIR* dir = opendir(tasks.c_str())) {
    while (const dirent* entry = readdir(dir)) {
      if (entry->d_name[0] == '.') continue;
      std::ifstream stat(tasks + "/" + entry->d_name + "/schedstat");
      uint64_t task = 0;
      if (stat >> task) ns += task;
    }
    closedir(dir);
  }
  return ns;
}

// The window's pixels, 0x00RRGGBB, row after row; empty when the server gave none.
std::vector<uint32_t> Pixels(Display* display, Window window, int* width, int* height) {
  XWindowAttributes attributes;
  if (!XGetWindowAttributes(display, window, &attributes)) return {};
  *width = attributes.width;
  *height = attributes.height;
  XImage* image = XGetImage(display, window, 0, 0, static_cast<unsigned>(*width), static_cast<unsigned>(*height),
                            AllPlanes, ZPixmap);
  if (!image) return {};
  std::vector<uint32_t> pixels(static_cast<size_t>(*width) * static_cast<size_t>(*height));
  for (int y = 0; y < *height; ++y)
    for (int x = 0; x < *width; ++x)
      pixels[static_cast<size_t>(y) * static_cast<size_t>(*width) + static_cast<size_t>(x)] = static_cast<uint32_t>(
          XGetPixel(image, x, y) & 0xFFFFFF);
  XDestroyImage(image);
  return pixels;
}

void WritePpm(const char* path, const std::vector<uint32_t>& pixels, int width, int height) {
  std::ofstream out(path, std::ios::binary);
  out << "P6\n" << width << " " << height << "\n255\n";
  for (uint32_t p : pixels) {
    const char rgb[3] = {static_cast<char>(p >> 16), static_cast<char>(p >> 8), static_cast<char>(p)};
    out.write(rgb, 3);
  }
}

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  const size_t n = values.size();
  return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

}  // namespace

int main(int argc, char** argv) {
  int keys = 100;
  double timeoutMs = 10000;
  double clickX = -1, clickY = -1;
  long serverPid = 0;
  const char* shot = nullptr;
  int at = 1;
  for (; at < argc && std::strcmp(argv[at], "--") != 0; ++at) {
    if (std::strcmp(argv[at], "--keys") == 0 && at + 1 < argc) keys = std::atoi(argv[++at]);
    else if (std::strcmp(argv[at], "--timeout-ms") == 0 && at + 1 < argc) timeoutMs = std::atof(argv[++at]);
    else if (std::strcmp(argv[at], "--click") == 0 && at + 1 < argc)
      std::sscanf(argv[++at], "%lf,%lf", &clickX, &clickY);
    else if (std::strcmp(argv[at], "--server-pid") == 0 && at + 1 < argc) serverPid = std::atol(argv[++at]);
    else if (std::strcmp(argv[at], "--shot") == 0 && at + 1 < argc) shot = argv[++at];
  }
  if (at + 1 >= argc || keys <= 0) {
    std::fprintf(stderr, "usage: key_to_damage [--keys N] [--timeout-ms N] -- program args...\n");
    return 64;
  }
  Display* display = XOpenDisplay(nullptr);
  if (!display) {
    std::fprintf(stderr, "key_to_damage: cannot open the display\n");
    return 1;
  }
  int damageEvent = 0, damageError = 0, xtestEvent = 0, xtestError = 0, major = 0, minor = 0;
  if (!XDamageQueryExtension(display, &damageEvent, &damageError) ||
      !XTestQueryExtension(display, &xtestEvent, &xtestError, &major, &minor)) {
    std::fprintf(stderr, "key_to_damage: the X server lacks DAMAGE or XTEST\n");
    return 1;
  }
  XSelectInput(display, DefaultRootWindow(display), SubstructureNotifyMask);
  XSync(display, False);
  qm::bench::ShownProgram program = qm::bench::StartAndWaitForFrame(display, argv + at + 1, timeoutMs);
  if (program.frameMs < 0) {
    qm::bench::End(display, program);
    std::fprintf(stderr, "key_to_damage: no frame within %.0f ms\n", timeoutMs);
    return 2;
  }
  // The pointer away in the root's corner, the keyboard on the program's window.
  XSelectInput(display, DefaultRootWindow(display), NoEventMask);
  XTestFakeMotionEvent(display, DefaultScreen(display), 0, 0, CurrentTime);
  XSetInputFocus(display, program.window, RevertToPointerRoot, CurrentTime);
  if (clickX >= 0) {
    // A day of the calendar clicked: it is selected and has the keyboard, as a user would start.
    qm::bench::ClickAt(display, program.window, clickX, clickY);
    XSync(display, False);
  }
  Damage damage = XDamageCreate(display, program.window, XDamageReportNonEmpty);
  Settle(display, damage, 500);
  int width = 0, height = 0;
  const std::vector<uint32_t> before = Pixels(display, program.window, &width, &height);
  uint64_t serverBefore = 0, clientBefore = 0;
  const pid_t client = qm::bench::WindowPid(display, program.window);

  const KeyCode right = XKeysymToKeycode(display, XK_Right), left = XKeysymToKeycode(display, XK_Left);
  std::vector<double> samples;
  int missed = 0;
  for (int i = 0; i < keys; ++i) {
    const KeyCode key = i % 2 == 0 ? right : left;
    const Clock::time_point start = Clock::now();
    XTestFakeKeyEvent(display, key, True, CurrentTime);
    XFlush(display);
    if (WaitForDamage(display, damageEvent, 1000)) samples.push_back(MillisecondsSince(start));
    else ++missed;
    XTestFakeKeyEvent(display, key, False, CurrentTime);
    XFlush(display);
    Settle(display, damage, 30);
    if (i == 0) {
      // What the first press changed: the box of the pixels that differ.
      int w = 0, h = 0;
      const std::vector<uint32_t> after = Pixels(display, program.window, &w, &h);
      int left = w, top = h, right = -1, bottom = -1;
      for (int y = 0; after.size() == before.size() && w == width && y < h; ++y)
        for (int x = 0; x < w; ++x)
          if (after[static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)] !=
              before[static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)]) {
            left = std::min(left, x), top = std::min(top, y), right = std::max(right, x), bottom = std::max(bottom, y);
          }
      if (right >= 0)
        std::printf("key_changed %d %d %d %d of %d %d\n", left, top, right - left + 1, bottom - top + 1, w, h);
      else std::printf("key_changed none\n");
      if (shot) WritePpm(shot, after, w, h);
      // The server's time counts from here: the pictures taken above are no work of the program's.
      serverBefore = serverPid ? CpuNs(serverPid) : 0;
      clientBefore = client ? CpuNs(client) : 0;
    }
  }
  const uint64_t serverAfter = serverPid ? CpuNs(serverPid) : 0, clientAfter = client ? CpuNs(client) : 0;
  XDamageDestroy(display, damage);
  qm::bench::End(display, program);
  XCloseDisplay(display);
  if (samples.empty()) {
    std::fprintf(stderr, "key_to_damage: no press changed the window\n");
    return 2;
  }
  std::printf("key_ms %.3f\nkey_presses %zu\nkey_missed %d\n", Median(samples), samples.size(), missed);
  // The server's time over the presses after the first (its idle settling between them costs it nothing).
  if (serverPid && keys > 1)
    std::printf("server_us_per_key %.1f\n", static_cast<double>(serverAfter - serverBefore) / 1000.0 / (keys - 1));
  if (client && keys > 1)
    std::printf("client_us_per_key %.1f\n", static_cast<double>(clientAfter - clientBefore) / 1000.0 / (keys - 1));
  return 0;
}
