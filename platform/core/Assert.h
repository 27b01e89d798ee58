// QM_ASSERT: invariants of our own code, checked where the layers meet.
//
// What it is for: a condition only a fault of ours can break (a handle given out twice, a picture without its
// context, a site used after its control was unloaded). Input from outside (a host's arguments, a stored form, a
// script, a window that a handler destroyed) never reaches it: that is refused with an Error or a status, and the
// caller goes on.
//
// In every build, release builds too, the condition is evaluated (the checks are cheap and sit at entry points, not
// in pixel loops). A failed check calls the handler; the default prints file, line, condition and message on
// standard error and aborts, since going on past a broken invariant of ours could write wrong pictures or stored
// files. The tests install a handler that fails the running test and goes on.
#pragma once

namespace qm {
using AssertHandler = void (*)(const char* file, int line, const char* condition, const char* message);
// Installs the handler; returns the previous one. The default prints and aborts.
AssertHandler SetAssertHandler(AssertHandler handler);
void AssertFailed(const char* file, int line, const char* condition, const char* message);
}  // namespace qm

#define QM_ASSERT(cond, msg)                                         \
  do {                                                               \
    if (!(cond)) ::qm::AssertFailed(__FILE__, __LINE__, #cond, msg); \
  } while (0)
