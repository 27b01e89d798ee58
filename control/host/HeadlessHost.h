// The headless host of the shared library: the host and its forms as published objects over the headless backend.
#pragma once

#include "include/qm/Host.h"

namespace qm::control::host {

// The class object of HeadlessHostClassId (IClassFactory), or the status of asking for another interface.
api::HRESULT GetHostClassObject(const api::Guid& iid, void** object);

}  // namespace qm::control::host
