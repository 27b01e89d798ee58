// Opening an address: the opener program spawned directly with the address as its one argument.
#include "platform/controls/OpenAddress.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <mutex>
#include <vector>

extern char** environ;

namespace qm::platform {

namespace {

constexpr const char* DefaultOpener = "xdg-open";
constexpr const char* DefaultSearchPath = "/usr/local/bin:/usr/bin:/bin";

struct Openers {
  std::mutex lock;
  std::vector<pid_t> running;
};

Openers& TheOpeners() {
  static Openers openers;
  return openers;
}

bool IsExecutableFile(const std::string& path) {
  struct stat info {};
  return stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode) && access(path.c_str(), X_OK) == 0;
}

// The program's path: as given when it names one, else the first executable of that name in PATH. Only absolute
// entries of PATH count: an empty one or a relative one such as "." stands for the working folder, and a file
// dropped there is never run.
std::string FindProgram(const std::string& name) {
  if (name.find('/') != std::string::npos) return IsExecutableFile(name) ? name : std::string();
  const char* env = std::getenv("PATH");
  std::string path = env && *env ? env : DefaultSearchPath;
  size_t start = 0;
  while (start <= path.size()) {
    size_t end = path.find(':', start);
    if (end == std::string::npos) end = path.size();
    if (end > start && path[start] == '/') {
      std::string candidate = path.substr(start, end - start) + "/" + name;
      if (IsExecutableFile(candidate)) return candidate;
    }
    start = end + 1;
  }
  return {};
}

// Collects ended openers; the caller holds the lock. A process the host reaped itself (ECHILD) is dropped too.
void ReapLocked(Openers& openers) {
  auto ended = [](pid_t pid) {
    int status = 0;
    pid_t r = waitpid(pid, &status, WNOHANG);
    return r == pid || (r == -1 && errno != EINTR);
  };
  openers.running.erase(std::remove_if(openers.running.begin(), openers.running.end(), ended), openers.running.end());
}

// Spawns `program` with argv {program, address}: standard input and output on /dev/null (the opener must
// not read or print into the host's streams), its own process group (a Ctrl+C to the host leaves the
// browser alone), no blocked signals, and SIGCHLD and SIGPIPE at their defaults, which a shell script
// such as xdg-open needs to wait for its own children.
pid_t Spawn(const std::string& path, const std::string& program, const std::string& address) {
  posix_spawn_file_actions_t files;
  posix_spawnattr_t attr;
  posix_spawn_file_actions_init(&files);
  posix_spawn_file_actions_addopen(&files, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&files, 1, "/dev/null", O_WRONLY, 0);
  posix_spawnattr_init(&attr);
  sigset_t none, defaults;
  sigemptyset(&none);
  sigemptyset(&defaults);
  sigaddset(&defaults, SIGCHLD);
  sigaddset(&defaults, SIGPIPE);
  posix_spawnattr_setsigmask(&attr, &none);
  posix_spawnattr_setsigdefault(&attr, &defaults);
  posix_spawnattr_setpgroup(&attr, 0);
  posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETPGROUP);

  std::string arg0 = program, arg1 = address;  // posix_spawn takes non-const strings
  char* argv[] = {arg0.data(), arg1.data(), nullptr};
  pid_t pid = 0;
  int rc = posix_spawn(&pid, path.c_str(), &files, &attr, argv, environ);
  posix_spawnattr_destroy(&attr);
  posix_spawn_file_actions_destroy(&files);
  return rc == 0 ? pid : 0;
}

// Only web and mail addresses are opened. Another scheme (file:, a program's own) would let a link start whatever
// the opener hands such addresses to; and as each address starts with its scheme, none starts with "-", which
// the opener would read as one of its options.
bool IsOpenableAddress(const std::string& address) {
  const size_t colon = address.find(':');
  if (colon == std::string::npos) return false;
  std::string scheme = address.substr(0, colon);
  for (char& c : scheme) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return scheme == "http" || scheme == "https" || scheme == "mailto";
}

}  // namespace

std::string AddressOpener() {
  const char* env = std::getenv("QM_OPEN_COMMAND");
  return env && *env ? std::string(env) : std::string(DefaultOpener);
}

int32_t OpenAddress(const std::string& address) {
  Openers& openers = TheOpeners();
  std::lock_guard<std::mutex> guard(openers.lock);
  ReapLocked(openers);
  // An address with a NUL could not reach the opener unchanged; an empty one names nothing to open.
  if (address.find('\0') != std::string::npos || !IsOpenableAddress(address)) return 0;
  std::string program = AddressOpener();
  std::string path = FindProgram(program);
  if (path.empty()) return 0;
  pid_t pid = Spawn(path, program, address);
  if (pid > 0) openers.running.push_back(pid);
  return static_cast<int32_t>(pid);
}

void ReapOpeners() {
  Openers& openers = TheOpeners();
  std::lock_guard<std::mutex> guard(openers.lock);
  ReapLocked(openers);
}

int32_t WaitForOpeners() {
  Openers& openers = TheOpeners();
  std::lock_guard<std::mutex> guard(openers.lock);
  int32_t count = static_cast<int32_t>(openers.running.size());
  for (pid_t pid : openers.running) {
    int status = 0;
    while (waitpid(pid, &status, 0) == -1 && errno == EINTR) {
    }
  }
  openers.running.clear();
  return count;
}

}  // namespace qm::platform
