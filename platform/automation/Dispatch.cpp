// Calls by name for run-time code, and the mapping between failed statuses and qm::Error.
#include "platform/automation/Dispatch.h"

#include "platform/core/Error.h"
#include "platform/draw/TextRenderer.h"

namespace qm::platform {

namespace {

// The run time's text for an error number that arrives without text of its own.
std::string StandardErrorText(int32_t number) {
  switch (number) {
    case ErrorNumber::InvalidProcedureCall: return "Invalid procedure call or argument";
    case ErrorNumber::Overflow: return "Overflow";
    case ErrorNumber::TypeMismatch: return "Type mismatch";
    case InvalidUseOfNullError: return "Invalid use of Null";
    case ErrorNumber::InvalidPropertyValue: return "Invalid property value";
    case ErrorNumber::PropertyNotFound: return "Property not found";
    case ErrorNumber::ObjectRequired: return "Object required";
    case ErrorNumber::MethodNotSupported: return "Object doesn't support this property or method";
    case AutomationError: return "Automation error";
    case WrongArgumentCountError: return "Wrong number of arguments or invalid property assignment";
    default: return "Application-defined or object-defined error";
  }
}

[[noreturn]] void ThrowNumber(int32_t number) { throw Error(number, StandardErrorText(number)); }

[[noreturn]] void ThrowMemberError(const ExcepInfo& error) {
  int32_t number = error.number != 0 ? error.number : AutomationError;
  if (error.description.empty()) ThrowNumber(number);
  throw Error(number, ToUtf8(error.description));
}

// A missing member reads as "Property not found" to property access and as "Object doesn't support
// this property or method" to a method call.
void ThrowForStatus(HRESULT status, const ExcepInfo& error, bool propertyAccess) {
  if (status >= 0) return;
  switch (status) {
    case DISP_E_EXCEPTION: ThrowMemberError(error);
    case DISP_E_TYPEMISMATCH: ThrowNumber(ErrorNumber::TypeMismatch);
    case DISP_E_OVERFLOW: ThrowNumber(ErrorNumber::Overflow);
    case DISP_E_UNKNOWNNAME:
    case DISP_E_MEMBERNOTFOUND:
      ThrowNumber(propertyAccess ? ErrorNumber::PropertyNotFound : ErrorNumber::MethodNotSupported);
    case DISP_E_BADPARAMCOUNT: ThrowNumber(WrongArgumentCountError);
    case E_INVALIDARG: ThrowNumber(ErrorNumber::InvalidProcedureCall);
    default:
      // Any other status is reported with its own value as the number, as the run time does.
      throw Error(status, "Automation error");
  }
}

DISPID IdOf(IDispatch& target, const std::string& name, bool propertyAccess) {
  DISPID id = 0;
  ThrowForStatus(target.GetIDsOfNames(name, &id), ExcepInfo{}, propertyAccess);
  return id;
}

Variant InvokeByName(IDispatch& target, const std::string& name, InvokeKind kind, std::vector<Variant>& args) {
  bool propertyAccess = kind != InvokeKind::Method;
  DISPID id = IdOf(target, name, propertyAccess);
  Variant result;
  ExcepInfo error;
  ThrowForStatus(target.Invoke(id, kind, args, &result, &error), error, propertyAccess);
  return result;
}

}  // namespace

void ThrowIfFailed(HRESULT status, const ExcepInfo& error) { ThrowForStatus(status, error, false); }

HRESULT StatusForError(int32_t errorNumber) {
  switch (errorNumber) {
    case ErrorNumber::TypeMismatch: return DISP_E_TYPEMISMATCH;
    case ErrorNumber::Overflow: return DISP_E_OVERFLOW;
    default: return DISP_E_EXCEPTION;
  }
}

Variant GetProperty(IDispatch& target, const std::string& name, std::vector<Variant> args) {
  return InvokeByName(target, name, InvokeKind::PropertyGet, args);
}

void PutProperty(IDispatch& target, const std::string& name, const Variant& value, std::vector<Variant> args) {
  args.push_back(value);
  InvokeByName(target, name, InvokeKind::PropertyPut, args);
}

void PutPropertyRef(IDispatch& target, const std::string& name, const Variant& value) {
  std::vector<Variant> args{value};
  InvokeByName(target, name, InvokeKind::PropertyPutRef, args);
}

Variant CallMethod(IDispatch& target, const std::string& name, std::vector<Variant>& args) {
  return InvokeByName(target, name, InvokeKind::Method, args);
}

}  // namespace qm::platform
