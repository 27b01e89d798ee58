// A folder of this process for the files a fuzz target writes and reads, made on first use and removed at exit.
#pragma once
#include <string>

namespace qm::fuzz {

// The folder, in /dev/shm where there is one (else the system's temporary folder), named qm-fuzz-TAG-XXXXXX by
// the first call; later calls give the same folder whatever their tag. Stops the program when it cannot be made.
const std::string& FuzzFolder(const char* tag);

}  // namespace qm::fuzz
