// The dispatch ids of the calendar's published members; the type library and the control's dispatch table share them.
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
