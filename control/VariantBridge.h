// Between the published plain variants and the run time's variants: values, by-reference arguments, errors.
#pragma once
#include <cstdint>
#include <deque>
#include <string>
#include <type_traits>
#include <vector>

#include "include/qm/Dispatch.h"
#include "platform/automation/Dispatch.h"
#include "platform/automation/Variant.h"
#include "platform/core/Error.h"

namespace qm::control {

// The published header repeats the run time's status values, so that a status passes between the two
// unchanged; the two lists must agree value for value.
static_assert(std::is_same_v<api::HRESULT, platform::HRESULT>);
static_assert(api::S_OK == platform::S_OK && api::S_FALSE == platform::S_FALSE);
static_assert(api::E_NOTIMPL == platform::E_NOTIMPL && api::E_NOINTERFACE == platform::E_NOINTERFACE);
static_assert(api::E_POINTER == platform::E_POINTER && api::E_FAIL == platform::E_FAIL);
static_assert(api::E_INVALIDARG == platform::E_INVALIDARG);
static_assert(api::CLASS_E_CLASSNOTAVAILABLE == platform::CLASS_E_CLASSNOTAVAILABLE);
static_assert(api::DISP_E_MEMBERNOTFOUND == platform::DISP_E_MEMBERNOTFOUND);
static_assert(api::DISP_E_TYPEMISMATCH == platform::DISP_E_TYPEMISMATCH);
static_assert(api::DISP_E_UNKNOWNNAME == platform::DISP_E_UNKNOWNNAME);
static_assert(api::DISP_E_EXCEPTION == platform::DISP_E_EXCEPTION);
static_assert(api::DISP_E_OVERFLOW == platform::DISP_E_OVERFLOW);
static_assert(api::DISP_E_BADPARAMCOUNT == platform::DISP_E_BADPARAMCOUNT);

// The status a function-table entry returns for a run-time error: Overflow and Type mismatch give their
// dispatch statuses, any other error number its own status (ErrorStatus).
api::HRESULT TableStatus(int32_t errorNumber);

// A published variant's value as a run-time variant (a by-reference one gives the value it points at).
// Objects of the library come back as what they wrap; a host's own objects are reached through an adapter;
// a null object is the run time's Nothing, which takes the shape of a null font. Type mismatch (13) for a
// kind the run time does not know.
platform::Variant FromApi(const api::Variant& v);
// A run-time value as a published variant that owns its string or object reference.
api::Variant ToApi(const platform::Variant& v);

// The arguments of a host's call as run-time variants. By-reference 16-bit, Boolean and 32-bit arguments
// point at the host's own variables; other by-reference kinds go through temporaries that WriteBack copies
// to the host's variables when the call is over.
class IncomingArguments {
 public:
  IncomingArguments(api::Variant* args, uint32_t count);
  std::vector<platform::Variant>& Args() { return args_; }
  void WriteBack();

 private:
  platform::Variant Bind(api::Variant& arg, int depth);
  struct Pending {
    api::Variant* target;
    platform::Variant* value;
  };
  std::vector<platform::Variant> args_;
  std::deque<platform::Variant> temporaries_;
  std::vector<Pending> pending_;
};

// The arguments of a call into a host's object (an event to a sink) as published variants. By-reference
// 16-bit, Boolean and 32-bit run-time variants hand the host the variable itself; other by-reference ones go
// through temporaries that WriteBack assigns back; plain values are owned and freed here.
class OutgoingArguments {
 public:
  explicit OutgoingArguments(std::vector<platform::Variant>& args);
  ~OutgoingArguments();
  OutgoingArguments(const OutgoingArguments&) = delete;
  OutgoingArguments& operator=(const OutgoingArguments&) = delete;

  api::Variant* Data() { return data_.empty() ? nullptr : data_.data(); }
  uint32_t Count() const { return static_cast<uint32_t>(data_.size()); }
  void WriteBack();

 private:
  std::vector<platform::Variant>& args_;
  std::vector<api::Variant> data_;
  std::deque<api::Variant> temporaries_;
  std::vector<std::pair<size_t, api::Variant*>> pending_;  // argument index, temporary
  std::vector<size_t> owned_;                              // indices of plain values
};

// Fills a host's error report (nothing when it passed none).
void FillError(api::ExceptionInfo* error, int32_t number, const std::u16string& description);
// The status a host sees for a run-time error, with the error report filled for DISP_E_EXCEPTION.
api::HRESULT StatusForHost(const Error& e, api::ExceptionInfo* error);
// A host's status and error report as the run-time error a run-time caller sees (nothing for success); frees
// the report's text.
void ThrowForHostStatus(api::HRESULT status, api::ExceptionInfo& error);

}  // namespace qm::control
