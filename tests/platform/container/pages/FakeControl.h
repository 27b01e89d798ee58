// A selected control for page tests: named properties behind a dispatch table, with a log of every write.
#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/automation/Dispatch.h"
#include "platform/core/Error.h"

namespace qm::testing {

using platform::DispatchMember;
using platform::InvokeKind;
using platform::Variant;

class FakeControl : public platform::DispatchTable {
 public:
  // Properties read and written by value.
  void AddValue(const std::string& name, Variant initial) {
    const platform::DISPID id = nextId_++;
    values_[name] = std::move(initial);
    Add({name, id, InvokeKind::PropertyGet, 0, [this, name](std::vector<Variant>&) { return values_[name]; }});
    Add({name, id, InvokeKind::PropertyPut, 0, [this, name](std::vector<Variant>& args) {
           if (failingPut_ == name) throw Error(ErrorNumber::InvalidPropertyValue, "Invalid property value");
           values_[name] = args.back().Value();
           writes.push_back("put " + name);
           return Variant();
         }});
  }
  // An object property: read by value, written only by reference (a by-value write is no member).
  void AddObject(const std::string& name, Variant initial) {
    const platform::DISPID id = nextId_++;
    values_[name] = std::move(initial);
    Add({name, id, InvokeKind::PropertyGet, 0, [this, name](std::vector<Variant>&) { return values_[name]; }});
    Add({name, id, InvokeKind::PropertyPutRef, 0, [this, name](std::vector<Variant>& args) {
           values_[name] = args.back().Value();
           writes.push_back("putref " + name);
           return Variant();
         }});
  }
  const Variant& Value(const std::string& name) { return values_[name]; }
  void FailPutOf(const std::string& name) { failingPut_ = name; }

  std::vector<std::string> writes;

 private:
  std::map<std::string, Variant> values_;
  std::string failingPut_;
  platform::DISPID nextId_ = 1;
};

}  // namespace qm::testing
