// Run-time dispatch objects handed to hosts, hosts' objects reached by the run time, and the calls between them.
#include "control/DispatchObject.h"

#include <algorithm>
#include <cctype>

#include "control/CalendarTypeLibrary.h"
#include "control/FontObject.h"
#include "control/TypeInfoObjects.h"
#include "control/VariantBridge.h"
#include "platform/core/Error.h"
#include "platform/core/Scoped.h"
#include "platform/draw/TextRenderer.h"

namespace qm::control {

using platform::Variant;

namespace {

// Carries dispatch calls in both directions between hosts and the run time. Inward, InvokeInternal
// converts a host's arguments, calls the run-time target and converts the outcome back;
// CalendarObject and DispatchObject both rely on it. Outward, ForeignDispatch wraps a host's
// object so that the run time can call it like its own. FromApiObject and ToApiObject pick the
// wrapper for an object that crosses over, and unwrap one that is returning home instead of
// wrapping it twice.
bool KnownKind(uint16_t kind) {
  return kind == api::InvokeKind::Method || kind == api::InvokeKind::PropertyGet ||
         kind == api::InvokeKind::PropertyPut || kind == api::InvokeKind::PropertyPutRef ||
         kind == (api::InvokeKind::Method | api::InvokeKind::PropertyGet);
}

api::HRESULT CallBound(platform::IDispatch& target, api::DISPID id, uint16_t kind, IncomingArguments& bound,
                       Variant& value, platform::ExcepInfo& info) {
  // A caller that cannot tell a method from a property read sends both flags. The method is tried
  // first, and only "member not found" leads on to the property; any other failure is returned, so
  // a method that ran and failed is not followed by a second call.
  if (kind == (api::InvokeKind::Method | api::InvokeKind::PropertyGet)) {
    api::HRESULT status = target.Invoke(id, platform::InvokeKind::Method, bound.Args(), &value, &info);
    if (status != api::DISP_E_MEMBERNOTFOUND) return status;
    kind = api::InvokeKind::PropertyGet;
  }
  // The cast relies on the run time's InvokeKind using the same numbers as the host's.
  return target.Invoke(id, static_cast<platform::InvokeKind>(kind), bound.Args(), &value, &info);
}

std::string Utf8Name(const char16_t* name) {
  std::u16string text;
  // A null name gives an empty string, which is then looked up like any other name.
  for (const char16_t* p = name; p && *p; ++p) text.push_back(*p);
  return platform::ToUtf8(text);
}

bool SameNameNoCase(const std::string& a, const std::string& b) {
  // Passing both end iterators makes lengths count too, so "mDay" does not match "mDayX". The
  // casts to unsigned char are required, because tolower is undefined for negative char values.
  return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
    return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
  });
}

// The position of a parameter among those of the first member with the id, or -1.
api::DISPID ParamId(const platform::TypeInfo* description, api::DISPID member, const std::string& name) {
  if (!description) return -1;
  for (const platform::MemberInfo& m : description->members) {
    if (m.id != member) continue;
    for (size_t i = 0; i < m.params.size(); ++i)
      if (SameNameNoCase(m.params[i].name, name)) return static_cast<api::DISPID>(i);
    // The first member with the id decides. For a property that is the getter, which has no
    // parameters, so a named argument on a property is reported as unknown.
    return -1;
  }
  return -1;
}

}  // namespace

api::HRESULT InvokeInternal(platform::IDispatch& target, api::DISPID id, uint16_t kind, api::Variant* args,
                            uint32_t argCount, api::Variant* result, api::ExceptionInfo* error) {
  if (!KnownKind(kind)) return api::E_INVALIDARG;
  if (argCount > 0 && !args) return api::E_POINTER;
  try {
    // Conversion sits inside the try, so an argument that cannot be converted becomes a status for
    // the host and no exception leaves this function.
    IncomingArguments bound(args, argCount);
    Variant value;
    platform::ExcepInfo info;
    api::HRESULT status = CallBound(target, id, kind, bound, value, info);
    // What the member wrote into temporaries reaches the host's variables even when it failed afterwards.
    bound.WriteBack();
    if (status == api::DISP_E_EXCEPTION) FillError(error, info.number, info.description);
    // On failure the host's result is left untouched.
    if (api::Failed(status)) return status;
    // The member's value is collected in any case and dropped when the host passed no place for
    // it.
    if (result) *result = ToApi(value);
    return status;
  } catch (const Error& e) {
    return StatusForHost(e, error);
  } catch (...) {
    return api::E_FAIL;
  }
}

api::HRESULT IdsOfNamesInternal(platform::IDispatch& target, const platform::TypeInfo* description,
                                const char16_t* const* names, uint32_t count, api::DISPID* ids) {
  if (!names || !ids || count == 0) return api::E_INVALIDARG;
  // Every id starts as -1, so the host finds no stale numbers when the member lookup below fails
  // and returns early.
  std::fill(ids, ids + count, -1);
  try {
    platform::DISPID member = -1;
    // The first name is the member; the names after it are parameters of that member.
    api::HRESULT status = target.GetIDsOfNames(Utf8Name(names[0]), &member);
    if (api::Failed(status)) return status;
    ids[0] = member;
    for (uint32_t i = 1; i < count; ++i) {
      ids[i] = ParamId(description, member, Utf8Name(names[i]));
      // The loop goes on after an unknown name, so the others are still resolved. On the calendar,
      // MarkDate with mYear and a misspelt name gives the member's id, 2 and -1, with
      // DISP_E_UNKNOWNNAME as the status.
      if (ids[i] < 0) status = api::DISP_E_UNKNOWNNAME;
    }
    return status;
  } catch (...) {
    return api::E_FAIL;
  }
}

