// The bus library, loaded when the bridge is about to connect and never linked: a program without a bus to speak
// to does not load it, nor the libraries it pulls in. Its types and constants still come from <dbus/dbus.h>.
#pragma once
#include <dbus/dbus.h>

#include <string>

namespace qm::platform::detail {

// Every function of the bus library the bridge calls, named without the library's prefix.
#define QM_DBUS_FUNCTIONS(X)           \
  X(bus_get_unique_name)               \
  X(bus_set_unique_name)               \
  X(connection_close)                  \
  X(connection_dispatch)               \
  X(connection_get_is_connected)       \
  X(connection_get_unix_fd)            \
  X(connection_open_private)           \
  X(connection_read_write)             \
  X(connection_register_fallback)      \
  X(connection_register_object_path)   \
  X(connection_send)                   \
  X(connection_has_messages_to_send)   \
  X(connection_send_with_reply)        \
  X(connection_set_exit_on_disconnect) \
  X(connection_set_max_received_size)  \
  X(connection_unref)                  \
  X(error_free)                        \
  X(error_init)                        \
  X(message_get_args)                  \
  X(message_get_interface)             \
  X(message_get_member)                \
  X(message_get_no_reply)              \
  X(message_get_path)                  \
  X(message_get_signature)             \
  X(message_get_type)                  \
  X(message_is_method_call)            \
  X(message_iter_append_basic)         \
  X(message_iter_close_container)      \
  X(message_iter_get_arg_type)         \
  X(message_iter_get_basic)            \
  X(message_iter_init)                 \
  X(message_iter_init_append)          \
  X(message_iter_next)                 \
  X(message_iter_open_container)       \
  X(message_iter_recurse)              \
  X(message_new_error)                 \
  X(message_new_method_call)           \
  X(message_new_method_return)         \
  X(message_new_signal)                \
  X(message_set_auto_start)            \
  X(message_set_no_reply)              \
  X(message_unref)                     \
  X(pending_call_cancel)               \
  X(pending_call_get_completed)        \
  X(pending_call_steal_reply)          \
  X(pending_call_unref)                \
  X(shutdown)

struct DbusLibrary {
#define QM_DBUS_MEMBER(name) decltype(&::dbus_##name) name = nullptr;
  QM_DBUS_FUNCTIONS(QM_DBUS_MEMBER)
#undef QM_DBUS_MEMBER
};

// Loads `file` (RTLD_NOW | RTLD_LOCAL) and resolves every function once; nullptr, silently, when the file cannot be
// loaded or lacks one of them, and nothing of it is called then. The library resolved first serves the process and
// stays loaded for its life: a later call naming another file returns nullptr. Safe from several threads.
const DbusLibrary* LoadDbusLibrary(const std::string& file);

// Lets go of the library when this call's LoadDbusLibrary was what brought it into the process and no connection
// of it is open: its memory freed and the file unloaded, so that a later LoadDbusLibrary loads it afresh. A library
// that another part of the process had loaded before stays as it is.
void UnloadDbusLibrary();

// The resolved functions, for code that runs once LoadDbusLibrary has succeeded (a started bridge's).
const DbusLibrary& Dbus();

}  // namespace qm::platform::detail
