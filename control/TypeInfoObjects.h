// The type-library reader for hosts: the library and each of its types as published objects over the model.
#pragma once

#include "include/qm/TypeInfo.h"
#include "platform/automation/TypeLibrary.h"

namespace qm::control {

// The library as a published object with one reference; the model must outlive it (the calendar's library
// lives for the whole program).
api::ITypeLib* NewTypeLib(const platform::TypeLibrary& library);
// One of its types, likewise.
api::ITypeInfo* NewTypeInfo(const platform::TypeLibrary& library, const platform::TypeInfo& type);

}  // namespace qm::control
