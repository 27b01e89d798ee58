// The library's class objects: qmCalendar, its General page and fonts, and the type library by its identity.
#pragma once
#include <functional>

#include "include/qm/Server.h"

namespace qm::control {

// Makes a new object and hands it out by the interface asked for.
using ObjectMaker = std::function<api::HRESULT(const api::Guid& iid, void** object)>;

// A class object over a maker, with one reference.
api::IClassFactory* NewClassFactory(ObjectMaker maker);

// What DllGetClassObject hands out: the class object (IClassFactory) of qmCalendar, General or the font
// class, or the type library (ITypeLib) for LibraryId; CLASS_E_CLASSNOTAVAILABLE for any other class,
// E_NOINTERFACE for an interface the object lacks.
api::HRESULT GetClassObject(const api::Guid& clsid, const api::Guid& iid, void** object);

}  // namespace qm::control
