// Failing an oracle: the property, the input being replayed, then abort so that the fuzzer records a crash.
#include "fuzz/support/FuzzCheck.h"

#include <cstdio>
#include <cstdlib>

namespace qm::fuzz {

namespace {
std::string& CurrentInput() {
  static std::string name;
  return name;
}
}  // namespace

void SetCurrentInputName(const std::string& name) { CurrentInput() = name; }

void FuzzFail(const std::string& what) {
  std::fprintf(stderr, "fuzz oracle failed: %s\n", what.c_str());
  if (!CurrentInput().empty()) std::fprintf(stderr, "input: %s\n", CurrentInput().c_str());
  std::fflush(stderr);
  std::abort();
}

void FuzzTrace(const std::string& what) {
  static const bool tracing = std::getenv("QM_FUZZ_TRACE") != nullptr;
  if (tracing) std::fprintf(stderr, "%s\n", what.c_str());
}

void FuzzCheck(bool holds, const std::string& what) {
  if (!holds) FuzzFail(what);
}

}  // namespace qm::fuzz