// The description is a plain pointer that is not owned: it must outlive this object. It may be
// null, in which case there is no type information and parameter names are not resolved.
DispatchObject::DispatchObject(std::shared_ptr<platform::IDispatch> target, Variant internal,
                               const platform::TypeInfo* description)
    : target_(std::move(target)), internal_(std::move(internal)), description_(description) {}

api::IDispatch* DispatchObject::Create(std::shared_ptr<platform::IDispatch> target, Variant internal,
                                       const platform::TypeInfo* description) {
  return new DispatchObject(std::move(target), std::move(internal), description);
}

api::HRESULT DispatchObject::QueryInterface(const api::Guid& iid, void** object) {
  if (!object) return api::E_POINTER;
  *object = nullptr;
  if (iid == api::IUnknown::Iid || iid == api::IDispatch::Iid) return HandOut<api::IDispatch>(this, object);
  if (iid == InternalObjectIid) return HandOut<InternalObject>(this, object);
  return api::E_NOINTERFACE;
}

api::HRESULT DispatchObject::GetTypeInfoCount(uint32_t* count) {
  if (!count) return api::E_POINTER;
  *count = description_ ? 1 : 0;
  return api::S_OK;
}

api::HRESULT DispatchObject::GetTypeInfo(uint32_t index, api::ITypeInfo** info) {
  if (!info) return api::E_POINTER;
  *info = nullptr;
  // Without a description the count is 0, so index 0 is refused as well.
  if (!description_ || index != 0) return api::E_INVALIDARG;
  *info = NewTypeInfo(CalendarTypeLibrary(), *description_);
  return api::S_OK;
}

api::HRESULT DispatchObject::GetIDsOfNames(const char16_t* const* names, uint32_t count, api::DISPID* ids) {
  return IdsOfNamesInternal(*target_, description_, names, count, ids);
}

api::HRESULT DispatchObject::Invoke(api::DISPID id, uint16_t kind, api::Variant* args, uint32_t argCount,
                                    api::Variant* result, api::ExceptionInfo* error) {
  // The object stays alive through a call that drops the host's last reference to it.
  std::shared_ptr<platform::IDispatch> target = target_;
  return InvokeInternal(*target, id, kind, args, argCount, result, error);
}

// The object must not be null, since it is used at once. The reference taken here is given back in
// the destructor.
ForeignDispatch::ForeignDispatch(api::IDispatch* object) : object_(object) { object_->AddRef(); }

ForeignDispatch::~ForeignDispatch() { object_->Release(); }

platform::HRESULT ForeignDispatch::GetIDsOfNames(const std::string& name, platform::DISPID* id) {
  std::u16string text = platform::ToUtf16(name);
  // The array points into text, which therefore has to live until the call returns.
  const char16_t* names[] = {text.c_str()};
  return object_->GetIDsOfNames(names, 1, id);
}

platform::HRESULT ForeignDispatch::Invoke(platform::DISPID id, platform::InvokeKind kind, std::vector<Variant>& args,
                                          Variant* result, platform::ExcepInfo* error) {
  OutgoingArguments out(args);
  api::Variant value = api::VariantEmpty();
  api::ExceptionInfo info{0, {nullptr, 0}};
  api::HRESULT status = object_->Invoke(id, static_cast<uint16_t>(kind), out.Data(), out.Count(),
                                        result ? &value : nullptr, &info);
  // The result and the description are the callee's to give up and ours to free, however this ends.
  const auto release = OnScopeExit([&] {
    api::VariantClear(value);
    api::StringFree(info.description);
  });
  out.WriteBack();
  if (api::Succeeded(status) && result) *result = FromApi(value);
  if (error) {
    error->number = info.number;
    error->description = info.description.chars ? std::u16string(info.description.chars, info.description.length)
                                                : std::u16string();
  }
  return status;
}

Variant FromApiObject(api::IDispatch* object) {
  // No object becomes an empty font reference; ToApiObject turns that back into a null pointer, so
  // nothing survives the round trip as nothing.
  if (!object) return Variant(platform::FontPtr());
  InternalObject* ours = nullptr;
  // Only objects of this library know this private identity. One that answers is unwrapped to its
  // run-time form, so calls on it need no conversion to host variants and back. The query added a
  // reference, hence the Release.
  if (api::Succeeded(object->QueryInterface(InternalObjectIid, reinterpret_cast<void**>(&ours))) && ours) {
    Variant value = ours->AsInternal();
    ours->Release();
    return value;
  }
  // The wrapper takes a reference of its own; the caller's stays with the caller.
  return Variant(std::shared_ptr<platform::IDispatch>(std::make_shared<ForeignDispatch>(object)));
}

api::IDispatch* ToApiObject(const Variant& value) {
  Variant v = value.Value();
  if (v.Type() == platform::VarType::Font) {
    platform::FontPtr font = v.ToFont();
    // A font is dealt with before the general case because it has its own published object. An
    // empty font gives null.
    return font ? NewFontObject(font) : nullptr;
  }
  std::shared_ptr<platform::IDispatch> target = v.ToDispatch();
  if (!target) return nullptr;
  if (auto* foreign = dynamic_cast<ForeignDispatch*>(target.get())) {
    // A host's object goes back as its original pointer, not wrapped again. The added reference is
    // the caller's to release, just as the new objects from the other branches come with one.
    foreign->Object()->AddRef();
    return foreign->Object();
  }
  return DispatchObject::Create(target, v);
}

}  // namespace qm::control
