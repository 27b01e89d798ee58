// Key latency on the X server: from a key pressed through XTest to the first change of the program's window that
// the X DAMAGE extension reports.
//
// Usage: key_to_damage [--keys N] [--timeout-ms N] -- program args...
// The program is started and its first top-level window watched until it shows a frame; the window then gets
// the keyboard, and Right and Left are pressed in turn (a calendar's selection moves a day each way). For each
// press the time from sending it to the server's damage report is taken; the key is released and the window
// left to settle before the next. Prints "key_ms <median>", "key_presses <answered>" and "key_missed <n>".
// Exit status 0 when at least one press was answered.
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/extensions/Xdamage.h>
#include <X11/keysym.h>
#include <poll.h>

#include <algorithm>
#include <cstdio>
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

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  const size_t n = values.size();
  return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

}  // namespace

int main(int argc, char** argv) {
  int keys = 100;
  double timeoutMs = 10000;
  int at = 1;
  for (; at < argc && std::strcmp(argv[at], "--") != 0; ++at) {
    if (std::strcmp(argv[at], "--keys") == 0 && at + 1 < argc) keys = std::atoi(argv[++at]);
    else if (std::strcmp(argv[at], "--timeout-ms") == 0 && at + 1 < argc) timeoutMs = std::atof(argv[++at]);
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
  Damage damage = XDamageCreate(display, program.window, XDamageReportNonEmpty);
  Settle(display, damage, 500);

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
  }
  XDamageDestroy(display, damage);
  qm::bench::End(display, program);
  XCloseDisplay(display);
  if (samples.empty()) {
    std::fprintf(stderr, "key_to_damage: no press changed the window\n");
    return 2;
  }
  std::printf("key_ms %.3f\nkey_presses %zu\nkey_missed %d\n", Median(samples), samples.size(), missed);
  return 0;
}
