// Dispatch across the published interface: run-time dispatch objects for hosts, and hosts' objects for the run time.
#pragma once
#include <cstdint>
#include <memory>

#include "control/ComObject.h"
#include "include/qm/Dispatch.h"
#include "platform/automation/Dispatch.h"
#include "platform/automation/TypeLibrary.h"

namespace qm::control {

// The private identity under which the library's own objects answer QueryInterface with an InternalObject,
// so that an object a host passes back is known again.
constexpr api::Guid InternalObjectIid = {0xBDF70B6A, 0xE9DF, 0x48DA, {0xBB, 0xE7, 0x09, 0x4C, 0x4C, 0x65, 0x8C, 0x0F}};

class InternalObject : public api::IUnknown {
 public:
  // The run-time value the object stands for: a font, a dispatch object.
  virtual platform::Variant AsInternal() = 0;

 protected:
  ~InternalObject() = default;
};

// Invoke of the published interface over a run-time dispatch object: the arguments bound (by reference where
// the host passed them so), the call, the results and errors converted. Method together with PropertyGet calls
// the method, or the getter when there is no such method. Nothing but a status leaves it.
api::HRESULT InvokeInternal(platform::IDispatch& target, api::DISPID id, uint16_t kind, api::Variant* args,
                            uint32_t argCount, api::Variant* result, api::ExceptionInfo* error);
// GetIDsOfNames over a run-time dispatch object; parameter names are looked up in `description` (when given)
// among the parameters of the member named first.
api::HRESULT IdsOfNamesInternal(platform::IDispatch& target, const platform::TypeInfo* description,
                                const char16_t* const* names, uint32_t count, api::DISPID* ids);

// A run-time dispatch object handed to a host.
class DispatchObject final : public api::IDispatch, public InternalObject, private ComObject {
 public:
  // A new object with one reference. `internal` is what AsInternal gives back (a font, or the object itself);
  // `description` (may be nullptr) is the interface GetTypeInfo hands out.
  static api::IDispatch* Create(std::shared_ptr<platform::IDispatch> target, platform::Variant internal,
                                const platform::TypeInfo* description = nullptr);

  api::HRESULT QueryInterface(const api::Guid& iid, void** object) override;
  uint32_t AddRef() override { return AddRefObject(); }
  uint32_t Release() override { return ReleaseObject(); }
  api::HRESULT GetTypeInfoCount(uint32_t* count) override;
  api::HRESULT GetTypeInfo(uint32_t index, api::ITypeInfo** info) override;
  api::HRESULT GetIDsOfNames(const char16_t* const* names, uint32_t count, api::DISPID* ids) override;
  api::HRESULT Invoke(api::DISPID id, uint16_t kind, api::Variant* args, uint32_t argCount, api::Variant* result,
                      api::ExceptionInfo* error) override;
  platform::Variant AsInternal() override { return internal_; }

 private:
  DispatchObject(std::shared_ptr<platform::IDispatch> target, platform::Variant internal,
                 const platform::TypeInfo* description);
  ~DispatchObject() override = default;

  std::shared_ptr<platform::IDispatch> target_;
  platform::Variant internal_;
  const platform::TypeInfo* description_;
};

// A host's dispatch object as a run-time one; holds a reference to it.
class ForeignDispatch final : public platform::IDispatch {
 public:
  explicit ForeignDispatch(api::IDispatch* object);
  ~ForeignDispatch() override;
  ForeignDispatch(const ForeignDispatch&) = delete;
  ForeignDispatch& operator=(const ForeignDispatch&) = delete;

  api::IDispatch* Object() const { return object_; }
  platform::HRESULT GetIDsOfNames(const std::string& name, platform::DISPID* id) override;
  platform::HRESULT Invoke(platform::DISPID id, platform::InvokeKind kind, std::vector<platform::Variant>& args,
                           platform::Variant* result, platform::ExcepInfo* error) override;

 private:
  api::IDispatch* object_;
};

// The run-time value of an object a host passes: the library's own objects give what they wrap, a host's own
// are wrapped in a ForeignDispatch, and nullptr gives Nothing (a null font).
platform::Variant FromApiObject(api::IDispatch* object);
// A run-time font or dispatch object as a published object with a new reference (nullptr for a null one).
api::IDispatch* ToApiObject(const platform::Variant& value);

}  // namespace qm::control
