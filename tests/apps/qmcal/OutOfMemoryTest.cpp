// Each command that runs out of memory on a large file: a one-line error and status 3, never an abort, and the
// previous state kept.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "apps/qmcal/Cli.h"
#include "tests/support/MemoryLimit.h"

namespace qm::qmcal {
namespace {

using test::AddressSpaceIsOurs;
using test::UnderMemoryLimit;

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

  EXPECT_EQ(UnderMemoryLimit(Room, warmUp,
                             [&] {
                               Outcome r = Qmcal({"host"}, "set Language 3\nload " + form + "\nget Language\n");
                               std::fprintf(stderr, "%s%s", r.out.c_str(), r.err.c_str());
                               std::istringstream lines(r.out);
                               std::string changed, error, language;
                               std::getline(lines, changed);
                               std::getline(lines, error);
                               std::getline(lines, language);
                               // Out of memory (7) wherever it ran out, a picture too: never a fault of the file (321).
                               return r.status == 3 && changed == "changed Language" &&
                                      error.rfind("error 7 ", 0) == 0 && error.find("memory") != std::string::npos &&
                                      language == "Language = 3" && !std::getline(lines, language);
                             }),
            0);
  EXPECT_EQ(UnderMemoryLimit(Room, warmUp,
                             [&] {
                               Outcome r = Qmcal({"render", "--form", form, "-o", folder + "/x.png"}, "");
                               std::fprintf(stderr, "%s", r.err.c_str());
                               return r.status == 3 && OneLine(r.err) && r.err.find("memory") != std::string::npos;
                             }),
            0);
  EXPECT_FALSE(std::filesystem::exists(folder + "/x.png"));
  std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace qm::qmcal
