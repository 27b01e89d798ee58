// qmcal typelib, register and unregister: the printed library, and the registry file they write and clean.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "apps/qmcal/Cli.h"
#include "apps/qmcal/Options.h"
#include "control/CalendarTypeLibrary.h"

namespace qm::qmcal {
namespace {

// Runs commands in process through RunQmcal, with string streams in place of the standard ones,
// and judges each by its exit status, printed text and error text. The two tests that touch files
// work in a fresh temporary folder, which they remove at their end, with an empty file as the
// server library. In the register test the steps share one registry file and depend on their
// order: registering creates it, unregistering empties it, and only then is it overwritten with
// broken text.
struct Outcome {
  int status;
  std::string out, err;
};

Outcome Qmcal(const std::vector<std::string>& args) {
  std::istringstream in;
  std::ostringstream out, err;
  int status = RunQmcal(args, in, out, err);
  return Outcome{status, out.str(), err.str()};
}

TEST(ServerCommands, TypelibPrintsTheLibraryAndWhatRegistrationAdds) {
  Outcome r = Qmcal({"typelib"});
  EXPECT_EQ(r.status, ExitOk);
  EXPECT_NE(r.out.find("library qmCalendarLib {"), std::string::npos);
  EXPECT_NE(r.out.find("interface _qmCalendar : IDispatch {"), std::string::npos);
  EXPECT_NE(r.out.find("dispinterface __qmCalendar {"), std::string::npos);
  EXPECT_NE(r.out.find("miscellaneous status 0x00020191"), std::string::npos);
  EXPECT_EQ(Qmcal({"typelib", "extra"}).status, ExitUsage);
}

TEST(ServerCommands, RegisterAndUnregisterAGivenLibraryInAGivenRegistry) {
  std::string pattern = (std::filesystem::temp_directory_path() / "qmcal-registry-XXXXXX").string();
  // mkdtemp writes the chosen name over the six X characters, so the pattern must be a writable
  // string that ends in them.
  const std::string folder = ::mkdtemp(pattern.data());
  const std::string registry = folder + "/registry.json";
  const std::string server = folder + "/libqmcalendar.so";
  // The temporary stream closes at the end of the statement, so the file exists, though empty,
  // before register looks for it.
  std::ofstream(server) << "";

  Outcome r = Qmcal({"register", "--registry", registry, "--server", server});
  EXPECT_EQ(r.status, ExitOk) << r.err;
  std::ifstream in(registry);
  nlohmann::json doc = nlohmann::json::parse(in);
  // The registry holds the canonical path, so the expected value is made canonical too; a
  // temporary folder reached through a symbolic link would otherwise not match.
  EXPECT_EQ(doc["classes"][control::CalendarClassGuid]["server"], std::filesystem::canonical(server).string());

  r = Qmcal({"unregister", "--registry=" + registry});
  EXPECT_EQ(r.status, ExitOk) << r.err;
  std::ifstream again(registry);
  // Unregistering keeps the file and leaves an empty object in it. A second stream is needed
  // because the first has already been read through.
  EXPECT_EQ(nlohmann::json::parse(again), nlohmann::json::object());

  r = Qmcal({"register", "--registry", registry, "--server", folder + "/missing.so"});
  EXPECT_EQ(r.status, ExitUsage);
  EXPECT_NE(r.err.find("missing.so"), std::string::npos);
  std::ofstream(registry) << "not json";
  // Text that does not parse counts as a failure of the file, while the missing server above is a
  // usage error.
  EXPECT_EQ(Qmcal({"unregister", "--registry", registry}).status, ExitFailed);
  std::filesystem::remove_all(folder);
}

// Registry files that cannot be used: each a one-line error naming the file and why, with status 2 for a bad
// option and 3 for the file, never an abort, and nothing made on the way.
TEST(ServerCommands, UnusableRegistryFilesAreOneLineErrors) {
  std::string pattern = (std::filesystem::temp_directory_path() / "qmcal-registry-XXXXXX").string();
  const std::string folder = ::mkdtemp(pattern.data());
  const std::string server = folder + "/libqmcalendar.so";
  std::ofstream(server) << "";
  // Each target is relative to the link's own folder, so the two links name each other and
  // resolving either never ends.
  std::filesystem::create_symlink("loop-b", folder + "/loop-a");
  std::filesystem::create_symlink("loop-a", folder + "/loop-b");
  // 256 characters is one more than the 255 that common Linux file systems allow for a single
  // name.
  const std::string longName = folder + "/" + std::string(256, 'n') + "/registry.json";
  struct Row {
    const char* name;
    std::vector<std::string> args;
    int status;
    std::string message;
  } rows[] = {
      {"an empty name",
       {"register", "--registry=", "--server", server},
       ExitUsage,
       "qmcal register: --registry=: the registry file needs a name"},
      {"an empty name to unregister", {"unregister", "--registry", ""}, ExitUsage, "the registry file needs a name"},
      {"a missing folder",
       {"register", "--registry", folder + "/a/b/registry.json", "--server", server},
       ExitFailed,
       "no file can be made in the folder " + folder + "/a/b (No such file or directory)"},
      {"no file to unregister from",
       {"unregister", "--registry", folder + "/none.json"},
       ExitFailed,
       "qmcal unregister: " + folder + "/none.json: no such registry file; nothing was removed"},
      {"a link loop",
       {"register", "--registry", folder + "/loop-a", "--server", server},
       ExitFailed,
       "too many symbolic links"},
      {"a link loop to unregister",
       {"unregister", "--registry", folder + "/loop-a"},
       ExitFailed,
       "too many symbolic links"},
      {"a name too long", {"unregister", "--registry", longName}, ExitFailed, "the name is too long"},
      {"a folder", {"register", "--registry", folder, "--server", server}, ExitFailed, "it is a folder"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    Outcome r = Qmcal(row.args);
    EXPECT_EQ(r.status, row.status);
    EXPECT_NE(r.err.find(row.message), std::string::npos) << r.err;
    // The first line break must be the last character, which proves a single ended line. On empty
    // text both sides would be the same huge value, so the message check before it is what rules
    // out silence.
    EXPECT_EQ(r.err.find('\n'), r.err.size() - 1) << r.err;
  }
  // The missing-folder row names a/b below the test folder; a failed register must not leave even
  // the outer one behind.
  EXPECT_FALSE(std::filesystem::exists(folder + "/a"));
  std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace qm::qmcal
