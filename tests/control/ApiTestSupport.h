// A host's dispatch object for the tests of the published interface: members it answers, calls it records.
#pragma once
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "include/qm/Dispatch.h"

namespace qm::control::test {

// Answers Invoke through `onInvoke` (S_OK when unset) and names through `ids`; counts its references and lives
// on the test's stack.
class HostObject final : public api::IDispatch {
 public:
  std::map<std::u16string, api::DISPID> ids;
  std::function<api::HRESULT(api::DISPID id, uint16_t kind, api::Variant* args, uint32_t count, api::Variant* result,
                             api::ExceptionInfo* error)>
      onInvoke;
  std::vector<api::DISPID> calls;
  uint32_t refs = 1;

  api::HRESULT QueryInterface(const api::Guid& iid, void** object) override {
    *object = nullptr;
    if (!(iid == api::IUnknown::Iid || iid == api::IDispatch::Iid)) return api::E_NOINTERFACE;
    AddRef();
    *object = static_cast<api::IDispatch*>(this);
    return api::S_OK;
  }
  uint32_t AddRef() override { return ++refs; }
  uint32_t Release() override { return --refs; }
  api::HRESULT GetTypeInfoCount(uint32_t* count) override {
    *count = 0;
    return api::S_OK;
  }
  api::HRESULT GetTypeInfo(uint32_t, api::ITypeInfo**) override { return api::E_NOTIMPL; }
  api::HRESULT GetIDsOfNames(const char16_t* const* names, uint32_t, api::DISPID* out) override {
    auto it = ids.find(names[0]);
    if (it == ids.end()) return api::DISP_E_UNKNOWNNAME;
    *out = it->second;
    return api::S_OK;
  }
  api::HRESULT Invoke(api::DISPID id, uint16_t kind, api::Variant* args, uint32_t count, api::Variant* result,
                      api::ExceptionInfo* error) override {
    calls.push_back(id);
    return onInvoke ? onInvoke(id, kind, args, count, result, error) : api::S_OK;
  }
};

inline std::u16string TextOf(const api::String& s) { return s.chars ? std::u16string(s.chars, s.length) : u""; }

}  // namespace qm::control::test
