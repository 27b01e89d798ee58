/// \file
/// The calendar control's published interface: its dual interface _qmCalendar, its events and its language codes.
#pragma once
#include <cstdint>

#include "Dispatch.h"

namespace qm::api {

/// 0x00BBGGRR, or 0x80000000 plus a system colour index.
using OLE_COLOR = uint32_t;

/// The calendar's languages (Language).
enum Languagecodes : int32_t {
  English = 0,
  Spanish = 1,
  French = 2,
  German = 3,
  Swedish = 4,
  Norwegian = 5,
  Danish = 6,
  Dutch = 7,
  Italian = 8,
  Portuguese = 9,
};

/// Dispatch ids of _qmCalendar.
namespace CalendarDispId {
constexpr DISPID SnglClckEvent = 0x6803000B;      ///< SnglClckEvent
constexpr DISPID DblClckEvent = 0x6803000A;       ///< DblClckEvent
constexpr DISPID ReturnkeyEvent = 0x68030009;     ///< ReturnkeyEvent
constexpr DISPID SelectedForeColor = 0x68030008;  ///< SelectedForeColor
constexpr DISPID SelectedBackColor = 0x68030007;  ///< SelectedBackColor
constexpr DISPID FirstDayOfWeek = 0x68030006;     ///< FirstDayOfWeek
constexpr DISPID Language = 0x68030005;           ///< Language
constexpr DISPID Font = 0x68030004;               ///< Font
constexpr DISPID MarkDate = 0x60030022;           ///< MarkDate
constexpr DISPID UnMarkDate = 0x60030023;         ///< UnMarkDate
constexpr DISPID UnMarkAll = 0x60030024;          ///< UnMarkAll
constexpr DISPID About = -552;                    ///< About (the about box)
constexpr DISPID ToolTipText = 0x68030003;        ///< ToolTipText
constexpr DISPID SelectedDateDay = 0x68030002;    ///< SelectedDateDay
constexpr DISPID SelectedDateMonth = 0x68030001;  ///< SelectedDateMonth
constexpr DISPID SelectedDateYear = 0x68030000;   ///< SelectedDateYear
}  // namespace CalendarDispId

/// The event interface __qmCalendar: a sink receives these ids through its Invoke as methods, every argument a
/// 16-bit integer by reference (VarType::ByRef | VarType::I2), pointing at the raising code's own variable: what
/// the sink writes there becomes the selection at once where the calendar raises DateChanged or DateSelected on
/// its stored selection, is dropped where it raises them on copies, and is the key's own code for KeyPress.
namespace CalendarEventId {
constexpr DISPID DateSelected = 1;  ///< SelectedDay, SelectedMonth, SelectedYear
constexpr DISPID DateChanged = 2;   ///< SelectedDay, SelectedMonth, SelectedYear
constexpr DISPID KeyPress = 3;      ///< KeyAscii
}  // namespace CalendarEventId
/// The identity of the event interface __qmCalendar.
constexpr Guid CalendarEventsId = {0x1AEAB2FA, 0x7CE5, 0x4128, {0x97, 0xC0, 0x80, 0x2B, 0xEE, 0xD6, 0xBF, 0xFC}};

/// The calendar's default interface, callable by dispatch id and through this function table, whose entries
/// follow the type library's order. Each returns a status: S_OK, a member's own error as ErrorStatus(number),
/// or the status of a value that does not convert (DISP_E_OVERFLOW, DISP_E_TYPEMISMATCH). Booleans are -1 / 0.
class _qmCalendar : public IDispatch {
 public:
  /// The identity of this interface.
  static constexpr Guid Iid = {0x61117FDE, 0xA457, 0x4921, {0x92, 0xFE, 0x72, 0x2E, 0x5F, 0x58, 0x9A, 0x1A}};

