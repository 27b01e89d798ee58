// The stored properties of one control: read with a default, written with a default that is left out.
#pragma once
#include <string>

#include "platform/automation/Variant.h"

namespace qm::platform {

class PropertyStore {
 public:
  virtual ~PropertyStore() = default;
  // The stored value under the key, or the default when there is none.
  virtual Variant ReadStoredProperty(const std::string& key, const Variant& defaultValue) = 0;
  // Stores the value under the key; a value equal to the default is not stored (an earlier one is removed).
  virtual void WriteStoredProperty(const std::string& key, const Variant& value, const Variant& defaultValue) = 0;
};

}  // namespace qm::platform
