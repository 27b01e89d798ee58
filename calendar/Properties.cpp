// The calendar's public properties: the confirmation switches, the selected day's colours, language, first
// weekday, font, tooltip and the selected date, each stored, announced to the container and repainted as it needs.
#include "calendar/Calendar.h"
#include "calendar/DispatchIds.h"
#include "platform/core/Error.h"

namespace qm::calendar {

namespace {
int16_t Boolean16(bool value) { return value ? True16 : False16; }
}  // namespace

// The container's handler of the notification may drop the control; it stays alive for the repaint.
void qmCalendar::PropertyChanged(const char* name, bool repaint) {
  auto keepAlive = shared_from_this();
  if (HasSite()) Site().NotifyPropertyChanged(name);
  if (repaint) RepaintIfPlaced();
}

// Before the control is initialised there is no surface to paint: the stored value shows with the first picture.
void qmCalendar::RepaintIfPlaced() {
  if (picCalendar_) Redraw();
}

platform::PictureBox& qmCalendar::RequireSurface() const {
  if (!picCalendar_) throw Error(ErrorNumber::ObjectRequired, "Object required: the calendar is not placed on a form");
  return *picCalendar_;
}

void qmCalendar::SetSnglClckEvent(bool New_SnglClckEvent) {
  state_.SnglClckEvent = Boolean16(New_SnglClckEvent);
  PropertyChanged(MemberName::SnglClckEvent, false);
}

void qmCalendar::SetDblClckEvent(bool New_DblClckEvent) {
  state_.DblClckEvent = Boolean16(New_DblClckEvent);
  PropertyChanged(MemberName::DblClckEvent, false);
}

void qmCalendar::SetReturnkeyEvent(bool New_ReturnkeyEvent) {
  state_.ReturnkeyEvent = Boolean16(New_ReturnkeyEvent);
  PropertyChanged(MemberName::ReturnkeyEvent, false);
}

void qmCalendar::SetSelectedForeColor(platform::OLE_COLOR New_SelectedForeColor) {
  state_.SelectedForeColor = New_SelectedForeColor;
  PropertyChanged(MemberName::SelectedForeColor, true);
}

void qmCalendar::SetSelectedBackColor(platform::OLE_COLOR New_SelectedBackColor) {
  state_.SelectedBackColor = New_SelectedBackColor;
  PropertyChanged(MemberName::SelectedBackColor, true);
}

void qmCalendar::SetLanguage(int32_t New_Language) {
  state_.Language = New_Language;
  state_.Names.reset();
  PropertyChanged(MemberName::Language, true);
}

void qmCalendar::SetNameTable(std::shared_ptr<const NameTable> New_Names) {
  if (New_Names && (New_Names->FirstDayOfWeek < 1 || New_Names->FirstDayOfWeek > 7))
    throw Error(ErrorNumber::InvalidPropertyValue, "Invalid property value: a name table's first weekday must be 1..7");
  state_.Names = std::move(New_Names);
  RepaintIfPlaced();
}

void qmCalendar::SetFirstDayOfWeek(int32_t New_FirstDayOfWeek) {
  // 0 is the run time's "system default" weekday; the calendar's default week begins on Sunday.
  state_.FirstDayOfWeek = New_FirstDayOfWeek == 0 ? 1 : New_FirstDayOfWeek;
  RepaintIfPlaced();
}

platform::FontPtr qmCalendar::Font() const { return RequireSurface().Surface().GetFont(); }

// Face, weight and the other attributes come from the object; its size always follows the control's height. Until
// the first resize has computed that size the object keeps its own, and the resize applies it.
void qmCalendar::SetFont(platform::FontPtr New_Font) {
  if (!New_Font) throw Error(ErrorNumber::ObjectRequired, "Object required: Font needs a font object");
  platform::PictureBox& surface = RequireSurface();
  MonthYearCombo_->SetFont(New_Font);
  surface.Surface().SetFont(New_Font);
  if (state_.CalendarFontSize != 0) {
    MonthYearCombo_->SetFontSize(state_.CalendarFontSize);
    surface.Surface().SetFontSize(state_.CalendarFontSize);
  }
  PropertyChanged(MemberName::Font, true);
}

std::u16string qmCalendar::ToolTipText() const { return RequireSurface().Surface().ToolTipText(); }

void qmCalendar::SetToolTipText(const std::u16string& New_ToolTipText) {
  RequireSurface().Surface().SetToolTipText(New_ToolTipText);
  PropertyChanged(MemberName::ToolTipText, false);
}

void qmCalendar::SetSelectedDateDay(int16_t New_SelectedDateDay) {
  state_.SelectedDateDay = New_SelectedDateDay;
  RepaintIfPlaced();
}

void qmCalendar::SetSelectedDateMonth(int16_t New_SelectedDateMonth) {
  state_.SelectedDateMonth = New_SelectedDateMonth;
  RepaintIfPlaced();
}

void qmCalendar::SetSelectedDateYear(int16_t New_SelectedDateYear) {
  state_.SelectedDateYear = New_SelectedDateYear;
  RepaintIfPlaced();
}

}  // namespace qm::calendar

namespace qm::calendar {

void qmCalendar::SetSelectedDate(int16_t New_Day, int16_t New_Month, int16_t New_Year) {
  const bool changed = New_Day != state_.SelectedDateDay || New_Month != state_.SelectedDateMonth ||
                       New_Year != state_.SelectedDateYear;
  state_.SelectedDateDay = New_Day;
  state_.SelectedDateMonth = New_Month;
  state_.SelectedDateYear = New_Year;
  RepaintIfPlaced();
  if (changed && HasSite()) RaiseOnSelection(CalendarEvent::DateChanged);
}

}  // namespace qm::calendar
