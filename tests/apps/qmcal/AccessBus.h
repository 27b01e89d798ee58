// A private desktop accessibility bus for tests: a session bus of its own, the bus launcher and its registry, and
// child processes with pipes (the probe that reads the bus as a screen reader would).
#pragma once
#include <sys/types.h>

#include <functional>
#include <string>
#include <vector>

namespace qm::platform {
class AtspiBridge;
}

namespace qm::qmcal::test {

struct Child {
  pid_t pid = -1;
  int in = -1, out = -1;  // its standard input and output, when piped
};

// Starts argv[0] (a path) with its standard input and output piped to us; its standard error is ours, or
// discarded when quiet (the daemons' notices of a normal start).
Child Spawn(const std::vector<std::string>& argv, bool quiet = false);
// Waits for the child to end and returns its exit status (-1 when killed by a signal).
int Wait(Child& child);
// Ends the child (SIGTERM, then waits for it).
void Stop(Child& child);
// One line of the child's output without its newline; false at its end.
bool ReadLine(Child& child, std::string& line);

// Serves the bus and the probe's requests until the probe has said all it will ("DONE"); each line it says goes
// to `onLine`, which answers it, and to `said`.
void Converse(platform::AtspiBridge& bridge, Child& probe, std::vector<std::string>& said,
              const std::function<void(const std::string&)>& onLine);

// While it lives, DBUS_SESSION_BUS_ADDRESS names a session bus of its own on which the accessibility bus runs
// (unless withAccessibility is false: a desktop without assistive technologies), XDG_RUNTIME_DIR a fresh folder and
// DISPLAY is unset; the destructor stops what it started and restores them.
class PrivateAccessibilityBus {
 public:
  explicit PrivateAccessibilityBus(bool withAccessibility = true);
  ~PrivateAccessibilityBus();
  PrivateAccessibilityBus(const PrivateAccessibilityBus&) = delete;
  PrivateAccessibilityBus& operator=(const PrivateAccessibilityBus&) = delete;

  // What is missing on this machine for the bus, or empty when it runs.
  const std::string& Missing() const { return missing_; }

 private:
  void SaveEnv(const char* name);
  std::vector<std::pair<std::string, std::string>> saved_;
  std::vector<std::string> unset_;
  std::string missing_;
  std::string runtimeDir_;
  Child session_, launcher_;
};

}  // namespace qm::qmcal::test
