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

// Runs the command-line entry point in process, with string streams for its input, output and
// error text, and checks the exit status and the text that come back. One test looks for known
// pieces of the printed type library. The other takes a single registry file in a temporary folder
// through registering, unregistering, a refused registration and a file that does not parse, so
// its steps depend on their order.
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
  // mkdtemp replaces the X characters in place, which is why pattern is a writable string and not
  // a constant.
  const std::string folder = ::mkdtemp(pattern.data());
  const std::string registry = folder + "/registry.json";
  const std::string server = folder + "/libqmcalendar.so";
  // An empty file is enough here: the server path has to exist, and canonical below throws for a
  // path that does not.
  std::ofstream(server) << "";

  Outcome r = Qmcal({"register", "--registry", registry, "--server", server});
  EXPECT_EQ(r.status, ExitOk) << r.err;
  std::ifstream in(registry);
  nlohmann::json doc = nlohmann::json::parse(in);
  // The registry keeps the resolved path, so the expected value is resolved too; the plain one
  // would differ where the temporary folder lies behind a symbolic link.
  EXPECT_EQ(doc["classes"][control::CalendarClassGuid]["server"], std::filesystem::canonical(server).string());

  r = Qmcal({"unregister", "--registry=" + registry});
  EXPECT_EQ(r.status, ExitOk) << r.err;
  std::ifstream again(registry);
  // Removing the last class leaves an empty object, with no empty "classes" member behind.
  EXPECT_EQ(nlohmann::json::parse(again), nlohmann::json::object());

  r = Qmcal({"register", "--registry", registry, "--server", folder + "/missing.so"});
  EXPECT_EQ(r.status, ExitUsage);
  EXPECT_NE(r.err.find("missing.so"), std::string::npos);
  // Opening for output truncates the file, so these words are all that unregister finds.
  std::ofstream(registry) << "not json";
  EXPECT_EQ(Qmcal({"unregister", "--registry", registry}).status, ExitFailed);
  std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace qm::qmcal
