// The test program's one private X server.
#pragma once
#include <string>

namespace qm::test {

// Starts the program's private X server at the first call (DISPLAY then names it); it stops after the program's
// last test. Empty while it runs, else why it cannot: the test that needs it fails with that, it is not skipped.
std::string StartProgramXServer();

}  // namespace qm::test
