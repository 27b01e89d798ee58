// The private accessibility bus of the tests and their child processes.
#include "tests/apps/qmcal/AccessBus.h"

#include "platform/access/AtspiBridge.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>

extern char** environ;

namespace qm::qmcal::test {

Child Spawn(const std::vector<std::string>& argv, bool quiet) {
  Child child;
  int in[2], out[2];
  if (pipe(in) != 0) return child;
  if (pipe(out) != 0) {
    close(in[0]);
    close(in[1]);
    return child;
  }
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, in[0], 0);
  posix_spawn_file_actions_adddup2(&actions, out[1], 1);
  posix_spawn_file_actions_addclose(&actions, in[1]);
  posix_spawn_file_actions_addclose(&actions, out[0]);
  if (quiet) posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  std::vector<char*> args;
  for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  pid_t pid = -1;
  if (posix_spawn(&pid, args[0], &actions, nullptr, args.data(), environ) == 0) child.pid = pid;
  posix_spawn_file_actions_destroy(&actions);
  close(in[0]);
  close(out[1]);
  child.in = in[1];
  child.out = out[0];
  return child;
}

int Wait(Child& child) {
  int status = 0;
  const bool ran = child.pid >= 0 && waitpid(child.pid, &status, 0) == child.pid;
  child.pid = -1;
  // The pipes are closed also when the child could not be started.
  if (child.in >= 0) close(child.in);
  if (child.out >= 0) close(child.out);
  child.in = child.out = -1;
  return ran && WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

void Stop(Child& child) {
  if (child.pid > 0) kill(child.pid, SIGTERM);
  Wait(child);
}

bool ReadLine(Child& child, std::string& line) {
  line.clear();
  char c = 0;
  while (child.out >= 0 && read(child.out, &c, 1) == 1) {
    if (c == '\n') return true;
    line.push_back(c);
  }
  return !line.empty();
}

namespace {
bool Executable(const char* path) { return access(path, X_OK) == 0; }
constexpr const char* Launcher = "/usr/libexec/at-spi-bus-launcher";
constexpr const char* DbusSend = "/usr/bin/dbus-send";
}  // namespace

void PrivateAccessibilityBus::SaveEnv(const char* name) {
  if (const char* value = std::getenv(name)) saved_.emplace_back(name, value);
  else unset_.emplace_back(name);
}

PrivateAccessibilityBus::PrivateAccessibilityBus(bool withAccessibility) {
  if (!Executable("/usr/bin/dbus-daemon") || !Executable(DbusSend) || !Executable(Launcher) ||
      !Executable("/usr/bin/python3")) {
    missing_ = "dbus-daemon, dbus-send, at-spi2-core and python3-pyatspi (scripts/install-deps.sh installs them)";
    return;
  }
  for (const char* name : {"DBUS_SESSION_BUS_ADDRESS", "XDG_RUNTIME_DIR", "DISPLAY", "AT_SPI_BUS_ADDRESS"})
    SaveEnv(name);
  std::string dir = (std::filesystem::temp_directory_path() / "qm-a11y-XXXXXX").string();
  if (!mkdtemp(dir.data())) {
    missing_ = "a temporary folder";
    return;
  }
  runtimeDir_ = dir;
  setenv("XDG_RUNTIME_DIR", runtimeDir_.c_str(), 1);
  unsetenv("DISPLAY");
  unsetenv("AT_SPI_BUS_ADDRESS");
  session_ = Spawn({"/usr/bin/dbus-daemon", "--session", "--nofork", "--print-address=1"}, true);
  std::string address;
  if (!ReadLine(session_, address) || address.empty()) {
    missing_ = "a session bus (dbus-daemon did not start)";
    return;
  }
  setenv("DBUS_SESSION_BUS_ADDRESS", address.c_str(), 1);
  if (!withAccessibility) return;
  launcher_ = Spawn({Launcher, "--launch-immediately"}, true);
  // The launcher answers on the session bus once the accessibility bus runs. Asked by the bus's own client, so
  // that this process loads the bus library only when a bridge of its tests connects.
  for (int attempt = 0; attempt < 200; ++attempt) {
    Child ask = Spawn({DbusSend, "--session", "--print-reply", "--dest=org.a11y.Bus", "/org/a11y/bus",
                       "org.a11y.Bus.GetAddress"},
                      true);
    if (Wait(ask) == 0) return;
    poll(nullptr, 0, 25);
  }
  missing_ = "the accessibility bus (at-spi-bus-launcher did not answer)";
}

PrivateAccessibilityBus::~PrivateAccessibilityBus() {
  // The launcher ends the accessibility bus it started, and the registry ends with that bus.
  Stop(launcher_);
  Stop(session_);
  for (const auto& [name, value] : saved_) setenv(name.c_str(), value.c_str(), 1);
  for (const std::string& name : unset_) unsetenv(name.c_str());
  if (!runtimeDir_.empty()) {
    std::error_code ignored;
    std::filesystem::remove_all(runtimeDir_, ignored);
  }
}

// Serves the bus and the probe's requests until the probe has said all it will; each line it says goes to
// `onLine`, which answers it.
void Converse(platform::AtspiBridge& bridge, Child& probe, std::vector<std::string>& said,
              const std::function<void(const std::string&)>& onLine) {
  std::string pending;
  // A bound on the turns, not on time: a probe that hangs fails the test instead of holding the suite.
  for (int turn = 0; turn < 4000 && probe.out >= 0; ++turn) {
    pollfd fds[2] = {{bridge.Fd(), POLLIN, 0}, {probe.out, POLLIN, 0}};
    poll(fds, 2, 25);
    bridge.Dispatch();
    if (!(fds[1].revents & (POLLIN | POLLHUP))) continue;
    char buffer[256];
    const ssize_t n = read(probe.out, buffer, sizeof buffer);
    if (n <= 0) return;
    pending.append(buffer, static_cast<size_t>(n));
    for (size_t end; (end = pending.find('\n')) != std::string::npos; pending.erase(0, end + 1)) {
      const std::string line = pending.substr(0, end);
      said.push_back(line);
      if (line == "DONE") {
        // The probe's last call may be an action; it runs in the bridge's next turns.
        for (int i = 0; i < 40; ++i) {
          poll(fds, 1, 25);
          bridge.Dispatch();
        }
        return;
      }
      onLine(line);
      bridge.Dispatch();
      (void)!write(probe.in, "\n", 1);
    }
  }
}

}  // namespace qm::qmcal::test
