// The oracle's verdict: a broken property stops the program with a message, so that the fuzzer keeps the input.
#pragma once
#include <string>

namespace qm::fuzz {

// Stops the program (abort) with the property that failed when `holds` is false.
void FuzzCheck(bool holds, const std::string& what);
[[noreturn]] void FuzzFail(const std::string& what);
// The name of the input being replayed, printed with a failure (empty under the fuzzer).
void SetCurrentInputName(const std::string& name);
// Prints a line of what the target does when QM_FUZZ_TRACE is set, to follow a failing input.
void FuzzTrace(const std::string& what);

}  // namespace qm::fuzz
