// What the accessibility bridge costs a program's start when no accessibility bus runs: with no session bus at
// all, and with a session bus that has no accessibility service (the bridge asks once and stays away). The bus
// library is loaded at the first start with a bus named and stays loaded: its load is not in these figures.
#include <benchmark/benchmark.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

#include "platform/access/AtspiBridge.h"

extern char** environ;

namespace qm::bench {
namespace {

// Sets or unsets an environment variable for the life of the object.
class EnvGuard {
 public:
  EnvGuard(const char* name, const char* value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old, had_ = true;
    if (value) setenv(name, value, 1);
    else unsetenv(name);
  }
  ~EnvGuard() {
    if (had_) setenv(name_.c_str(), old_.c_str(), 1);
    else unsetenv(name_.c_str());
  }

 private:
  std::string name_, old_;
  bool had_ = false;
};

void StartWithoutBus(benchmark::State& state) {
  for (auto _ : state) {
    std::unique_ptr<platform::AtspiBridge> bridge = platform::AtspiBridge::Start({"bench", ""});
    if (bridge) state.SkipWithError("an accessibility bus answered");
    benchmark::DoNotOptimize(bridge);
  }
}

void BM_AccessibilityStartNoSessionBus(benchmark::State& state) {
  EnvGuard session("DBUS_SESSION_BUS_ADDRESS", nullptr), direct("AT_SPI_BUS_ADDRESS", nullptr);
  StartWithoutBus(state);
}
BENCHMARK(BM_AccessibilityStartNoSessionBus)->Unit(benchmark::kMillisecond);

// A private session bus of its own, stopped by its process id at the end.
void BM_AccessibilityStartSessionBusOnly(benchmark::State& state) {
  int out[2];
  if (pipe(out) != 0) return state.SkipWithError("no pipe");
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, out[1], 1);
  posix_spawn_file_actions_addclose(&actions, out[0]);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", 01, 0);
  const char* argv[] = {"/usr/bin/dbus-daemon", "--session", "--nofork", "--print-address=1", nullptr};
  pid_t pid = -1;
  const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, const_cast<char**>(argv), environ);
  posix_spawn_file_actions_destroy(&actions);
  close(out[1]);
  std::string address;
  char c = 0;
  while (spawned == 0 && read(out[0], &c, 1) == 1 && c != '\n') address.push_back(c);
  close(out[0]);
  if (spawned != 0 || address.empty()) return state.SkipWithError("dbus-daemon did not start");
  {
    EnvGuard session("DBUS_SESSION_BUS_ADDRESS", address.c_str()), direct("AT_SPI_BUS_ADDRESS", nullptr);
    StartWithoutBus(state);
  }
  kill(pid, SIGTERM);
  waitpid(pid, nullptr, 0);
}
BENCHMARK(BM_AccessibilityStartSessionBusOnly)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace qm::bench
