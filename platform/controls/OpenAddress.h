// Opening an address (a web page, a mail address) in the user's own program for it.
#pragma once
#include <cstdint>
#include <string>

namespace qm::platform {

// The program that opens addresses: the environment's QM_OPEN_COMMAND when set and not empty, else
// "xdg-open". A bare name is looked up in PATH; a name with a slash is taken as a path.
std::string AddressOpener();

// Starts the opener with `address` as its one and only argument, in a process of its own started
// without a shell, so nothing in the address is ever read as a command. Only http:, https: and mailto:
// addresses (the scheme in any case) are opened, so none begins with "-". Returns at once: the opener is
// not waited for. Returns the opener's process id, or 0 when nothing was started (an address of another
// kind, or no opener installed: both are ignored, as the caller ignores the result).
int32_t OpenAddress(const std::string& address);

// Collects openers that have ended, without blocking (each OpenAddress does this first).
void ReapOpeners();

// Waits until every opener started so far has ended and returns how many there were. For tests and for
// programs that must not leave a child behind at exit; the user interface never calls it.
int32_t WaitForOpeners();

}  // namespace qm::platform
