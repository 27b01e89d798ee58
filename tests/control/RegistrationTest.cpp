// The registry file's place from the environment, where the shared library is found, and registration entries
// added and removed beside others'.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "control/CalendarTypeLibrary.h"
#include "control/Registration.h"
#include "platform/core/Error.h"
#include "tests/support/SaveTemporaries.h"

namespace qm::control {
namespace {

using nlohmann::json;

// Sets (or clears, for nullopt) an environment variable for the life of the object.
class ScopedEnv {
 public:
  // The old value is copied into a string because the pointer from getenv may stop being valid
  // once the environment is changed. An empty optional records that the variable was not set.
  ScopedEnv(const char* name, std::optional<std::string> value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old;
    if (value) ::setenv(name, value->c_str(), 1);
    else ::unsetenv(name);
  }
  // A variable that was unset before is removed again, not left empty, so later tests see the
  // environment exactly as it was.
  ~ScopedEnv() {
    if (old_) ::setenv(name_, old_->c_str(), 1);
    else ::unsetenv(name_);
  }

 private:
  // Only the pointer is kept, so the name must outlive the object; the tests pass string literals.
  const char* name_;
  std::optional<std::string> old_;
};

class RegistryFolder : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp overwrites the X's in place, so it needs this writable string. Each test gets a new
    // folder of its own.
    std::string pattern = (std::filesystem::temp_directory_path() / "qm-registry-XXXXXX").string();
    folder_ = ::mkdtemp(pattern.data());
  }
  void TearDown() override { std::filesystem::remove_all(folder_); }
  // Opens the file anew on each call, so it shows what is on disk now. A missing or malformed file
  // makes the parser throw, which fails the test.
  json Read(const std::string& path) {
    std::ifstream in(path);
    return json::parse(in);
  }
  std::string folder_;
};

