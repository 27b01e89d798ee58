/* A stand-in for the bus library with only the functions of connecting: the bridge must refuse it whole and call
   none of them. Each, if called, says so on standard error and ends the process. */
#include <stdio.h>
#include <stdlib.h>

static void Called(const char* name) {
  fprintf(stderr, "%s of the incomplete bus library was called\n", name);
  abort();
}

#define STUB(name) \
  void name(void) { Called(#name); }
STUB(dbus_error_init)
STUB(dbus_error_free)
STUB(dbus_connection_open_private)
STUB(dbus_connection_set_exit_on_disconnect)
STUB(dbus_connection_close)
STUB(dbus_connection_unref)
STUB(dbus_bus_register)
STUB(dbus_bus_name_has_owner)
STUB(dbus_bus_get_unique_name)
