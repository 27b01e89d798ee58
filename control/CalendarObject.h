// The calendar as a published object: its dispatch interface, its dual function table and its events to sinks.
#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "calendar/Calendar.h"
#include "control/ComObject.h"
#include "control/DispatchObject.h"
#include "control/EventSinks.h"
#include "include/qm/Calendar.h"

namespace qm::control {

// The error of a call into a control that is not on a form (never placed, or taken off it).
constexpr int32_t NotPlacedError = 398;

// The private identity under which the library's controls answer QueryInterface with a ControlObject, for the
// forms of the library that place them.
constexpr api::Guid ControlObjectIid = {0x51D5C756, 0x9B1C, 0x48BF, {0x9E, 0x7A, 0x6F, 0xBF, 0x06, 0x45, 0x8D, 0xFD}};

// A control object as a form places it.
class ControlObject : public api::IUnknown {
 public:
  enum class Placement { New, Placed, Removed };

  virtual std::shared_ptr<platform::UserControl> Control() = 0;
  virtual Placement GetPlacement() const = 0;
  // The form placed the control, or took it off (for good).
  virtual void SetPlacement(Placement placement) = 0;
  // The control raised an event through its site: to the host's sinks.
  virtual void DeliverEvent(int32_t eventId, std::vector<platform::Variant>& args) = 0;

 protected:
  ~ControlObject() = default;
};

class CalendarObject final : public api::_qmCalendar,
                             public api::IEventSource,
                             public InternalObject,
                             public ControlObject,
                             private ComObject {
 public:
  // A new calendar, not yet on a form, with one reference.
  static CalendarObject* Create();

  // IUnknown.
  api::HRESULT QueryInterface(const api::Guid& iid, void** object) override;
  uint32_t AddRef() override { return AddRefObject(); }
  uint32_t Release() override { return ReleaseObject(); }

  // IDispatch. Every call fails with NotPlacedError (398) while the calendar is not on a form.
  api::HRESULT GetTypeInfoCount(uint32_t* count) override;
  api::HRESULT GetTypeInfo(uint32_t index, api::ITypeInfo** info) override;
  api::HRESULT GetIDsOfNames(const char16_t* const* names, uint32_t count, api::DISPID* ids) override;
  api::HRESULT Invoke(api::DISPID id, uint16_t kind, api::Variant* args, uint32_t argCount, api::Variant* result,
                      api::ExceptionInfo* error) override;

  // The dual function table (CalendarDualTable.cpp), each entry over the calendar's dispatch members.
  api::HRESULT get_SnglClckEvent(int16_t* value) override;
  api::HRESULT put_SnglClckEvent(int16_t value) override;
  api::HRESULT get_DblClckEvent(int16_t* value) override;
  api::HRESULT put_DblClckEvent(int16_t value) override;
  api::HRESULT get_ReturnkeyEvent(int16_t* value) override;
  api::HRESULT put_ReturnkeyEvent(int16_t value) override;
  api::HRESULT get_SelectedForeColor(api::OLE_COLOR* value) override;
  api::HRESULT put_SelectedForeColor(api::OLE_COLOR value) override;
  api::HRESULT get_SelectedBackColor(api::OLE_COLOR* value) override;
  api::HRESULT put_SelectedBackColor(api::OLE_COLOR value) override;
  api::HRESULT get_FirstDayOfWeek(int32_t* value) override;
  api::HRESULT put_FirstDayOfWeek(int32_t value) override;
  api::HRESULT get_Language(int32_t* value) override;
  api::HRESULT put_Language(int32_t value) override;
  api::HRESULT get_Font(api::IDispatch** value) override;
  api::HRESULT putref_Font(api::IDispatch* value) override;
  api::HRESULT MarkDate(int16_t* mDay, int16_t* mMonth, int16_t* mYear, int32_t* mForeColor,
                        int32_t* mBackColor) override;
  api::HRESULT UnMarkDate(int16_t* mDay, int16_t* mMonth, int16_t* mYear) override;
  api::HRESULT UnMarkAll() override;
  api::HRESULT About() override;
  api::HRESULT get_ToolTipText(api::String* value) override;
  api::HRESULT put_ToolTipText(api::String value) override;
  api::HRESULT get_SelectedDateDay(int16_t* value) override;
  api::HRESULT put_SelectedDateDay(int16_t value) override;
  api::HRESULT get_SelectedDateMonth(int16_t* value) override;
  api::HRESULT put_SelectedDateMonth(int16_t value) override;
  api::HRESULT get_SelectedDateYear(int16_t* value) override;
  api::HRESULT put_SelectedDateYear(int16_t value) override;

  // IEventSource.
  api::HRESULT GetEventInterface(api::Guid* iid) override;
  api::HRESULT Advise(api::IDispatch* sink, uint32_t* cookie) override;
  api::HRESULT Unadvise(uint32_t cookie) override;

  // InternalObject: the calendar's own dispatch members.
  platform::Variant AsInternal() override;

  // ControlObject.
  std::shared_ptr<platform::UserControl> Control() override { return calendar_; }
  Placement GetPlacement() const override { return placement_; }
  void SetPlacement(Placement placement) override { placement_ = placement; }
  void DeliverEvent(int32_t eventId, std::vector<platform::Variant>& args) override { sinks_.Fire(eventId, args); }

  calendar::qmCalendar& Calendar() const { return *calendar_; }

 private:
  CalendarObject();
  ~CalendarObject() override;

  // One call of the function table: the member by id and kind with run-time arguments. A member's own error
  // gives ErrorStatus(number); Overflow and Type mismatch their dispatch statuses.
  api::HRESULT CallMember(api::DISPID id, platform::InvokeKind kind, std::vector<platform::Variant> args,
                          platform::Variant* result = nullptr);
  template <class T, class Convert>
  api::HRESULT GetValue(api::DISPID id, T* value, Convert convert);
  api::HRESULT PutValue(api::DISPID id, platform::Variant value);

  std::shared_ptr<calendar::qmCalendar> calendar_;
  Placement placement_ = Placement::New;
  EventSinks sinks_;
};

}  // namespace qm::control
