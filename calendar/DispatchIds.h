// The calendar's published members: their dispatch ids and their names. The type library, the control's dispatch
// table, its change notices, its stored keys and the property page all take them from here.
#pragma once
#include <cstdint>

namespace qm::calendar::DispId {

// Fixed once published: hosts compile against them.
constexpr int32_t SnglClckEvent = 0x6803000B;
constexpr int32_t DblClckEvent = 0x6803000A;
constexpr int32_t ReturnkeyEvent = 0x68030009;
constexpr int32_t SelectedForeColor = 0x68030008;
constexpr int32_t SelectedBackColor = 0x68030007;
constexpr int32_t FirstDayOfWeek = 0x68030006;
constexpr int32_t Language = 0x68030005;
constexpr int32_t Font = 0x68030004;
constexpr int32_t MarkDate = 0x60030022;
constexpr int32_t UnMarkDate = 0x60030023;
constexpr int32_t UnMarkAll = 0x60030024;
constexpr int32_t About = -552;  // the standard about-box id, so designers offer it as their about command
constexpr int32_t ToolTipText = 0x68030003;
constexpr int32_t SelectedDateDay = 0x68030002;
constexpr int32_t SelectedDateMonth = 0x68030001;
constexpr int32_t SelectedDateYear = 0x68030000;

}  // namespace qm::calendar::DispId

// The members' names, as hosts call them and as the form file stores the properties.
namespace qm::calendar::MemberName {

constexpr const char* SnglClckEvent = "SnglClckEvent";
constexpr const char* DblClckEvent = "DblClckEvent";
constexpr const char* ReturnkeyEvent = "ReturnkeyEvent";
constexpr const char* SelectedForeColor = "SelectedForeColor";
constexpr const char* SelectedBackColor = "SelectedBackColor";
constexpr const char* FirstDayOfWeek = "FirstDayOfWeek";
constexpr const char* Language = "Language";
constexpr const char* Font = "Font";
constexpr const char* MarkDate = "MarkDate";
constexpr const char* UnMarkDate = "UnMarkDate";
constexpr const char* UnMarkAll = "UnMarkAll";
constexpr const char* About = "About";
constexpr const char* ToolTipText = "ToolTipText";
constexpr const char* SelectedDateDay = "SelectedDateDay";
constexpr const char* SelectedDateMonth = "SelectedDateMonth";
constexpr const char* SelectedDateYear = "SelectedDateYear";

}  // namespace qm::calendar::MemberName
