// The calendar's published object: its interfaces by identity, dispatch by id while placed, and its event sinks.
#include "control/CalendarObject.h"

#include "control/CalendarTypeLibrary.h"
#include "control/TypeInfoObjects.h"
#include "control/VariantBridge.h"
#include "platform/core/Error.h"

namespace qm::control {

using platform::Variant;

namespace {

// The result of Find is dereferenced untested, so this name must stay the one that
// CalendarTypeLibrary.cpp gives the interface.
const platform::TypeInfo& CalendarInterface() { return *CalendarTypeLibrary().Find("_qmCalendar"); }

const char16_t* const NotPlacedText = u"The control is not placed on a form";

}  // namespace

CalendarObject::CalendarObject() : calendar_(calendar::qmCalendar::Create()) {}

CalendarObject::~CalendarObject() = default;

CalendarObject* CalendarObject::Create() { return new CalendarObject(); }

api::HRESULT CalendarObject::QueryInterface(const api::Guid& iid, void** object) {
  if (!object) return api::E_POINTER;
  *object = nullptr;
  // The class inherits IUnknown along several bases, each with its own pointer. COM compares
  // objects by their IUnknown pointer, so that request must be answered through the same base each
  // time.
  if (iid == api::IUnknown::Iid || iid == api::IDispatch::Iid || iid == api::_qmCalendar::Iid)
    return HandOut<api::_qmCalendar>(this, object);
  if (iid == api::IEventSource::Iid) return HandOut<api::IEventSource>(this, object);
  if (iid == InternalObjectIid) return HandOut<InternalObject>(this, object);
  if (iid == ControlObjectIid) return HandOut<ControlObject>(this, object);
  return api::E_NOINTERFACE;
}

api::HRESULT CalendarObject::GetTypeInfoCount(uint32_t* count) {
  if (!count) return api::E_POINTER;
  *count = 1;
  return api::S_OK;
}

api::HRESULT CalendarObject::GetTypeInfo(uint32_t index, api::ITypeInfo** info) {
  if (!info) return api::E_POINTER;
  *info = nullptr;
  // Only index 0 exists, in step with the count of 1 above.
  if (index != 0) return api::E_INVALIDARG;
  *info = NewTypeInfo(CalendarTypeLibrary(), CalendarInterface());
  return api::S_OK;
}

api::HRESULT CalendarObject::GetIDsOfNames(const char16_t* const* names, uint32_t count, api::DISPID* ids) {
  // Names are resolved without a test of the placement, so a caller can fetch ids before the
  // calendar is on a form; only the calls themselves are refused.
  return IdsOfNamesInternal(calendar_->Dispatch(), &CalendarInterface(), names, count, ids);
}

api::HRESULT CalendarObject::Invoke(api::DISPID id, uint16_t kind, api::Variant* args, uint32_t argCount,
                                    api::Variant* result, api::ExceptionInfo* error) {
  // New and Removed are both refused, so a calendar taken off its form answers like one never
  // placed.
  if (placement_ != Placement::Placed) {
    FillError(error, NotPlacedError, NotPlacedText);
    return api::DISP_E_EXCEPTION;
  }
  // The calendar stays alive through a call whose handler takes it off its form.
  std::shared_ptr<calendar::qmCalendar> keepAlive = calendar_;
  return InvokeInternal(keepAlive->Dispatch(), id, kind, args, argCount, result, error);
}

api::HRESULT CalendarObject::CallMember(api::DISPID id, platform::InvokeKind kind, std::vector<Variant> args,
                                        Variant* result) {
  // A table call has no exception record, so 398 travels inside the status, where Invoke fills the
  // record and returns DISP_E_EXCEPTION.
  if (placement_ != Placement::Placed) return api::ErrorStatus(NotPlacedError);
  // As in Invoke, a handler may take the calendar off its form during the call; this reference
  // holds it until the call returns.
  std::shared_ptr<calendar::qmCalendar> keepAlive = calendar_;
  try {
    platform::ExcepInfo info;
    api::HRESULT status = keepAlive->Dispatch().Invoke(id, kind, args, result, &info);
    // The number in the record becomes the status; a record left at 0 names no error, and
    // AutomationError stands in for it.
    if (status == api::DISP_E_EXCEPTION) return TableStatus(info.number != 0 ? info.number : platform::AutomationError);
    return status;
  } catch (const Error& e) {
    return TableStatus(e.Number());
  } catch (...) {
    // No C++ exception may cross the published interface, whose callers know only statuses.
    return api::E_FAIL;
  }
}

api::HRESULT CalendarObject::GetEventInterface(api::Guid* iid) {
  if (!iid) return api::E_POINTER;
  *iid = api::CalendarEventsId;
  return api::S_OK;
}

api::HRESULT CalendarObject::Advise(api::IDispatch* sink, uint32_t* cookie) {
  if (!sink || !cookie) return api::E_POINTER;
  *cookie = sinks_.Add(sink);
  return api::S_OK;
}

// A cookie that the sinks do not find, such as one already removed, is reported as a bad argument.
api::HRESULT CalendarObject::Unadvise(uint32_t cookie) { return sinks_.Remove(cookie) ? api::S_OK : api::E_INVALIDARG; }

Variant CalendarObject::AsInternal() {
  // The pointer leads to the dispatch part but shares ownership of the whole calendar, so whoever
  // holds the variant keeps the calendar alive even after this object is gone.
  return Variant(std::shared_ptr<platform::IDispatch>(calendar_, &calendar_->Dispatch()));
}

}  // namespace qm::control
