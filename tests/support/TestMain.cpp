// The test programs' entry point: the pinned fonts only, and invariant failures of our own failing the running
// test instead of aborting.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "platform/core/Assert.h"
#include "platform/draw/TextRenderer.h"

namespace {
void FailTest(const char* file, int line, const char* condition, const char* message) {
  ADD_FAILURE_AT(file, line) << "QM_ASSERT(" << condition << "): " << message;
}

#ifdef QM_TEST_FONTS_CONF
// Draws only with the tests' own fonts; programs these tests start inherit the setting, and the C locale unless
// a test gives them another.
void PinEnvironment() {
  setenv("FONTCONFIG_FILE", QM_TEST_FONTS_CONF, 1);
  setenv("LC_ALL", "C.UTF-8", 1);
  unsetenv("LANGUAGE");
}

// The pinned font files the build did not find, one a line; empty when all are there.
std::string MissingFonts() {
  std::string conf = QM_TEST_FONTS_CONF;
  std::ifstream in(conf.substr(0, conf.rfind('/')) + "/missing.txt");
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}
#else
void PinEnvironment() {}
std::string MissingFonts() { return {}; }
#endif
}  // namespace

int main(int argc, char** argv) {
  PinEnvironment();
  ::testing::InitGoogleTest(&argc, argv);
  if (!::testing::GTEST_FLAG(list_tests)) {
    if (std::string missing = MissingFonts(); missing.find_first_not_of("\n") != std::string::npos) {
      std::fprintf(stderr,
                   "the tests draw with pinned fonts, and these are not installed (scripts/install-deps.sh "
                   "installs them):\n%s\n",
                   missing.c_str());
      return 1;
    }
  }
  qm::SetAssertHandler(FailTest);
  int result = RUN_ALL_TESTS();
  // Fonts and fontconfig's caches are released so that leak checkers see nothing of ours at exit.
  qm::platform::ShutdownTextRenderer();
  return result;
}
