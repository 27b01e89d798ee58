// The registry file's place from the environment, and registration entries added and removed beside others'.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <optional>

#include "control/CalendarTypeLibrary.h"
#include "control/Registration.h"
#include "platform/core/Error.h"

namespace qm::control {
namespace {

using nlohmann::json;

// Sets (or clears, for nullopt) an environment variable for the life of the object.
class ScopedEnv {
 public:
  // Keeps the name as a bare pointer, so the text must outlive the object; the string literals
  // passed here do.
  ScopedEnv(const char* name, std::optional<std::string> value) : name_(name) {
    // The old value is copied before anything is set, because setenv and unsetenv may invalidate
    // the pointer that getenv returned.
    if (const char* old = std::getenv(name)) old_ = old;
    if (value) ::setenv(name, value->c_str(), 1);
    else ::unsetenv(name);
  }
  // A variable that was absent before is removed again rather than left empty, since the two can
  // mean different things to the code that reads it.
  ~ScopedEnv() {
    if (old_) ::setenv(name_, old_->c_str(), 1);
    else ::unsetenv(name_);
  }

 private:
  const char* name_;
  std::optional<std::string> old_;
};

// Gives each test a fresh folder of its own, so that registry files never meet between tests or
// touch the user's own.
class RegistryFolder : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp overwrites the six X characters in place, which is why the pattern is a writable
    // string and not a literal.
    std::string pattern = (std::filesystem::temp_directory_path() / "qm-registry-XXXXXX").string();
    folder_ = ::mkdtemp(pattern.data());
  }
  void TearDown() override { std::filesystem::remove_all(folder_); }
  json Read(const std::string& path) {
    std::ifstream in(path);
    return json::parse(in);
  }
  std::string folder_;
};

TEST(RegistryPath, TheVariableThenTheUsersDataFolder) {
  struct Row {
    const char* name;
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
    // The guards live for one row and restore the environment at the end of each pass, so no row
    // sees the settings of the one before.
    ScopedEnv file("QM_REGISTRY_FILE", row.file), data("XDG_DATA_HOME", row.dataHome), home("HOME", row.home);
    EXPECT_EQ(RegistryPath(), row.expected);
  }
  // With all three variables gone there is nothing to build a path from, and an error is expected
  // instead of a relative or empty path.
  ScopedEnv file("QM_REGISTRY_FILE", std::nullopt), data("XDG_DATA_HOME", std::nullopt), home("HOME", std::nullopt);
  EXPECT_THROW(RegistryPath(), Error);
}

TEST_F(RegistryFolder, RegisteringMakesTheFoldersAndUnregisteringLeavesAnEmptyRegistry) {
  // Neither a nor b exists yet, so Register has to create both before it can write the file.
  std::string path = folder_ + "/a/b/registry.json";
  Register(path, "/opt/lib/libqmcalendar.so");
  json doc = Read(path);
  EXPECT_EQ(doc, RegistrationEntries("/opt/lib/libqmcalendar.so"));
  EXPECT_EQ(doc["classes"][CalendarClassGuid]["server"], "/opt/lib/libqmcalendar.so");
  EXPECT_EQ(doc["progIds"]["qmCalendarLib.qmCalendar"], CalendarClassGuid);
  Unregister(path);
  EXPECT_EQ(Read(path), json::object());
  // No temporary file named after this process may remain beside the registry once both calls are
  // done.
  EXPECT_FALSE(std::filesystem::exists(path + ".tmp-" + std::to_string(::getpid())));
}

TEST_F(RegistryFolder, AProgramIdTakenOverByAnotherClassStays) {
  std::string path = folder_ + "/registry.json";
  Register(path, "/lib.so");
  json doc = Read(path);
  // Hands one program id to a foreign class, as if another server had registered it after this
  // one.
  doc["progIds"]["qmCalendarLib.General"] = "{00000000-0000-0000-0000-000000000001}";
  std::ofstream(path) << doc.dump();
  Unregister(path);
  // The classes section and the other program id go, while the foreign entry keeps its section
  // alive. The extra parentheses stop the macro from splitting the braces at their commas.
  EXPECT_EQ(Read(path), (json{{"progIds", {{"qmCalendarLib.General", "{00000000-0000-0000-0000-000000000001}"}}}}));
}

TEST_F(RegistryFolder, ADocumentWithASectionOfTheWrongShapeIsNoRegistry) {
  std::string path = folder_ + "/registry.json";
  // Valid JSON, but classes is an array where entries keyed by class id are expected.
  std::ofstream(path) << R"({"classes": []})";
  try {
    Register(path, "/lib.so");
    FAIL() << "no error";
  } catch (const Error& e) {
    EXPECT_EQ(e.Number(), ErrorNumber::BadFileFormat);
    EXPECT_NE(std::string(e.what()).find(path), std::string::npos) << "the error names the file";
  }
  // The refused document must still be on disk as it was, not replaced by a fresh registry.
  EXPECT_EQ(Read(path), (json{{"classes", json::array()}}));
}

}  // namespace
}  // namespace qm::control
