// The published type library of the calendar: its interfaces, events, enumeration, classes and identities.
#pragma once
#include <cstdint>
#include <string>

#include "calendar/DispatchIds.h"
#include "platform/automation/TypeLibrary.h"

namespace qm::control {

// Identities fixed once and never changed: hosts compile against them.
constexpr const char* LibraryGuid = "{DBC656A6-EBD7-4350-9D9D-874967C7FFC0}";
constexpr const char* CalendarInterfaceGuid = "{61117FDE-A457-4921-92FE-722E5F589A1A}";  // _qmCalendar
constexpr const char* CalendarClassGuid = "{C3512CC5-E5F2-4564-99DA-1655978C90F2}";      // qmCalendar
constexpr const char* PageInterfaceGuid = "{0FC9810F-3DD8-4EB5-9990-1B5A36118503}";      // _General
constexpr const char* PageClassGuid = "{51046681-D828-4B45-8960-3F49CD261A6E}";          // General
constexpr const char* EventInterfaceGuid = "{1AEAB2FA-7CE5-4128-97C0-802BEED6BFFC}";     // __qmCalendar
constexpr const char* LanguagecodesGuid = "{268E70B7-E7D7-4970-A228-CA5F6650B683}";      // Languagecodes

// Dispatch ids of _qmCalendar, shared with the control's own dispatch table.
namespace DispId = calendar::DispId;
namespace MemberName = calendar::MemberName;

// The calendar's OLE miscellaneous status and its toolbox bitmap's resource number.
constexpr uint32_t CalendarMiscStatus = 0x20191;
constexpr int32_t ToolboxBitmapId = 30000;
// The property pages of qmCalendar, in order.
constexpr const char* PropertyPages[] = {"General", "StandardFont"};

// The whole library, built once.
const platform::TypeLibrary& CalendarTypeLibrary();

}  // namespace qm::control
