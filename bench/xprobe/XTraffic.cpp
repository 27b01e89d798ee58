// What a program sends the X server: a proxy display in front of the real one counts the program's requests and
// bytes up to its first frame, and then per key press.
//
// Usage: x_traffic [--keys N] [--quiet-ms N] [--timeout-ms N] [--click FX,FY] -- program args...
// A display of its own (the first free number from 200, socket and lock file made here) forwards every connection
// to $DISPLAY. The program starts on it; once its first window maps and it then sends nothing for --quiet-ms (300),
// its first frame is done. Prints "frame_bytes B" (bytes sent on its connections), "frame_requests N",
// "frame_shm_pixels P" (pixels the server read from shared memory, MIT-SHM puts) and "frame_put_bytes B" (core
// PutImage requests, which are in frame_bytes), and "screen_pixels P" (the real screen's area). With --keys, gives
// the window the keyboard (after a click at that fraction of it, with --click), presses Right and Left in turn
// through XTest and prints the same per press ("key_bytes", "key_requests", "key_shm_pixels") and the requests
// per press by name ("key_request NAME COUNT_PER_PRESS"), each press counted until the program is quiet again
// (--quiet-ms / 10, at least 20 ms). Exit status 0 when the window showed.
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "bench/xprobe/ProgramWindow.h"

namespace {

using qm::bench::Clock;
using qm::bench::MillisecondsSince;

// What the program's connections sent so far.
struct Counts {
  uint64_t bytes = 0, requests = 0, shmPixels = 0, putBytes = 0;
  std::map<int, uint64_t> byOpcode;  // major * 256 + minor for an extension's requests, the major for the core's
};

// One client connection and its way to the real server, with the reader of its request stream.
struct Link {
  int client = -1, server = -1;
  bool setupDone = false;
  std::vector<uint8_t> head;  // the start of the message being read, up to its first 24 bytes
  uint64_t skip = 0;          // bytes of the current message still to come after its head
};

uint16_t Card16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | p[1] << 8); }
uint32_t Card32(const uint8_t* p) { return Card16(p) | static_cast<uint32_t>(Card16(p + 2)) << 16; }

class Proxy {
 public:
  explicit Proxy(int shmOpcode) : shmOpcode_(shmOpcode) {}
  // Listens as display :N for the first free N from 200; returns N, or -1.
  int Listen();
  void Close();
  // Forwards traffic for `ms` milliseconds, or (quietMs > 0) until the program sent nothing for `quietMs`.
  void Pump(double ms, double quietMs = 0);
  const Counts& Sent() const { return sent_; }
  Clock::time_point LastSent() const { return lastSent_; }

 private:
  void Accept();
  bool Forward(int from, int to, Link* parsed);
  void Parse(Link& link, const uint8_t* data, size_t size);
  void Record(const std::vector<uint8_t>& head, uint64_t length);

  int shmOpcode_;
  int listener_ = -1;
  std::string socketPath_, lockPath_;
  std::vector<Link> links_;
  Counts sent_;
  Clock::time_point lastSent_ = Clock::now();
};

int Proxy::Listen() {
  for (int n = 200; n < 300; ++n) {
    lockPath_ = "/tmp/.X" + std::to_string(n) + "-lock";
    socketPath_ = "/tmp/.X11-unix/X" + std::to_string(n);
    const int lock = open(lockPath_.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0644);
    if (lock < 0) continue;
    char pid[16];
    const int length = std::snprintf(pid, sizeof pid, "%10d\n", static_cast<int>(getpid()));
    if (write(lock, pid, static_cast<size_t>(length)) != length) std::perror("x_traffic: lock");
    close(lock);
    listener_ = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::snprintf(address.sun_path, sizeof address.sun_path, "%s", socketPath_.c_str());
    if (bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 && listen(listener_, 8) == 0)
      return n;
    close(listener_);
    unlink(lockPath_.c_str());
  }
  return -1;
}

