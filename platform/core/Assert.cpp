// The assertion handler and its default, which reports and aborts.
#include "platform/core/Assert.h"

#include <cstdio>
#include <cstdlib>

namespace qm {
namespace {
// Sends failed assertions to one replaceable process-wide handler, which at first prints the
// failure to stderr and aborts.
void AbortingHandler(const char* file, int line, const char* condition, const char* message) {
  std::fprintf(stderr, "%s:%d: assertion %s failed: %s\n", file, line, condition, message);
  std::abort();
}
AssertHandler currentHandler = AbortingHandler;
}  // namespace

AssertHandler SetAssertHandler(AssertHandler handler) {
  AssertHandler old = currentHandler;
  // Null brings back the default, so AssertFailed can call the handler without a check.
  currentHandler = handler ? handler : AbortingHandler;
  return old;
}

void AssertFailed(const char* file, int line, const char* condition, const char* message) {
  // If the handler returns, so does this call, and execution continues after the assertion.
  currentHandler(file, line, condition, message);
}
}  // namespace qm
