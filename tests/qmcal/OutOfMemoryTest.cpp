// Each command that runs out of memory on a large file: a one-line error and status 3, never an abort, and the
// previous state kept.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include "apps/qmcal/Cli.h"

namespace qm::qmcal {
namespace {

// Address-space limits cannot be measured against under the sanitizers' or valgrind's own mappings.
bool AddressSpaceIsOurs() {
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
rlim_t MappedBytes() {
  std::ifstream statm("/proc/self/statm");
  rlim_t pages = 0;
  statm >> pages;
  return pages * static_cast<rlim_t>(::sysconf(_SC_PAGESIZE));
}

struct Outcome {
  int status;
  std::string out, err;
};

Outcome Qmcal(const std::vector<std::string>& args, const std::string& input) {
  std::istringstream in(input);
  std::ostringstream out, err;
  int status = RunQmcal(args, in, out, err);
  return Outcome{status, out.str(), err.str()};
}

// Runs `check` in a child whose address space may grow by `room` bytes past what it maps after `warmUp` ran;
// the child's exit status (0 when the check held), or 128 + the signal that ended it.
int UnderMemoryLimit(rlim_t room, const std::function<void()>& warmUp, const std::function<bool()>& check) {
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

// A form file of many calendars: small on disk, far more than the limit once their pictures are made.
std::string ManyCalendars(const std::string& path) {
  std::ofstream out(path);
  out << R"({"format": "qmcontrols-form", "version": 1, "controls": [)";
  for (int i = 0; i < 3000; ++i)
    out << (i ? "," : "") << R"({"class": "qmCalendar", "name": "c)" << i << R"(", "width": 4200, "height": 3600})";
  out << "]}\n";
  return path;
}

bool OneLine(const std::string& text) { return !text.empty() && text.find('\n') == text.size() - 1; }

// Memory runs out while the calendars are made, wherever that happens to be (a picture, a list): the command
// says so in one line, and a host keeps the calendar it had.
TEST(OutOfMemory, ACommandThatRunsOutSaysSoAndKeepsWhatWasThere) {
  if (!AddressSpaceIsOurs()) GTEST_SKIP() << "the address space is shared with a sanitizer or valgrind";
  const std::string folder = ::testing::TempDir() + "qmcal-memory-" + std::to_string(::getpid());
  std::filesystem::create_directories(folder);
  const std::string form = ManyCalendars(folder + "/many.json");
  const auto warmUp = [] { Qmcal({"host"}, "set Language 3\nget Language\n"); };
  constexpr rlim_t Room = 64u << 20;

  EXPECT_EQ(UnderMemoryLimit(Room, warmUp, [&] {
              Outcome r = Qmcal({"host"}, "set Language 3\nload " + form + "\nget Language\n");
              std::fprintf(stderr, "%s%s", r.out.c_str(), r.err.c_str());
              std::istringstream lines(r.out);
              std::string changed, error, language;
              std::getline(lines, changed);
              std::getline(lines, error);
              std::getline(lines, language);
              return r.status == 3 && changed == "changed Language" && error.rfind("error ", 0) == 0 &&
                     error.find("memory") != std::string::npos && language == "Language = 3" &&
                     !std::getline(lines, language);
            }),
            0);
  EXPECT_EQ(UnderMemoryLimit(Room, warmUp, [&] {
              Outcome r = Qmcal({"render", "--form", form, "-o", folder + "/x.png"}, "");
              std::fprintf(stderr, "%s", r.err.c_str());
              return (r.status == 2 || r.status == 3) && OneLine(r.err) && r.err.find("memory") != std::string::npos;
            }),
            0);
  EXPECT_FALSE(std::filesystem::exists(folder + "/x.png"));
  std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace qm::qmcal
