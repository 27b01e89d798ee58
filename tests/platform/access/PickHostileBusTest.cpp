// The picker on a desktop whose accessibility bus is hostile: whatever the peer does, `--timeout` is honoured
// with status 5, and a picker without a timeout goes on without accessibility and says so.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <ostream>
#include <string>
#include <vector>

#include "tests/platform/access/FakeBus.h"
#include "tests/support/PrivateXServer.h"

// Xlib last: its macros (None, Status, ...) would otherwise rename other headers' names.
#include <X11/Xatom.h>
#include <X11/Xlib.h>

extern char** environ;

namespace qm::test {
namespace {

// A bound that only catches a hang: no run of the picker here comes near it.
constexpr auto HangBound = std::chrono::seconds(10);
constexpr const char* Said = "going on without accessibility";

// The picker, its standard error piped to us, in this environment but for the variables given.
size_t Count(const std::string& text, const std::string& part) {
  size_t n = 0;
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
  return n;
}

struct Picker {
  pid_t pid = -1;
  int err = -1;
  std::string said;

  Picker(const std::vector<std::string>& args, const std::vector<std::string>& env) {
    std::vector<std::string> own{"DBUS_SESSION_BUS_ADDRESS", "AT_SPI_BUS_ADDRESS"};
    std::vector<char*> envp;
    for (char** e = environ; *e; ++e) {
      bool replaced = false;
      for (const std::string& name : own) replaced |= std::strncmp(*e, (name + "=").c_str(), name.size() + 1) == 0;
      if (!replaced) envp.push_back(*e);
    }
    for (const std::string& e : env) envp.push_back(const_cast<char*>(e.c_str()));
    envp.push_back(nullptr);
    std::vector<std::string> argv{QM_QMCAL, "pick"};
    argv.insert(argv.end(), args.begin(), args.end());
    std::vector<char*> cargv;
    for (std::string& a : argv) cargv.push_back(a.data());
    cargv.push_back(nullptr);
    int pipefd[2];
    if (pipe(pipefd) != 0) return;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, pipefd[1], 2);
    posix_spawn_file_actions_addclose(&actions, pipefd[0]);
    if (posix_spawn(&pid, cargv[0], &actions, nullptr, cargv.data(), envp.data()) != 0) pid = -1;
    posix_spawn_file_actions_destroy(&actions);
    close(pipefd[1]);
    err = pipefd[0];
  }
  ~Picker() {
    if (pid > 0) {
      kill(pid, SIGKILL);
      waitpid(pid, nullptr, 0);
    }
    if (err >= 0) close(err);
  }

  // Reads its standard error until `text` has come, it ends or the bound passes.
  bool WaitToSay(const std::string& text, std::chrono::steady_clock::time_point until) {
    while (said.find(text) == std::string::npos && std::chrono::steady_clock::now() < until) {
      pollfd in{err, POLLIN, 0};
      if (poll(&in, 1, 50) <= 0) continue;
      char chunk[512];
      const ssize_t n = read(err, chunk, sizeof chunk);
      if (n <= 0) return false;
      said.append(chunk, static_cast<size_t>(n));
    }
    return said.find(text) != std::string::npos;
  }

  // Its exit status once it ended, or -1 when it was still running at the bound (it is then killed).
  int Wait(std::chrono::steady_clock::time_point until) {
    int status = 0;
    while (waitpid(pid, &status, WNOHANG) == 0) {
      if (std::chrono::steady_clock::now() >= until) return -1;
      WaitToSay("\n\n", std::chrono::steady_clock::now() + std::chrono::milliseconds(50));
    }
    pid = -1;
    WaitToSay("\n\n", std::chrono::steady_clock::now());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
};

// The root window's AT_SPI_BUS, as the bus launcher publishes it.
void PublishOnRoot(const std::string& address) {
  Display* display = XOpenDisplay(nullptr);
  ASSERT_NE(display, nullptr);
  const Atom property = XInternAtom(display, "AT_SPI_BUS", False);
  XChangeProperty(display, DefaultRootWindow(display), property, XA_STRING, 8, PropModeReplace,
                  reinterpret_cast<const unsigned char*>(address.data()), static_cast<int>(address.size()));
  XCloseDisplay(display);
}

struct Hostile {
  const char* name;
  Peer peer;
  bool onRoot;  // published on the root window rather than named by AT_SPI_BUS_ADDRESS
  bool tells;   // the picker says it goes on without accessibility (a flood it keeps up with is no reason to)
};

void PrintTo(const Hostile& h, std::ostream* os) { *os << h.name; }

class PickHostileBus : public ::testing::TestWithParam<Hostile> {};

TEST_P(PickHostileBus, TheTimeoutEndsThePickerWithStatusFive) {
  const Hostile& h = GetParam();
  PrivateXServer server;
  const FakeBus bus(h.peer);
  std::vector<std::string> env;
  if (h.onRoot) PublishOnRoot(bus.Address());
  else env.push_back("AT_SPI_BUS_ADDRESS=" + bus.Address());
  const auto start = std::chrono::steady_clock::now();
  Picker picker({"--timeout=2"}, env);
  ASSERT_GT(picker.pid, 0);
  const int status = picker.Wait(start + HangBound);
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  EXPECT_EQ(status, 5) << "the picker did not end by its timeout (after " << seconds << " s); it said: " << picker.said;
  EXPECT_EQ(Count(picker.said, Said), h.tells ? 1u : 0u) << picker.said;
  EXPECT_LE(std::count(picker.said.begin(), picker.said.end(), '\n'), 1) << picker.said;
  std::printf("%s: ended after %.2f s\n", h.name, seconds);
}

INSTANTIATE_TEST_SUITE_P(Peers, PickHostileBus,
                         ::testing::Values(Hostile{"Silent", Peer::Silent, false, true},
                                           Hostile{"SilentOnTheRootWindow", Peer::Silent, true, true},
                                           Hostile{"FloodsHandshake", Peer::FloodsHandshake, false, true},
                                           Hostile{"Truncates", Peer::Truncates, false, true},
                                           Hostile{"Garbage", Peer::Garbage, false, true},
                                           Hostile{"FloodsAfterHello", Peer::FloodsAfterHello, false, false},
                                           Hostile{"StopsReading", Peer::StopsReading, false, true}),
                         [](const ::testing::TestParamInfo<Hostile>& info) { return std::string(info.param.name); });

// Without a timeout the picker shows, gives the silent bus its deadline, says it goes on without accessibility,
// and goes on: it still runs and ends when asked to.
TEST(PickHostileBusNoTimeout, ThePickerGoesOnWithoutAccessibilityAndSaysSo) {
  PrivateXServer server;
  const FakeBus bus(Peer::Silent);
  const auto start = std::chrono::steady_clock::now();
  Picker picker({}, {"AT_SPI_BUS_ADDRESS=" + bus.Address()});
  ASSERT_GT(picker.pid, 0);
  EXPECT_TRUE(picker.WaitToSay(Said, start + HangBound)) << "it said: " << picker.said;
  int status = 0;
  EXPECT_EQ(waitpid(picker.pid, &status, WNOHANG), 0) << "the picker ended without accessibility";
  kill(picker.pid, SIGTERM);
  EXPECT_NE(picker.Wait(std::chrono::steady_clock::now() + HangBound), -1) << "the picker did not end on SIGTERM";
}

}  // namespace
}  // namespace qm::test
