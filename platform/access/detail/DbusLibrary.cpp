// Loading the bus library at the bridge's start and resolving its functions, once for the process.
#include "platform/access/detail/DbusLibrary.h"

#include <dlfcn.h>

#include <mutex>

namespace qm::platform::detail {

namespace {

std::mutex loading;
DbusLibrary resolved;
std::string resolvedFile;  // empty until a library was resolved

// Every function of `handle`, or false when one is missing.
bool Resolve(void* handle, DbusLibrary& table) {
  bool complete = true;
#define QM_DBUS_RESOLVE(name)                                                             \
  table.name = reinterpret_cast<decltype(table.name)>(dlsym(handle, "dbus_" #name)); \
  complete = complete && table.name != nullptr;
  QM_DBUS_FUNCTIONS(QM_DBUS_RESOLVE)
#undef QM_DBUS_RESOLVE
  return complete;
}

}  // namespace

const DbusLibrary* LoadDbusLibrary(const std::string& file) {
  const std::lock_guard lock(loading);
  if (!resolvedFile.empty()) return file == resolvedFile ? &resolved : nullptr;
  if (file.empty()) return nullptr;
  void* handle = dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!handle) return nullptr;
  DbusLibrary table;
  if (!Resolve(handle, table)) {
    dlclose(handle);
    return nullptr;
  }
  // Never closed: connections and the library's own state live as long as the process may use them.
  resolved = table;
  resolvedFile = file;
  return &resolved;
}

const DbusLibrary& Dbus() { return resolved; }

}  // namespace qm::platform::detail