void Proxy::Close() {
  for (Link& link : links_) close(link.client), close(link.server);
  links_.clear();
  if (listener_ >= 0) close(listener_), unlink(socketPath_.c_str()), unlink(lockPath_.c_str());
  listener_ = -1;
}

void Proxy::Accept() {
  const int client = accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
  if (client < 0) return;
  // The real server's socket, named as Xlib names it from $DISPLAY (":N" or ":N.S").
  const char* display = std::getenv("DISPLAY");
  const int number = display && *display == ':' ? std::atoi(display + 1) : 0;
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  std::snprintf(address.sun_path, sizeof address.sun_path, "/tmp/.X11-unix/X%d", number);
  const int server = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (connect(server, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
    std::perror("x_traffic: connect");
    close(client), close(server);
    return;
  }
  Link link;
  link.client = client, link.server = server;
  links_.push_back(std::move(link));
}

void Proxy::Record(const std::vector<uint8_t>& head, uint64_t length) {
  const uint8_t* h = head.data();
  ++sent_.requests;
  const int major = h[0];
  ++sent_.byOpcode[major >= 128 ? major * 256 + h[1] : major];
  // ShmPutImage: the source's width and height at bytes 20 and 22 of the request.
  constexpr int ShmPutImage = 3, CorePutImage = 72;
  if (major == shmOpcode_ && h[1] == ShmPutImage && head.size() >= 24)
    sent_.shmPixels += static_cast<uint64_t>(Card16(h + 20)) * Card16(h + 22);
  if (major == CorePutImage) sent_.putBytes += length;
}

// The length of the message whose first bytes are `head`, 0 while they do not tell it yet.
uint64_t MessageLength(const std::vector<uint8_t>& head, bool setupDone) {
  const uint8_t* h = head.data();
  if (!setupDone) {
    // The connection's setup: 12 bytes, then the authorisation's name and data, each padded to 4.
    return head.size() < 12 ? 0 : 12 + ((Card16(h + 6) + 3u) & ~3u) + ((Card16(h + 8) + 3u) & ~3u);
  }
  if (head.size() < 4) return 0;
  if (Card16(h + 2) != 0) return Card16(h + 2) * 4ull;
  // BIG-REQUESTS: a length of 0, and the length in the next word.
  return head.size() < 8 ? 0 : Card32(h + 4) * 4ull;
}

void Proxy::Parse(Link& link, const uint8_t* data, size_t size) {
  while (size > 0) {
    if (link.skip > 0) {
      const size_t n = static_cast<size_t>(std::min<uint64_t>(link.skip, size));
      link.skip -= n, data += n, size -= n;
      continue;
    }
    link.head.push_back(*data++), --size;
    const uint64_t length = MessageLength(link.head, link.setupDone);
    if (length == 0 || link.head.size() < std::min<uint64_t>(length, 24)) continue;
    if (link.setupDone) Record(link.head, length);
    link.setupDone = true;
    link.skip = length - link.head.size();
    link.head.clear();
  }
}

bool Proxy::Forward(int from, int to, Link* parsed) {
  uint8_t buffer[65536];
  const ssize_t got = read(from, buffer, sizeof buffer);
  if (got <= 0) return false;
  if (parsed) {
    sent_.bytes += static_cast<uint64_t>(got);
    lastSent_ = Clock::now();
    Parse(*parsed, buffer, static_cast<size_t>(got));
  }
  for (ssize_t done = 0; done < got;) {
    const ssize_t wrote = write(to, buffer + done, static_cast<size_t>(got - done));
    if (wrote <= 0) return false;
    done += wrote;
  }
  return true;
}

void Proxy::Pump(double ms, double quietMs) {
  const Clock::time_point start = Clock::now();
  while (MillisecondsSince(start) < ms) {
    if (quietMs > 0 && MillisecondsSince(std::max(start, lastSent_)) >= quietMs) return;
    std::vector<pollfd> fds{pollfd{listener_, POLLIN, 0}};
    for (const Link& link : links_) fds.push_back({link.client, POLLIN, 0}), fds.push_back({link.server, POLLIN, 0});
    if (poll(fds.data(), fds.size(), 5) <= 0) continue;
    if (fds[0].revents & POLLIN) Accept();
    for (size_t i = 0; i < links_.size(); ++i) {
      const short fromClient = fds[1 + 2 * i].revents, fromServer = fds[2 + 2 * i].revents;
      bool open = true;
      if (fromClient & (POLLIN | POLLHUP)) open = Forward(links_[i].client, links_[i].server, &links_[i]);
      if (open && (fromServer & (POLLIN | POLLHUP))) open = Forward(links_[i].server, links_[i].client, nullptr);
      if (!open) {
        close(links_[i].client), close(links_[i].server);
        links_.erase(links_.begin() + static_cast<long>(i));
        break;  // the poll set no longer matches the links
      }
    }
  }
}

// The name of a request's opcode key as Counts keeps it.
std::string RequestName(Display* display, int key, const std::map<int, std::string>& extensions) {
  if (key < 256) {
    char number[16], name[64];
    std::snprintf(number, sizeof number, "%d", key);
    XGetErrorDatabaseText(display, "XRequest", number, number, name, sizeof name);
    return name;
  }
  auto it = extensions.find(key / 256);
  return (it != extensions.end() ? it->second : std::to_string(key / 256)) + "." + std::to_string(key % 256);
}

std::map<int, std::string> ExtensionNames(Display* display) {
  std::map<int, std::string> names;
  int count = 0;
  char** list = XListExtensions(display, &count);
  for (int i = 0; i < count; ++i) {
    int major = 0, event = 0, error = 0;
    if (XQueryExtension(display, list[i], &major, &event, &error)) names[major] = list[i];
  }
  XFreeExtensionList(list);
  return names;
}

pid_t StartOn(int number, char** argv) {
  const pid_t pid = fork();
  if (pid == 0) {
    setenv("DISPLAY", (":" + std::to_string(number)).c_str(), 1);
    execvp(argv[0], argv);
    std::perror("x_traffic: exec");
    _exit(127);
  }
  return pid;
}

// The first window of the program mapped on the real display (the caller watches the root), 0 when none yet.
Window MappedWindow(Display* display) {
  while (XPending(display)) {
    XEvent event;
    XNextEvent(display, &event);
    if (event.type == MapNotify) return event.xmap.window;
  }
  return 0;
}

void PrintCounts(const char* what, const Counts& counts, double per) {
  std::printf("%s_bytes %.0f\n%s_requests %.1f\n%s_shm_pixels %.0f\n%s_put_bytes %.0f\n", what,
              static_cast<double>(counts.bytes) / per, what, static_cast<double>(counts.requests) / per, what,
              static_cast<double>(counts.shmPixels) / per, what, static_cast<double>(counts.putBytes) / per);
}

Counts Minus(const Counts& after, const Counts& before) {
  Counts d{after.bytes - before.bytes,
           after.requests - before.requests,
           after.shmPixels - before.shmPixels,
           after.putBytes - before.putBytes,
           {}};
  for (const auto& [key, n] : after.byOpcode) {
    auto it = before.byOpcode.find(key);
    if (const uint64_t was = it == before.byOpcode.end() ? 0 : it->second; n > was) d.byOpcode[key] = n - was;
  }
  return d;
}

// Presses Right and Left in turn, each press and release counted until the program is quiet again.
void PressKeys(Display* display, Proxy& proxy, int keys, double quietMs) {
  const std::map<int, std::string> extensions = ExtensionNames(display);
  const KeyCode right = XKeysymToKeycode(display, XK_Right), left = XKeysymToKeycode(display, XK_Left);
  const Counts before = proxy.Sent();
  for (int i = 0; i < keys; ++i) {
    for (Bool down : {True, False}) {
      XTestFakeKeyEvent(display, i % 2 == 0 ? right : left, down, CurrentTime);
      XFlush(display);
      proxy.Pump(1000, quietMs);
    }
  }
  const Counts per = Minus(proxy.Sent(), before);
  PrintCounts("key", per, keys);
  for (const auto& [key, n] : per.byOpcode)
    std::printf("key_request %s %.2f\n", RequestName(display, key, extensions).c_str(), static_cast<double>(n) / keys);
}

}  // namespace