  /// SnglClckEvent: whether a single click on a day raises DateSelected (-1 / 0).
  virtual HRESULT get_SnglClckEvent(int16_t* value) = 0;
  /// Sets SnglClckEvent.
  virtual HRESULT put_SnglClckEvent(int16_t value) = 0;
  /// DblClckEvent: whether a double click on a day raises DateSelected (-1 / 0).
  virtual HRESULT get_DblClckEvent(int16_t* value) = 0;
  /// Sets DblClckEvent.
  virtual HRESULT put_DblClckEvent(int16_t value) = 0;
  /// ReturnkeyEvent: whether the Return key raises DateSelected (-1 / 0).
  virtual HRESULT get_ReturnkeyEvent(int16_t* value) = 0;
  /// Sets ReturnkeyEvent.
  virtual HRESULT put_ReturnkeyEvent(int16_t value) = 0;
  /// SelectedForeColor: the text colour of the selected day.
  virtual HRESULT get_SelectedForeColor(OLE_COLOR* value) = 0;
  /// Sets SelectedForeColor.
  virtual HRESULT put_SelectedForeColor(OLE_COLOR value) = 0;
  /// SelectedBackColor: the background of the selected day.
  virtual HRESULT get_SelectedBackColor(OLE_COLOR* value) = 0;
  /// Sets SelectedBackColor.
  virtual HRESULT put_SelectedBackColor(OLE_COLOR value) = 0;
  /// 1 = Sunday .. 7 = Saturday.
  virtual HRESULT get_FirstDayOfWeek(int32_t* value) = 0;
  /// Sets FirstDayOfWeek.
  virtual HRESULT put_FirstDayOfWeek(int32_t value) = 0;
  /// A Languagecodes value.
  virtual HRESULT get_Language(int32_t* value) = 0;
  /// Sets Language.
  virtual HRESULT put_Language(int32_t value) = 0;
  /// The font object (a new reference for the caller); assigned by reference only.
  virtual HRESULT get_Font(IDispatch** value) = 0;
  /// Sets Font to another font object (the calendar holds a reference to it).
  virtual HRESULT putref_Font(IDispatch* value) = 0;
  /// The arguments are by reference, in and out.
  virtual HRESULT MarkDate(int16_t* mDay, int16_t* mMonth, int16_t* mYear, int32_t* mForeColor,
                           int32_t* mBackColor) = 0;
  /// Takes the mark off a date (by reference, in and out).
  virtual HRESULT UnMarkDate(int16_t* mDay, int16_t* mMonth, int16_t* mYear) = 0;
  /// Takes every mark off.
  virtual HRESULT UnMarkAll() = 0;
  /// Shows the about box; returns when it is closed.
  virtual HRESULT About() = 0;
  /// The getter's string is the caller's to free; the setter copies the caller's.
  virtual HRESULT get_ToolTipText(String* value) = 0;
  /// Sets ToolTipText.
  virtual HRESULT put_ToolTipText(String value) = 0;
  /// SelectedDateDay: the selected day of the month.
  virtual HRESULT get_SelectedDateDay(int16_t* value) = 0;
  /// Sets SelectedDateDay.
  virtual HRESULT put_SelectedDateDay(int16_t value) = 0;
  /// SelectedDateMonth: the selected month, 1..12.
  virtual HRESULT get_SelectedDateMonth(int16_t* value) = 0;
  /// Sets SelectedDateMonth.
  virtual HRESULT put_SelectedDateMonth(int16_t value) = 0;
  /// SelectedDateYear: the selected year.
  virtual HRESULT get_SelectedDateYear(int16_t* value) = 0;
  /// Sets SelectedDateYear.
  virtual HRESULT put_SelectedDateYear(int16_t value) = 0;

 protected:
  ~_qmCalendar() = default;
};

/// The property page's default interface: nothing beyond IDispatch.
class _General : public IDispatch {
 public:
  /// The identity of this interface.
  static constexpr Guid Iid = {0x0FC9810F, 0x3DD8, 0x4EB5, {0x99, 0x90, 0x1B, 0x5A, 0x36, 0x11, 0x85, 0x03}};

 protected:
  ~_General() = default;
};

/// Where a control's events go: hosts hand it sinks, dispatch objects whose Invoke receives each event.
class IEventSource : public IUnknown {
 public:
  /// The identity of this interface.
  static constexpr Guid Iid = {0x3CB7D0A4, 0x517D, 0x42B7, {0x82, 0xE0, 0x8C, 0x06, 0x38, 0xDC, 0xE6, 0x29}};

  /// The identity of the event interface the sinks receive (CalendarEventsId for the calendar).
  virtual HRESULT GetEventInterface(Guid* iid) = 0;
  /// Adds a sink (the source holds a reference until Unadvise); the cookie names it. Sinks receive each event
  /// in the order they were added, each seeing what the ones before wrote. A sink that lacks the event
  /// (DISP_E_MEMBERNOTFOUND, DISP_E_UNKNOWNNAME) is passed over; any other failure of a sink ends the raising
  /// procedure and returns as the failure of the call that entered the control.
  virtual HRESULT Advise(IDispatch* sink, uint32_t* cookie) = 0;
  /// Removes a sink; E_INVALIDARG for a cookie that names none.
  virtual HRESULT Unadvise(uint32_t cookie) = 0;

 protected:
  ~IEventSource() = default;
};

}  // namespace qm::api
