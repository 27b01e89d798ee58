// Loading the bus library at the bridge's start and resolving its functions, once for the process.
#include "platform/access/detail/DbusLibrary.h"

#include <dlfcn.h>

#include <mutex>

namespace qm::platform::detail {

namespace {

std::mutex loading;
DbusLibrary resolved;
std::string resolvedFile;   // empty until a library was resolved
void* ownHandle = nullptr;  // the handle of a library this process had not loaded before

// Every function of `handle`, or false when one is missing.
bool Resolve(void* handle, DbusLibrary& table) {
  bool complete = true;
#define QM_DBUS_RESOLVE(name)                                                        \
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
  void* loaded = dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL | RTLD_NOLOAD);
  if (loaded) dlclose(loaded);
  void* handle = dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!handle) return nullptr;
  DbusLibrary table;
  if (!Resolve(handle, table)) {
    dlclose(handle);
    return nullptr;
  }
  // Kept while connections and the library's own state may be used; let go of only by UnloadDbusLibrary.
  resolved = table;
  resolvedFile = file;
  ownHandle = loaded ? nullptr : handle;
  return &resolved;
}

void UnloadDbusLibrary() {
  const std::lock_guard lock(loading);
  if (!ownHandle) return;
  resolved.shutdown();
  dlclose(ownHandle);
  ownHandle = nullptr;
  resolved = DbusLibrary{};
  resolvedFile.clear();
}

const DbusLibrary& Dbus() { return resolved; }

}  // namespace qm::platform::detail