TEST(RegistryPath, TheVariableThenTheUsersDataFolder) {
  struct Row {
    const char* name;
    // Here nullopt means unset and "" means set but empty; the rows need both, since an empty
    // variable must count as none.
    std::optional<std::string> file, dataHome, home;
    const char* expected;
  };
  const Row rows[] = {
      {"the variable first", "/tmp/r.json", "/data", "/home/u", "/tmp/r.json"},
      {"the data folder", std::nullopt, "/data", "/home/u", "/data/qmcontrols/registry.json"},
      {"an empty variable is none", "", "/data", "/home/u", "/data/qmcontrols/registry.json"},
      {"a relative data folder is not taken", std::nullopt, "data", "/home/u",
       "/home/u/.local/share/qmcontrols/registry.json"},
      {"the home folder last", std::nullopt, std::nullopt, "/home/u", "/home/u/.local/share/qmcontrols/registry.json"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // The three guards live for one row and restore the variables at its end, so no row sees the
    // settings of the one before.
    ScopedEnv file("QM_REGISTRY_FILE", row.file), data("XDG_DATA_HOME", row.dataHome), home("HOME", row.home);
    EXPECT_EQ(RegistryPath(), row.expected);
  }
  // With all three variables unset there is no folder to derive a path from, and an error is
  // expected instead of a path.
  ScopedEnv file("QM_REGISTRY_FILE", std::nullopt), data("XDG_DATA_HOME", std::nullopt), home("HOME", std::nullopt);
  EXPECT_THROW(RegistryPath(), Error);
}

// A program with the library linked in finds the shared library where an installed tree, a run-time package
// (the soname's link only) or the build puts it, through its links to the real file.
TEST_F(RegistryFolder, TheServerLibraryIsFoundWhereInstallsAndBuildsPutIt) {
  namespace fs = std::filesystem;
  struct Row {
    const char* name;
    std::vector<std::string> links;  // links to the real file, relative to the tree
    const char* found;               // relative to the tree; "" for none
  };
  const Row rows[] = {
      {"the link for linking in the installed folder",
       {"lib/x86_64-linux-gnu/libqmcalendar.so"},
       "lib/x86_64-linux-gnu/libqmcalendar.so.1.0.0"},
      {"the soname's link alone, as the run-time package has it",
       {"lib/x86_64-linux-gnu/libqmcalendar.so.1"},
       "lib/x86_64-linux-gnu/libqmcalendar.so.1.0.0"},
      {"beside the program before the installed folder",
       {"bin/libqmcalendar.so.1", "lib/x86_64-linux-gnu/libqmcalendar.so.1"},
       "bin/libqmcalendar.so.1.0.0"},
      {"in ../lib", {"lib/libqmcalendar.so"}, "lib/libqmcalendar.so.1.0.0"},
      {"two folders up, as the build lays it out", {"../libqmcalendar.so"}, "../libqmcalendar.so.1.0.0"},
      {"another name is not the library", {"lib/x86_64-linux-gnu/libqmcalendar.so.2"}, ""},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // The tree lies two levels below the test's folder, so the row that links to
    // ../libqmcalendar.so still lands inside "tree" and is cleared with it.
    const fs::path tree = fs::path(folder_) / "tree" / "prefix";
    // Each row starts from nothing; a library left by an earlier row could otherwise be found in
    // place of the expected one.
    fs::remove_all(fs::path(folder_) / "tree");
    fs::create_directories(tree / "bin");
    for (const std::string& link : row.links) {
      const fs::path at = tree / link;
      fs::create_directories(at.parent_path());
      const fs::path real = at.parent_path() / "libqmcalendar.so.1.0.0";
      if (!fs::exists(real)) std::ofstream(real) << "";
      // The target is a bare file name, which resolves from the link's own folder. The real file
      // is empty, so the search can go only by names and links.
      fs::create_symlink(real.filename(), at);
    }
    // The expected path is normalised because a row may contain "..":
    // tree/prefix/../libqmcalendar.so.1.0.0 becomes tree/libqmcalendar.so.1.0.0. Links in the
    // temporary folder's own path are resolved as well.
    const std::string expected = *row.found ? fs::weakly_canonical(tree / row.found).string() : "";
    // The program bin/qmcal is never created, only its folder, so the lookup must work from the
    // path alone. The second argument is the installed library folder relative to the program's.
    EXPECT_EQ(FindServerLibrary((tree / "bin" / "qmcal").string(), "../lib/x86_64-linux-gnu"), expected);
  }
}

TEST_F(RegistryFolder, RegisteringMakesTheFoldersAndUnregisteringLeavesAnEmptyRegistry) {
  std::string path = folder_ + "/a/b/registry.json";
  Register(path, "/opt/lib/libqmcalendar.so");
  json doc = Read(path);
  // The whole document is compared, so in a new file nothing may stand beside the registration's
  // own entries.
  EXPECT_EQ(doc, RegistrationEntries("/opt/lib/libqmcalendar.so"));
  EXPECT_EQ(doc["classes"][CalendarClassGuid]["server"], "/opt/lib/libqmcalendar.so");
  EXPECT_EQ(doc["progIds"]["qmCalendarLib.qmCalendar"], CalendarClassGuid);
  Unregister(path);
  // Unregistering keeps the file and drops the emptied sections too, leaving {} and no temporary
  // file from saving.
  EXPECT_EQ(Read(path), json::object());
  EXPECT_TRUE(qm::test::SaveTemporaries(folder_ + "/a/b").empty());
}

TEST_F(RegistryFolder, AProgramIdTakenOverByAnotherClassStays) {
  std::string path = folder_ + "/registry.json";
  Register(path, "/lib.so");
  json doc = Read(path);
  // Gives one program id to a foreign class, as if another library had registered it later.
  // Unregister must then leave that id alone although the name is one that Register wrote.
  doc["progIds"]["qmCalendarLib.General"] = "{00000000-0000-0000-0000-000000000001}";
  std::ofstream(path) << doc.dump();
  Unregister(path);
  // The extra parentheses keep the macro from splitting the braced JSON at its commas.
  EXPECT_EQ(Read(path), (json{{"progIds", {{"qmCalendarLib.General", "{00000000-0000-0000-0000-000000000001}"}}}}));
}

TEST_F(RegistryFolder, ADocumentWithASectionOfTheWrongShapeIsNoRegistry) {
  std::string path = folder_ + "/registry.json";
  std::ofstream(path) << R"({"classes": []})";
  try {
    Register(path, "/lib.so");
    // FAIL returns from the test when no error is thrown, so the checks below the handler run only
    // after a refusal.
    FAIL() << "no error";
  } catch (const Error& e) {
    EXPECT_EQ(e.Number(), ErrorNumber::BadFileFormat);
    EXPECT_NE(std::string(e.what()).find(path), std::string::npos) << "the error names the file";
  }
  // The refusal must come before any writing: the file still holds its array.
  EXPECT_EQ(Read(path), (json{{"classes", json::array()}}));
}

// Another library's entry nested deep, a file past the size limit, a file of the wrong kind: each refused on
// reading with the limit or the cause named, before any work on it, and the file left as it was.
TEST_F(RegistryFolder, FilesPastTheLimitsAreRefusedAndLeftAsTheyWere) {
  // The outer object and "classes" are two levels, so levels - 2 arrays make up the rest:
  // nested(3) gives one pair of brackets. The argument must be at least 2, or the conversion to
  // size_t wraps to a huge length.
  auto nested = [](int levels) {
    return R"({"classes":{"{other}":)" + std::string(static_cast<size_t>(levels - 2), '[') +
           std::string(static_cast<size_t>(levels - 2), ']') + "}}";
  };
  // The padding alone is as long as the limit, so the text around it takes the file past it. The
  // JSON is well formed, which leaves the size as the only cause for refusal.
  std::string big = R"({"classes": {}, "pad": ")" + std::string(RegistryMaxBytes, ' ') + "\"}";
  struct Row {
    const char* name;
    std::string text;
    std::string reason;
  } rows[] = {
      {"nested one level too deep", nested(RegistryMaxDepth + 1), "nested deeper than 64 levels"},
      {"nested 100 000 deep", nested(100000), "nested deeper than 64 levels"},
      {"larger than the limit", big, "larger than 16777216 bytes"},
      {"no JSON", "{\"classes\": {", "not a registry file: malformed JSON at byte"},
  };
  const std::string path = folder_ + "/registry.json";
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // The temporary stream closes at the end of the statement, so the text is completely on disk
    // before the registry code opens it.
    std::ofstream(path, std::ios::trunc) << row.text;
    // Both operations run on the same file without rewriting it, so damage done by the first would
    // show in the comparison after the loop.
    for (bool registering : {true, false}) {
      try {
        if (registering) Register(path, "/lib.so");
        else Unregister(path);
        // ADD_FAILURE, unlike FAIL, does not return, so the remaining operations and rows are
        // still tried.
        ADD_FAILURE() << "no error";
      } catch (const Error& e) {
        // Position 0 means that the message begins with the path, followed by a colon and a space.
        EXPECT_EQ(std::string(e.what()).find(path + ": "), 0u) << e.what();
        EXPECT_NE(std::string(e.what()).find(row.reason), std::string::npos) << e.what();
      }
    }
    std::ifstream in(path, std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), row.text);
  }
  // At the limit the entry is kept, and the file grows only by what is entered: it is written compactly.
  std::ofstream(path, std::ios::trunc) << nested(RegistryMaxDepth);
  Register(path, "/lib.so");
  Unregister(path);
  std::ifstream in(path, std::ios::binary);
  // Registering and unregistering together must give back the foreign entry byte for byte; the one
  // difference is the newline that saving adds at the end.
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), nested(RegistryMaxDepth) + "\n");
}

TEST_F(RegistryFolder, AFileNamedInAMissingFolderOrMissingItself) {
  const std::string path = folder_ + "/a/registry.json";
  // With Refuse a missing folder is an error, and the next check makes sure that it was not
  // created on the way.
  EXPECT_THROW(Register(path, "/lib.so", MissingFolders::Refuse), Error);
  EXPECT_FALSE(std::filesystem::exists(folder_ + "/a"));
  // A missing file is no error when unregistering: the result is false, and neither file nor
  // folder appears.
  EXPECT_FALSE(Unregister(path));
  EXPECT_FALSE(std::filesystem::exists(folder_ + "/a"));
}

}  // namespace
}  // namespace qm::control
