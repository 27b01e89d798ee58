// Private connections to a bus with a deadline on every step that waits for the peer: a bus that is silent, slow,
// floods or speaks garbage costs the program at most the deadline. They need the bus library loaded.
#pragma once
#include <dbus/dbus.h>

#include <chrono>
#include <string>

namespace qm::platform::detail {

using Deadline = std::chrono::steady_clock::time_point;

// The milliseconds left until `deadline`, 0 once it has passed.
int RemainingMs(Deadline deadline);

// How far a connection got.
enum class BusOutcome {
  Connected,
  Unreachable,  // nobody at the address, or no address this program connects to: not worth a word
  TimedOut,     // a peer was there but did not register us (or answer) before the deadline
  Broken,       // a peer was there but refused us, broke the protocol or hung up
};

// The reason a bus was given up on, for SayAccessibilityOff; empty for Connected and Unreachable.
std::string OutcomeText(BusOutcome outcome, int deadlineMs);

// The entries of a bus address list that name a local socket ("unix:path=..." or "unix:abstract=..."), joined as
// a list again: the other kinds (tcp with its name lookups, launchers that start programs) may wait without bound.
std::string LocalBusAddresses(const std::string& address);

// A private connection to the bus at `address`, authenticated and registered (its unique name known), that never
// ends the process when the bus goes and holds at most a small queue of what arrives; nullptr with `outcome` when
// it cannot be made by `deadline`. Private, so that closing it leaves other libraries' shared connections alone.
DBusConnection* OpenPrivateBus(const std::string& address, Deadline deadline, BusOutcome& outcome);
// Closes and releases such a connection.
void ClosePrivateBus(DBusConnection* bus);
// How many connections OpenPrivateBus made are open.
int OpenBuses();

// Sends `call` and returns its reply (a method return or an error) once it arrives, or nullptr when the deadline
// passes first or the bus goes. What else arrives meanwhile is dispatched to the connection's handlers.
DBusMessage* CallBefore(DBusConnection* bus, DBusMessage* call, Deadline deadline);

// Tells standard error once in the process's life that the program goes on without accessibility, and why.
void SayAccessibilityOff(const std::string& why);

}  // namespace qm::platform::detail
