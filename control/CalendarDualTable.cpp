// The calendar's dual function table: each entry calls the dispatch member of its id and converts its value.
#include <string>

#include "control/CalendarObject.h"
#include "control/DispatchObject.h"
#include "platform/core/Error.h"

namespace qm::control {

using platform::InvokeKind;
using platform::Variant;
namespace Id = api::CalendarDispId;

namespace {

// True goes out as -1, all bits set, the automation convention for a boolean, so that a caller's
// bitwise Not of it gives 0 and not another nonzero value.
int16_t AsBoolean(const Variant& v) { return v.ToBool() ? -1 : 0; }
int16_t AsInt16(const Variant& v) { return v.ToInt16(); }
int32_t AsInt32(const Variant& v) { return v.ToInt32(); }
// The colour is read as a signed number and cast back bit for bit: a system colour such as
// 0x80000005 arrives as -2147483643 and leaves as 0x80000005 again.
api::OLE_COLOR AsColor(const Variant& v) { return static_cast<api::OLE_COLOR>(v.ToInt32()); }

// An error with a dispatch status of its own keeps it. For the rest StatusForError answers
// DISP_E_EXCEPTION, which announces an exception record; a table call has no such parameter, so
// the error number is packed into the status instead.
api::HRESULT ConversionStatus(const Error& e) {
  api::HRESULT status = platform::StatusForError(e.Number());
  return status == api::DISP_E_EXCEPTION ? api::ErrorStatus(e.Number()) : status;
}

}  // namespace

// The shared body of the getters: a property get through CallMember, then the entry's own
// conversion. The caller's variable is written only when both succeed; get_Font and
// get_ToolTipText therefore clear theirs beforehand.
template <class T, class Convert>
api::HRESULT CalendarObject::GetValue(api::DISPID id, T* value, Convert convert) {
  if (!value) return api::E_POINTER;
  Variant result;
  api::HRESULT status = CallMember(id, InvokeKind::PropertyGet, {}, &result);
  // Leaving before the conversion lets the member's own status reach the caller, not a conversion
  // error from a result that was never filled.
  if (api::Failed(status)) return status;
  try {
    *value = convert(result);
  } catch (const Error& e) {
    return ConversionStatus(e);
  }
  return api::S_OK;
}

// The new value is the sole argument of a property put. Nothing is checked here, so a refusal
// comes back as CallMember's status.
api::HRESULT CalendarObject::PutValue(api::DISPID id, Variant value) {
  return CallMember(id, InvokeKind::PropertyPut, {std::move(value)});
}

api::HRESULT CalendarObject::get_SnglClckEvent(int16_t* v) { return GetValue(Id::SnglClckEvent, v, AsBoolean); }
api::HRESULT CalendarObject::put_SnglClckEvent(int16_t v) {
  // Any nonzero value counts as true, so a C caller's 1 works as well as the -1 that the getter
  // returns.
  return PutValue(Id::SnglClckEvent, Variant::Boolean(v != 0));
}
api::HRESULT CalendarObject::get_DblClckEvent(int16_t* v) { return GetValue(Id::DblClckEvent, v, AsBoolean); }
api::HRESULT CalendarObject::put_DblClckEvent(int16_t v) {
  return PutValue(Id::DblClckEvent, Variant::Boolean(v != 0));
}
api::HRESULT CalendarObject::get_ReturnkeyEvent(int16_t* v) { return GetValue(Id::ReturnkeyEvent, v, AsBoolean); }
api::HRESULT CalendarObject::put_ReturnkeyEvent(int16_t v) {
  return PutValue(Id::ReturnkeyEvent, Variant::Boolean(v != 0));
}

api::HRESULT CalendarObject::get_SelectedForeColor(api::OLE_COLOR* v) {
  return GetValue(Id::SelectedForeColor, v, AsColor);
}
api::HRESULT CalendarObject::put_SelectedForeColor(api::OLE_COLOR v) {
  return PutValue(Id::SelectedForeColor, Variant(v));
}
api::HRESULT CalendarObject::get_SelectedBackColor(api::OLE_COLOR* v) {
  return GetValue(Id::SelectedBackColor, v, AsColor);
}
api::HRESULT CalendarObject::put_SelectedBackColor(api::OLE_COLOR v) {
  return PutValue(Id::SelectedBackColor, Variant(v));
}

api::HRESULT CalendarObject::get_FirstDayOfWeek(int32_t* v) { return GetValue(Id::FirstDayOfWeek, v, AsInt32); }
// The weekday, like the language below, travels as a plain 32-bit integer, though the type library
// gives both an enumerated type; a number outside the enumeration is passed on unchanged.
api::HRESULT CalendarObject::put_FirstDayOfWeek(int32_t v) { return PutValue(Id::FirstDayOfWeek, Variant(v)); }
api::HRESULT CalendarObject::get_Language(int32_t* v) { return GetValue(Id::Language, v, AsInt32); }
api::HRESULT CalendarObject::put_Language(int32_t v) { return PutValue(Id::Language, Variant(v)); }

api::HRESULT CalendarObject::get_Font(api::IDispatch** v) {
  // GetValue tests the pointer too, but the clearing below comes before that call and needs its
  // own test. With it the caller finds null, not a stale pointer, after a failure.
  if (!v) return api::E_POINTER;
  *v = nullptr;
  return GetValue(Id::Font, v, [](const Variant& font) { return ToApiObject(font); });
}

api::HRESULT CalendarObject::putref_Font(api::IDispatch* v) {
  // FromApiObject runs while the argument list is being built, before CallMember's own handlers
  // are in force, so its errors must be caught here.
  try {
    return CallMember(Id::Font, InvokeKind::PropertyPutRef, {FromApiObject(v)});
  } catch (const Error& e) {
    return ConversionStatus(e);
  }
}

api::HRESULT CalendarObject::MarkDate(int16_t* mDay, int16_t* mMonth, int16_t* mYear, int32_t* mForeColor,
                                      int32_t* mBackColor) {
  // Each pointer is dereferenced below, so all five are required. The arguments go by reference,
  // 16 bits for the date parts and 32 for the colours, in the order and widths that the type
  // library declares for MarkDate.
  if (!mDay || !mMonth || !mYear || !mForeColor || !mBackColor) return api::E_POINTER;
  return CallMember(Id::MarkDate, InvokeKind::Method,
                    {Variant::RefI2(*mDay), Variant::RefI2(*mMonth), Variant::RefI2(*mYear),
                     Variant::RefI4(*mForeColor), Variant::RefI4(*mBackColor)});
}

api::HRESULT CalendarObject::UnMarkDate(int16_t* mDay, int16_t* mMonth, int16_t* mYear) {
  if (!mDay || !mMonth || !mYear) return api::E_POINTER;
  return CallMember(Id::UnMarkDate, InvokeKind::Method,
                    {Variant::RefI2(*mDay), Variant::RefI2(*mMonth), Variant::RefI2(*mYear)});
}

api::HRESULT CalendarObject::UnMarkAll() { return CallMember(Id::UnMarkAll, InvokeKind::Method, {}); }
api::HRESULT CalendarObject::About() { return CallMember(Id::About, InvokeKind::Method, {}); }

api::HRESULT CalendarObject::get_ToolTipText(api::String* v) {
  if (!v) return api::E_POINTER;
  *v = api::String{nullptr, 0};
  return GetValue(Id::ToolTipText, v, [](const Variant& text) {
    std::u16string s = text.ToString();
    // The text must be copied because s ends with this lambda. The length is passed explicitly, in
    // UTF-16 units, so a null character inside the text does not cut it short.
    return api::StringAlloc(s.data(), static_cast<uint32_t>(s.size()));
  });
}

api::HRESULT CalendarObject::put_ToolTipText(api::String v) {
  // A string with null chars stands for the empty text, as std::u16string cannot be built from a
  // null pointer. Otherwise the length decides and no terminator is needed.
  return PutValue(Id::ToolTipText, Variant(v.chars ? std::u16string(v.chars, v.length) : std::u16string()));
}

api::HRESULT CalendarObject::get_SelectedDateDay(int16_t* v) { return GetValue(Id::SelectedDateDay, v, AsInt16); }
// Day, month and year are separate calls that nothing here groups, so a caller setting all three
// makes three changes, each with its own status.
api::HRESULT CalendarObject::put_SelectedDateDay(int16_t v) { return PutValue(Id::SelectedDateDay, Variant(v)); }
api::HRESULT CalendarObject::get_SelectedDateMonth(int16_t* v) { return GetValue(Id::SelectedDateMonth, v, AsInt16); }
api::HRESULT CalendarObject::put_SelectedDateMonth(int16_t v) { return PutValue(Id::SelectedDateMonth, Variant(v)); }
api::HRESULT CalendarObject::get_SelectedDateYear(int16_t* v) { return GetValue(Id::SelectedDateYear, v, AsInt16); }
api::HRESULT CalendarObject::put_SelectedDateYear(int16_t v) { return PutValue(Id::SelectedDateYear, Variant(v)); }

}  // namespace qm::control
