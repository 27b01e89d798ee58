// Whether a bus has an owner for a name, asked on the wire without the bus library: so that a program on a
// desktop without assistive technologies never loads it (nor the libraries it pulls in) to learn that.
#pragma once
#include <string>

namespace qm::platform::detail {

enum class NameOwner {
  None,     // the bus answered: nobody owns the name
  Owned,    // the bus answered: the name has an owner
  Unknown,  // no answer: an address of a kind this probe does not speak, no bus there, refused, or too slow
};

// Connects to the bus at `address` (a D-Bus address: "unix:path=..." or "unix:abstract=...", the first of a list
// that this probe can reach), authenticates as this process's user, and asks the bus whether `name` has an
// owner, without starting any service. Gives up after `timeoutMs` in all.
NameOwner ProbeNameOwner(const std::string& address, const std::string& name, int timeoutMs);

}  // namespace qm::platform::detail
