// QM_ASSERT: invariants of our own; the handler fails the running test instead of aborting.
#pragma once

namespace qm {
using AssertHandler = void (*)(const char* file, int line, const char* condition, const char* message);
// Installs the handler; returns the previous one. The default prints and aborts.
AssertHandler SetAssertHandler(AssertHandler handler);
void AssertFailed(const char* file, int line, const char* condition, const char* message);
}  // namespace qm

#define QM_ASSERT(cond, msg) \
  do {                       \
    if (!(cond)) ::qm::AssertFailed(__FILE__, __LINE__, #cond, msg); \
  } while (0)
