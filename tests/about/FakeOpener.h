// A stand-in for the user's browser: a script named by QM_OPEN_COMMAND that logs the arguments it got.
#pragma once
#include <sys/stat.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/controls/OpenAddress.h"

namespace qm::testing {

class FakeOpener {
 public:
  // `tag` keeps the files of different tests apart.
  explicit FakeOpener(const std::string& tag)
      : script_(std::string(QM_BINARY_DIR) + "/fake-opener-" + tag + ".sh"),
        log_(std::string(QM_BINARY_DIR) + "/fake-opener-" + tag + ".log") {
    std::remove(log_.c_str());
    std::ofstream out(script_);
    // The count of arguments on the first line, then the first argument exactly as received.
    out << "#!/bin/sh\nprintf '%s\\n' \"$#\" > \"$QM_TEST_OPEN_LOG\"\nprintf '%s' \"$1\" >> \"$QM_TEST_OPEN_LOG\"\n";
    out.close();
    chmod(script_.c_str(), 0755);
    SaveEnv("QM_OPEN_COMMAND", savedCommand_, hadCommand_);
    SaveEnv("QM_TEST_OPEN_LOG", savedLog_, hadLog_);
    setenv("QM_OPEN_COMMAND", script_.c_str(), 1);
    setenv("QM_TEST_OPEN_LOG", log_.c_str(), 1);
  }
  ~FakeOpener() {
    platform::WaitForOpeners();
    RestoreEnv("QM_OPEN_COMMAND", savedCommand_, hadCommand_);
    RestoreEnv("QM_TEST_OPEN_LOG", savedLog_, hadLog_);
  }

  // Waits for the openers started so far; true when the log exists, with its argument count and argument.
  bool Received(int& argumentCount, std::string& argument) const {
    platform::WaitForOpeners();
    std::ifstream in(log_, std::ios::binary);
    if (!in) return false;
    std::string count;
    std::getline(in, count);
    argumentCount = std::atoi(count.c_str());
    std::stringstream rest;
    rest << in.rdbuf();
    argument = rest.str();
    return true;
  }

 private:
  static void SaveEnv(const char* name, std::string& value, bool& had) {
    const char* v = std::getenv(name);
    had = v != nullptr;
    if (v) value = v;
  }
  static void RestoreEnv(const char* name, const std::string& value, bool had) {
    if (had) setenv(name, value.c_str(), 1);
    else unsetenv(name);
  }

  std::string script_, log_;
  std::string savedCommand_, savedLog_;
  bool hadCommand_ = false, hadLog_ = false;
};

}  // namespace qm::testing
