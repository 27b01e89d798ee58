// Running a check in a child process whose address space is limited: for code that must fail cleanly when
// memory runs out.
#pragma once
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <functional>
#include <string>

namespace qm::test {

// Address-space limits cannot be measured against under the sanitizers' or valgrind's own mappings.
inline bool AddressSpaceIsOurs() {
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
  return false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer)
  return false;
#endif
#endif
  const char* preload = std::getenv("LD_PRELOAD");
  return !preload || std::string(preload).find("vgpreload") == std::string::npos;
}

// The process's mapped bytes now.
inline rlim_t MappedBytes() {
  std::ifstream statm("/proc/self/statm");
  rlim_t pages = 0;
  statm >> pages;
  return pages * static_cast<rlim_t>(::sysconf(_SC_PAGESIZE));
}

// Runs `check` in a child whose address space may grow by `room` bytes past what it maps after `warmUp` ran;
// the child's exit status (0 when the check held), or 128 + the signal that ended it.
inline int UnderMemoryLimit(rlim_t room, const std::function<void()>& warmUp, const std::function<bool()>& check) {
  pid_t pid = ::fork();
  if (pid == 0) {
    warmUp();
    rlimit limit{MappedBytes() + room, RLIM_INFINITY};
    if (::setrlimit(RLIMIT_AS, &limit) != 0) ::_exit(2);
    ::_exit(check() ? 0 : 1);
  }
  int status = 0;
  ::waitpid(pid, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

}  // namespace qm::test