// Ends the program with SIGTERM, forwarding its last requests (it may wait for replies on its way out).
int EndProgram(Proxy& proxy, pid_t pid) {
  kill(pid, SIGTERM);
  int status = 0;
  const Clock::time_point start = Clock::now();
  while (waitpid(pid, &status, WNOHANG) == 0) {
    if (MillisecondsSince(start) > 5000) kill(pid, SIGKILL);
    proxy.Pump(5);
  }
  return status;
}

int main(int argc, char** argv) {
  int keys = 0;
  double quietMs = 300, timeoutMs = 20000, clickX = -1, clickY = -1;
  int at = 1;
  for (; at < argc && std::strcmp(argv[at], "--") != 0; ++at) {
    if (std::strcmp(argv[at], "--keys") == 0 && at + 1 < argc) keys = std::atoi(argv[++at]);
    else if (std::strcmp(argv[at], "--quiet-ms") == 0 && at + 1 < argc) quietMs = std::atof(argv[++at]);
    else if (std::strcmp(argv[at], "--timeout-ms") == 0 && at + 1 < argc) timeoutMs = std::atof(argv[++at]);
    else if (std::strcmp(argv[at], "--click") == 0 && at + 1 < argc)
      std::sscanf(argv[++at], "%lf,%lf", &clickX, &clickY);
  }
  if (at + 1 >= argc) {
    std::fprintf(stderr, "usage: x_traffic [--keys N] [--quiet-ms N] [--click FX,FY] -- program args...\n");
    return 64;
  }
  Display* display = XOpenDisplay(nullptr);
  if (!display) {
    std::fprintf(stderr, "x_traffic: cannot open the display\n");
    return 1;
  }
  int shmOpcode = -1, event = 0, error = 0;
  if (!XQueryExtension(display, "MIT-SHM", &shmOpcode, &event, &error)) shmOpcode = -1;
  XSelectInput(display, DefaultRootWindow(display), SubstructureNotifyMask);
  XSync(display, False);
  Proxy proxy(shmOpcode);
  const int number = proxy.Listen();
  if (number < 0) {
    std::fprintf(stderr, "x_traffic: no free display number\n");
    return 1;
  }
  signal(SIGPIPE, SIG_IGN);
  const pid_t pid = StartOn(number, argv + at + 1);
  const Clock::time_point start = Clock::now();
  Window window = 0;
  while (!window && MillisecondsSince(start) < timeoutMs && waitpid(pid, nullptr, WNOHANG) == 0) {
    proxy.Pump(5);
    window = MappedWindow(display);
  }
  if (window) {
    // The first frame is what the program sends until it goes quiet after its window mapped.
    proxy.Pump(timeoutMs, quietMs);
    PrintCounts("frame", proxy.Sent(), 1);
    const Screen* screen = DefaultScreenOfDisplay(display);
    std::printf("screen_pixels %lld\n", static_cast<long long>(screen->width) * screen->height);
    if (keys > 0) {
      XSelectInput(display, DefaultRootWindow(display), NoEventMask);
      XSetInputFocus(display, window, RevertToPointerRoot, CurrentTime);
      if (clickX >= 0) qm::bench::ClickAt(display, window, clickX, clickY);
      XSync(display, False);
      proxy.Pump(timeoutMs, quietMs);
      PressKeys(display, proxy, keys, std::max(20.0, quietMs / 10));
    }
  } else {
    std::fprintf(stderr, "x_traffic: no window within %.0f ms\n", timeoutMs);
  }
  EndProgram(proxy, pid);
  proxy.Close();
  XCloseDisplay(display);
  return window ? 0 : 2;
}
