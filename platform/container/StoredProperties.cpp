// The stored properties of one control: an ordered list of keys with a hash index over it.
#include "platform/container/StoredProperties.h"

#include "platform/core/Scoped.h"

namespace qm::platform {

const Variant* StoredProperties::Find(const std::string& key) const {
  auto it = index_.find(key);
  return it == index_.end() ? nullptr : &entries_[it->second].second;
}

void StoredProperties::Set(const std::string& key, const Variant& value) {
  auto [it, added] = index_.try_emplace(key, entries_.size());
  if (!added) {
    entries_[it->second].second = value.Value();
    return;
  }
  // No memory for the entry: the index names no place past the list.
  const auto unindex = OnScopeFailure([this, it = it] { index_.erase(it); });
  entries_.emplace_back(key, value.Value());
}

void StoredProperties::Remove(const std::string& key) {
  auto it = index_.find(key);
  if (it == index_.end()) return;
  const size_t at = it->second;
  index_.erase(it);
  entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(at));
  // The keys after it moved one place down.
  for (size_t i = at; i < entries_.size(); ++i) index_[entries_[i].first] = i;
}

}  // namespace qm::platform
