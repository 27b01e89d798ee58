// Locales compiled by scripts/make-test-locale.sh into a folder of the test program's own, used through LOCPATH.
#pragma once
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <optional>
#include <string>

namespace qm::test {

// The folder that holds the locales compiled so far, made on first use and removed when the program ends.
class GeneratedLocales {
 public:
  // The one folder of the test program.
  static GeneratedLocales& Get() {
    static GeneratedLocales locales;
    return locales;
  }
  // Compiles `name` ("ru_RU.UTF-8") once; false when the machine lacks localedef or the locale's sources.
  bool Make(const std::string& name) {
    auto known = made_.find(name);
    if (known != made_.end()) return known->second;
    const std::string command = "bash '" QM_SOURCE_DIR "/scripts/make-test-locale.sh' '" + name + "' '" + dir_ +
                                "' >/dev/null 2>&1";
    // localedef may end with status 1 over warnings of the locale's sources while the locale is complete.
    const int status = std::system(command.c_str());
    const bool made = status != -1 && std::filesystem::exists(dir_ + "/" + name + "/LC_TIME");
    made_[name] = made;
    return made;
  }
  const std::string& Folder() const { return dir_; }

 private:
  GeneratedLocales() { std::filesystem::create_directories(dir_); }
  ~GeneratedLocales() {
    std::error_code error;
    std::filesystem::remove_all(dir_, error);
  }
  std::string dir_ = ::testing::TempDir() + "qm-test-locales-" + std::to_string(getpid());
  std::map<std::string, bool> made_;
};

// LOCPATH set to the generated locales' folder and LC_ALL, LC_TIME and LANG to the given values (those given as
// nullptr unset) for a scope; the earlier values come back at its end.
class ScopedLocaleVariables {
 public:
  ScopedLocaleVariables(const char* lcAll, const char* lcTime, const char* lang) {
    Set("LOCPATH", GeneratedLocales::Get().Folder().c_str());
    Set("LC_ALL", lcAll);
    Set("LC_TIME", lcTime);
    Set("LANG", lang);
  }
  ~ScopedLocaleVariables() {
    for (const auto& [name, value] : saved_) {
      if (value) setenv(name.c_str(), value->c_str(), 1);
      else unsetenv(name.c_str());
    }
  }
  ScopedLocaleVariables(const ScopedLocaleVariables&) = delete;
  ScopedLocaleVariables& operator=(const ScopedLocaleVariables&) = delete;

 private:
  void Set(const char* name, const char* value) {
    if (!saved_.count(name)) {
      const char* old = std::getenv(name);
      saved_[name] = old ? std::optional<std::string>(old) : std::nullopt;
    }
    if (value) setenv(name, value, 1);
    else unsetenv(name);
  }
  std::map<std::string, std::optional<std::string>> saved_;
};

}  // namespace qm::test

// Skips the running test when the locale cannot be compiled here.
#define QM_NEED_LOCALE(name)                           \
  if (!::qm::test::GeneratedLocales::Get().Make(name)) \
  GTEST_SKIP() << "needs localedef and the locale sources of " << (name) << " (the locales package)"
