// Start-up timing: runs a program on the X display and reports the time from its start to its first drawn frame.
//
// Usage: first_frame [--timeout-ms N] -- program args...
// The program is started, the first top-level window it maps is watched until its pixels are no longer all one
// colour (on a server whose root is plain black, that is the first frame the program put on screen), and the
// elapsed time is printed as "frame_ms <ms>", and the window's owner's shared memory then (RssShmem, such as a
// picture shared with the X server) as "shmem_kib <KiB>" where it names itself (_NET_WM_PID). The program is then ended
// with SIGTERM: the process that owns the window when it names itself (_NET_WM_PID), else the started process's
// children (a wrapper such as /usr/bin/time then reports on the program), else the started process. Exit status 0 when
// a frame showed, 2 on timeout.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>

#include "bench/xprobe/ProgramWindow.h"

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
  qm::bench::ShownProgram program = qm::bench::StartAndWaitForFrame(display, argv + at + 1, timeoutMs);
  // The memory the window's owner shares with others at its first frame (a picture shared with the X server).
  long shmemKib = -1;
  if (const pid_t owner = program.frameMs >= 0 ? qm::bench::WindowPid(display, program.window) : 0) {
    std::ifstream status("/proc/" + std::to_string(owner) + "/status");
    for (std::string key; status >> key;)
      if (key == "RssShmem:" && status >> shmemKib) break;
  }
  qm::bench::End(display, program);
  XCloseDisplay(display);
  if (program.frameMs < 0) {
    std::fprintf(stderr, "first_frame: no frame within %.0f ms\n", timeoutMs);
    return 2;
  }
  std::printf("frame_ms %.3f\n", program.frameMs);
  if (shmemKib >= 0) std::printf("shmem_kib %ld\n", shmemKib);
  return 0;
}
