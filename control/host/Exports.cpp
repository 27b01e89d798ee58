// The shared library's four server exports with C linkage: registration, class objects, and whether it may go.
#include "include/qm/Server.h"

#include "control/ClassObjects.h"
#include "control/ComObject.h"
#include "control/Registration.h"
#include "control/host/HeadlessHost.h"

using qm::api::Guid;
using qm::api::HRESULT;

extern "C" {

// Exceptions stop here: a C caller cannot catch them, so a failure of any kind comes back as
// E_FAIL.
HRESULT DllRegisterServer() {
  try {
    qm::control::Register(qm::control::RegistryPath(), qm::control::LoadedFromPath());
    return qm::api::S_OK;
  } catch (...) {
    return qm::api::E_FAIL;
  }
}

HRESULT DllUnregisterServer() {
  try {
    qm::control::Unregister(qm::control::RegistryPath());
    return qm::api::S_OK;
  } catch (...) {
    return qm::api::E_FAIL;
  }
}

// The host's class has its own factory and is looked for first; other class ids go on to the
// controls' class objects. Null pointers are refused before either id is read.
HRESULT DllGetClassObject(const Guid* clsid, const Guid* iid, void** object) {
  if (!clsid || !iid || !object) return qm::api::E_POINTER;
  if (*clsid == qm::api::HeadlessHostClassId) return qm::control::host::GetHostClassObject(*iid, object);
  return qm::control::GetClassObject(*clsid, *iid, object);
}

// S_FALSE also counts as success, so a caller must compare with S_OK.
HRESULT DllCanUnloadNow() { return qm::control::CanUnloadNow() ? qm::api::S_OK : qm::api::S_FALSE; }

}  // extern "C"
