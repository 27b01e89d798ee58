// Dispatch: members by name and id, invoked as methods or property get, put and put by reference.
#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/automation/Variant.h"

namespace qm::platform {

using DISPID = int32_t;
using HRESULT = int32_t;

constexpr HRESULT S_OK = 0;
constexpr HRESULT S_FALSE = 1;
constexpr HRESULT E_NOTIMPL = static_cast<HRESULT>(0x80004001);
constexpr HRESULT E_NOINTERFACE = static_cast<HRESULT>(0x80004002);
constexpr HRESULT E_POINTER = static_cast<HRESULT>(0x80004003);
constexpr HRESULT E_FAIL = static_cast<HRESULT>(0x80004005);
constexpr HRESULT E_INVALIDARG = static_cast<HRESULT>(0x80070057);
constexpr HRESULT CLASS_E_CLASSNOTAVAILABLE = static_cast<HRESULT>(0x80040111);
constexpr HRESULT DISP_E_MEMBERNOTFOUND = static_cast<HRESULT>(0x80020003);
constexpr HRESULT DISP_E_TYPEMISMATCH = static_cast<HRESULT>(0x80020005);
constexpr HRESULT DISP_E_UNKNOWNNAME = static_cast<HRESULT>(0x80020006);
constexpr HRESULT DISP_E_EXCEPTION = static_cast<HRESULT>(0x80020009);
constexpr HRESULT DISP_E_OVERFLOW = static_cast<HRESULT>(0x8002000A);
constexpr HRESULT DISP_E_BADPARAMCOUNT = static_cast<HRESULT>(0x8002000E);

// Error numbers of failed calls beyond those of qm::ErrorNumber.
constexpr int32_t AutomationError = 440;          // a failure that carries no error of its own
constexpr int32_t WrongArgumentCountError = 450;  // wrong number of arguments or invalid property assignment

enum class InvokeKind : uint16_t { Method = 1, PropertyGet = 2, PropertyPut = 4, PropertyPutRef = 8 };

// What a failing member reported: its error number and text.
struct ExcepInfo {
  int32_t number = 0;
  std::u16string description;
};

class IDispatch {
 public:
  virtual ~IDispatch() = default;
  // The id of a member by name, compared without regard to case; DISP_E_UNKNOWNNAME when there is none.
  virtual HRESULT GetIDsOfNames(const std::string& name, DISPID* id) = 0;
  // Calls a member. `args` are in declaration order (a property put passes the value as the last one);
  // by-reference members receive the variants as given, so a ByRef argument is written back.
  // A member that throws qm::Error gives DISP_E_EXCEPTION with the error in `error`.
  virtual HRESULT Invoke(DISPID id, InvokeKind kind, std::vector<Variant>& args, Variant* result, ExcepInfo* error) = 0;
};

// Calls by name for run-time code; a failing call throws qm::Error with the member's error, or
// Type mismatch (13), Overflow (6), Property not found (422) and Method not supported (438) for the statuses.
Variant GetProperty(IDispatch& target, const std::string& name, std::vector<Variant> args = {});
void PutProperty(IDispatch& target, const std::string& name, const Variant& value, std::vector<Variant> args = {});
void PutPropertyRef(IDispatch& target, const std::string& name, const Variant& value);
Variant CallMethod(IDispatch& target, const std::string& name, std::vector<Variant>& args);

// Turns a status and its error into the qm::Error a run-time caller sees (nothing for S_OK).
void ThrowIfFailed(HRESULT status, const ExcepInfo& error);
// The status a dispatch caller sees for a qm::Error thrown by a member or a conversion.
HRESULT StatusForError(int32_t errorNumber);

// One member of a dispatch table.
struct DispatchMember {
  std::string name;
  DISPID id;
  InvokeKind kind;
  int argCount;                                             // arguments besides a put's value
  std::function<Variant(std::vector<Variant>& args)> call;  // args as Invoke passes them
};

// A dispatch interface made from a table of members; property get and put share a name and an id.
class DispatchTable : public IDispatch {
 public:
  void Add(DispatchMember member);
  const std::vector<DispatchMember>& Members() const { return members_; }
  HRESULT GetIDsOfNames(const std::string& name, DISPID* id) override;
  HRESULT Invoke(DISPID id, InvokeKind kind, std::vector<Variant>& args, Variant* result, ExcepInfo* error) override;

 private:
  std::vector<DispatchMember> members_;
};

}  // namespace qm::platform
