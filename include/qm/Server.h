/// \file
/// The in-process server: its four exports, its class objects and the identities of its classes and library.
#pragma once
#include <cstdint>

#include "Export.h"
#include "Unknown.h"

namespace qm::api {

/// Makes new objects of one class.
class IClassFactory : public IUnknown {
 public:
  /// The identity of this interface.
  static constexpr Guid Iid = {0x73A39A93, 0x2A77, 0x4394, {0xAD, 0x9E, 0xF1, 0xE6, 0x73, 0x8D, 0xBC, 0xE8}};

  /// A new object, asked for by one of its interfaces.
  virtual HRESULT CreateInstance(const Guid& iid, void** object) = 0;
  /// Non-zero keeps the library loaded (DllCanUnloadNow answers S_FALSE) until as many calls with 0 came.
  virtual HRESULT LockServer(int32_t lock) = 0;

 protected:
  ~IClassFactory() = default;
};

/// The calendar's type library.
constexpr Guid LibraryId = {0xDBC656A6, 0xEBD7, 0x4350, {0x9D, 0x9D, 0x87, 0x49, 0x67, 0xC7, 0xFF, 0xC0}};
/// The month calendar control; its objects have _qmCalendar, IDispatch and IEventSource.
constexpr Guid qmCalendarClassId = {0xC3512CC5, 0xE5F2, 0x4564, {0x99, 0xDA, 0x16, 0x55, 0x97, 0x8C, 0x90, 0xF2}};
/// Its property page; its objects have IPropertyPage and IDispatch (_General).
constexpr Guid GeneralClassId = {0x51046681, 0xD828, 0x4B45, {0x89, 0x60, 0x3F, 0x49, 0xCD, 0x26, 0x1A, 0x6E}};
/// Font objects for the calendar's Font, as dispatch objects with Name, Size, Bold, Italic, Underline,
/// Strikethrough and Weight. Not registered: hosts that load the library ask for it by this identity.
constexpr Guid FontClassId = {0xEE80478C, 0x80E5, 0x4DD3, {0xA9, 0x4F, 0xEA, 0x61, 0xB2, 0xD9, 0x89, 0x05}};
/// The headless host of Host.h (one per process). Not registered either.
constexpr Guid HeadlessHostClassId = {0x1D4F59A9, 0x886A, 0x4B25, {0x8E, 0xFF, 0x6E, 0xD5, 0xA1, 0x24, 0x81, 0x74}};

/// The environment variable that names the registry file (a JSON document). Without it the registry is
/// $XDG_DATA_HOME/qmcontrols/registry.json, or ~/.local/share/qmcontrols/registry.json.
constexpr const char* RegistryFileVariable = "QM_REGISTRY_FILE";

/// The type of DllRegisterServer, for hosts that look the exports up by name.
using DllRegisterServerFn = HRESULT (*)();
/// The type of DllUnregisterServer.
using DllUnregisterServerFn = HRESULT (*)();
/// The type of DllGetClassObject.
using DllGetClassObjectFn = HRESULT (*)(const Guid* clsid, const Guid* iid, void** object);
/// The type of DllCanUnloadNow.
using DllCanUnloadNowFn = HRESULT (*)();

}  // namespace qm::api

extern "C" {
/// Enters the two public classes, the type library and its interfaces in the registry file; E_FAIL when the
/// file cannot be read or written (it is then left as it was).
QM_EXPORT qm::api::HRESULT DllRegisterServer();
/// Removes exactly the entries DllRegisterServer makes and keeps every other; E_FAIL as above.
QM_EXPORT qm::api::HRESULT DllUnregisterServer();
/// The class object of a class (IClassFactory), or, for LibraryId with ITypeLib::Iid, the type library.
/// CLASS_E_CLASSNOTAVAILABLE for an unknown class.
QM_EXPORT qm::api::HRESULT DllGetClassObject(const qm::api::Guid* clsid, const qm::api::Guid* iid, void** object);
/// S_OK when no object of the library lives and no lock holds it, else S_FALSE.
QM_EXPORT qm::api::HRESULT DllCanUnloadNow();
}
