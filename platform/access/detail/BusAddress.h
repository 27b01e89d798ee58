// The accessibility bus: private connections to a bus, and finding the desktop's without starting anything. The
// connections need the bus library loaded (DbusLibrary.h).
#pragma once
#include <dbus/dbus.h>

#include <string>

namespace qm::platform::detail {

// A private connection to the bus at `address`, registered on it, that never ends the process when the bus goes;
// nullptr when it cannot be made. Private, so that closing it leaves other libraries' shared connections alone.
DBusConnection* OpenPrivateBus(const char* address);
// Closes and releases such a connection.
void ClosePrivateBus(DBusConnection* bus);

// Whether the environment names a bus FindAccessibilityBus would ask: AT_SPI_BUS_ADDRESS or
// DBUS_SESSION_BUS_ADDRESS, set and not empty.
bool EnvironmentNamesBus();
// Whether an accessibility bus may run, learned without the bus library: AT_SPI_BUS_ADDRESS names one, or the
// session bus's accessibility service has an owner or the session bus cannot be asked on the wire.
bool AccessibilityMayRun();
// AT_SPI_BUS_ADDRESS when set; otherwise the address the session bus's accessibility service gives, if that
// service already runs. Empty when there is none: no session bus, no such service, or no answer in time.
std::string FindAccessibilityBus();

}  // namespace qm::platform::detail
