// The calendar's stand-in combo box: a hidden window of its own class that keeps a place, a font and entries.
#include "calendar/detail/MonthYearComboStandIn.h"

namespace qm::calendar::detail {

namespace {
constexpr const char* StandInClass = "qmCalendarMonthYearCombo";
}  // namespace

MonthYearComboStandIn::MonthYearComboStandIn(platform::HWND parent)
    : Control((EnsureClass(StandInClass), parent), StandInClass, 0), font_(platform::Font::Create()) {}

void MonthYearComboStandIn::SetFont(platform::FontPtr font) {
  if (font) font_ = std::move(font);
}

}  // namespace qm::calendar::detail
