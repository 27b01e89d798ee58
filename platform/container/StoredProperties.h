// The stored properties of one control: values by key in the order of first writing, found through an index.
#pragma once
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/automation/Variant.h"

namespace qm::platform {

// Keys keep the order in which they were first set (the form file keeps that order); finding and setting a key
// take constant time, so a control with hundreds of thousands of stored keys loads in linear time.
class StoredProperties {
 public:
  using Entry = std::pair<std::string, Variant>;

  const std::vector<Entry>& Entries() const { return entries_; }
  bool Empty() const { return entries_.empty(); }
  // The value under the key, or nullptr; the pointer lasts until the next Set or Remove.
  const Variant* Find(const std::string& key) const;
  // Stores the value (by value, not by reference) under the key, in place when the key is already there.
  void Set(const std::string& key, const Variant& value);
  void Remove(const std::string& key);

 private:
  std::vector<Entry> entries_;
  std::unordered_map<std::string, size_t> index_;  // key to its place in entries_
};

}  // namespace qm::platform
