// The test programs' entry point: invariant failures of our own fail the running test instead of aborting.
#include <gtest/gtest.h>

#include "platform/core/Assert.h"
#include "platform/draw/TextRenderer.h"

namespace {
void FailTest(const char* file, int line, const char* condition, const char* message) {
  ADD_FAILURE_AT(file, line) << "QM_ASSERT(" << condition << "): " << message;
}
}  // namespace

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  qm::SetAssertHandler(FailTest);
  int result = RUN_ALL_TESTS();
  // Fonts and fontconfig's caches are released so that leak checkers see nothing of ours at exit.
  qm::platform::ShutdownTextRenderer();
  return result;
}
