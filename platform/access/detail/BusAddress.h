// Finding the accessibility bus as desktops publish it: the environment, the window system, then the session bus.
#pragma once
#include <string>

#include "platform/access/detail/BusConnection.h"

namespace qm::platform::detail {

// Where to look for the accessibility bus, learned without the bus library.
struct BusLead {
  std::string address;  // the accessibility bus itself (AT_SPI_BUS_ADDRESS, or the one the window system names)
  std::string session;  // else the session bus whose accessibility service to ask (no window system to tell)
  bool Empty() const { return address.empty() && session.empty(); }
};

// AT_SPI_BUS_ADDRESS when set; otherwise the address the backend's window system publishes, where it has one to
// ask (then an empty answer means no accessibility bus runs for this display); otherwise the session bus.
BusLead FindBusLead();

// The address the session bus's accessibility service gives, asked without starting it: empty when the service
// does not run, the session bus cannot be reached, or it does not answer by the deadline (`outcome` says which).
// Needs the bus library.
std::string AskSessionBus(const std::string& session, Deadline deadline, BusOutcome& outcome);

}  // namespace qm::platform::detail
