// A German locale compiled by the C library's localedef into a folder of the test program's own, for LOCPATH.
#pragma once
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace qm::qmcal {

// The folder holding de_DE.UTF-8, made once per test program and removed when it ends; "" when the machine
// lacks localedef or the locale's sources (the locales package).
inline const std::string& GermanLocaleFolder() {
  struct Folder {
    std::string dir = ::testing::TempDir() + "qm-locales-" + std::to_string(getpid());
    std::string made;
    Folder() {
      std::filesystem::create_directories(dir);
      const std::string command = "localedef -i de_DE -f UTF-8 '" + dir + "/de_DE.UTF-8' >/dev/null 2>&1";
      // localedef may end with status 1 over warnings of the locale's sources while the locale is complete.
      const int status = std::system(command.c_str());
      if (status != -1 && std::filesystem::exists(dir + "/de_DE.UTF-8/LC_TIME")) made = dir;
    }
    ~Folder() {
      std::error_code error;
      std::filesystem::remove_all(dir, error);
    }
  };
  static const Folder folder;
  return folder.made;
}

// Sets LOCPATH to the German locale's folder and the given locale variables for one test (those not given unset),
// and restores them.
class LocaleEnvironment {
 public:
  LocaleEnvironment(const char* lcAll, const char* lcTime, const char* lang, const char* lcMessages = nullptr) {
    for (const char* name : {"LOCPATH", "LC_ALL", "LC_TIME", "LANG", "LC_MESSAGES"}) {
      const char* value = std::getenv(name);
      saved_.emplace_back(name, value ? std::optional<std::string>(value) : std::nullopt);
    }
    setenv("LOCPATH", GermanLocaleFolder().c_str(), 1);
    Set("LC_ALL", lcAll);
    Set("LC_TIME", lcTime);
    Set("LANG", lang);
    Set("LC_MESSAGES", lcMessages);
  }
  ~LocaleEnvironment() {
    for (const auto& [name, value] : saved_) Set(name.c_str(), value ? value->c_str() : nullptr);
  }
  LocaleEnvironment(const LocaleEnvironment&) = delete;
  LocaleEnvironment& operator=(const LocaleEnvironment&) = delete;

 private:
  static void Set(const char* name, const char* value) {
    if (value) setenv(name, value, 1);
    else unsetenv(name);
  }
  std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

// Skips the running test when the German locale could not be made.
#define QM_NEED_GERMAN_LOCALE()                              \
  if (GermanLocaleFolder().empty())                          \
  GTEST_SKIP() << "needs localedef and the locales package " \
                  "(scripts/install-deps.sh)"

}  // namespace qm::qmcal
