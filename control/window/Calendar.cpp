// qm::Calendar: the C++ API of a calendar on a window, each call checked and handed to the control.
#include "include/qm/Window.h"

#include <stdexcept>
#include <string>

#include "calendar/Calendar.h"
#include "calendar/LocaleNames.h"
#include "control/window/WindowImpl.h"
#include "platform/core/Error.h"
#include "platform/core/Window.h"
#include "platform/draw/Font.h"
#include "platform/draw/TextRenderer.h"

namespace qm {

namespace {

// Both ends are allowed. Month 13 gives "no such month: 13 (1..12)".
void RequireInRange(int32_t value, int32_t low, int32_t high, const char* what) {
  if (value < low || value > high)
    throw std::invalid_argument(std::string("no such ") + what + ": " + std::to_string(value) + " (" +
                                std::to_string(low) + ".." + std::to_string(high) + ")");
}

// The control's overflow after 32767 marks, as the standard library's error of it.
template <class Call>
void WithOverflowAsStandard(Call call) {
  try {
    call();
  } catch (const Error& error) {
    if (error.Number() == ErrorNumber::Overflow)
      throw std::overflow_error("too many marks: 32767 since the last UnMarkAll");
    // Errors other than Overflow go on unchanged, as the run time's own type.
    throw;
  }
}

// Day, month and year without padding, as in 5.3.2024; used for error messages.
std::string DateText(Date date) {
  return std::to_string(date.Day()) + "." + std::to_string(date.Month()) + "." + std::to_string(date.Year());
}

calendar::CalendarDate PartsOf(Date date) { return {date.Day(), date.Month(), date.Year()}; }

std::vector<calendar::CalendarDate> PartsOf(const std::vector<Date>& dates) {
  std::vector<calendar::CalendarDate> parts;
  parts.reserve(dates.size());
  for (const Date& date : dates) parts.push_back(PartsOf(date));
  return parts;
}

}  // namespace

Calendar::Calendar(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
// Defined here because unique_ptr needs the complete Impl to delete it, and WindowImpl.h supplies
// that.
Calendar::~Calendar() = default;

Date Calendar::SelectedDate() const {
  const calendar::qmCalendar& c = *impl_->control;
  return Date(c.SelectedDateDay(), c.SelectedDateMonth(), c.SelectedDateYear());
}

void Calendar::SetSelectedDate(Date date) {
  // Checked before the control is touched, so a refused date leaves the selection as it was.
  if (!impl_->control->InRange({date.Day(), date.Month(), date.Year()}))
    throw std::invalid_argument("outside the date range: " + DateText(date));
  impl_->control->SetSelectedDate(date.Day(), date.Month(), date.Year());
}

std::optional<qm::Language> Calendar::Language() const {
  // A control that carries a set of names of its own is not described by a language number, so
  // there is no language to report.
  if (impl_->control->Names()) return std::nullopt;
  return static_cast<qm::Language>(impl_->control->Language());
}

// Undoes what SetLocale left behind: the mirroring, the locale's name and its direction. A caller
// who wants a mirrored calendar in one of the ten languages must call SetMirrored after this, not
// before.
void Calendar::SetLanguage(qm::Language language) {
  RequireInRange(static_cast<int32_t>(language), 0, 9, "language");
  impl_->control->SetLanguage(static_cast<int32_t>(language));
  impl_->control->SetMirrored(false);
  impl_->locale.clear();
  impl_->rightToLeft = false;
}

void Calendar::SetLocale(const std::string& name) {
  // The name is tested before anything changes, so an unknown locale leaves the calendar and the
  // remembered name alone.
  if (!calendar::IsLocaleAvailable(name)) throw std::invalid_argument("no such locale on this machine: " + name);
  const calendar::LocaleCalendar choice = calendar::CalendarOfLocale(name);
  calendar::ApplyLocaleCalendar(*impl_->control, choice);
  impl_->locale = name;
  // Kept here apart from the control's Mirrored setting: this is the direction of the chosen
  // locale, and a later SetMirrored does not change what RightToLeft answers.
  impl_->rightToLeft = choice.RightToLeft;
}

// Empty after SetLanguage, which clears it.
std::string Calendar::Locale() const { return impl_->locale; }
bool Calendar::RightToLeft() const { return impl_->rightToLeft; }
bool Calendar::Mirrored() const { return impl_->control->Extensions().Mirrored; }
void Calendar::SetMirrored(bool on) { impl_->control->SetMirrored(on); }

std::string Calendar::MonthName(int month) const {
  // The check must come before the cast to 16 bits, which would turn 65537 into 1 and answer with
  // the first month's name.
  RequireInRange(month, 1, 12, "month");
  const calendar::qmCalendar& c = *impl_->control;
  // Names and language are read from the control at each call, so the answer follows the latest
  // SetLanguage or SetLocale.
  return platform::ToUtf8(calendar::MonthNameOf(c.Names().get(), c.Language(), static_cast<int16_t>(month)));
}

std::string Calendar::WeekdayName(Weekday weekday) const {
  // An enum can hold a number that was cast into it, so the value is checked although the type
  // names weekdays.
  RequireInRange(static_cast<int32_t>(weekday), 1, 7, "weekday");
  const calendar::qmCalendar& c = *impl_->control;
  return platform::ToUtf8(calendar::DayNameOf(c.Names().get(), c.Language(), static_cast<int16_t>(weekday)));
}

Weekday Calendar::FirstDayOfWeek() const { return static_cast<Weekday>(impl_->control->FirstDayOfWeek()); }

void Calendar::SetFirstDayOfWeek(Weekday weekday) {
  RequireInRange(static_cast<int32_t>(weekday), 1, 7, "weekday");
  impl_->control->SetFirstDayOfWeek(static_cast<int32_t>(weekday));
}

// Click, double click and Return are three separate switches of the control; changing one here
// leaves the other two alone.
bool Calendar::SelectsOnClick() const { return impl_->control->SnglClckEvent(); }
void Calendar::SetSelectsOnClick(bool on) { impl_->control->SetSnglClckEvent(on); }
bool Calendar::SelectsOnDoubleClick() const { return impl_->control->DblClckEvent(); }
void Calendar::SetSelectsOnDoubleClick(bool on) { impl_->control->SetDblClckEvent(on); }
bool Calendar::SelectsOnReturn() const { return impl_->control->ReturnkeyEvent(); }
void Calendar::SetSelectsOnReturn(bool on) { impl_->control->SetReturnkeyEvent(on); }

// Sets all three switches, so a false turns a way of selecting off rather than leaving it as it
// was.
void Calendar::SetSelectedBy(bool click, bool doubleClick, bool returnKey) {
  SetSelectsOnClick(click);
  SetSelectsOnDoubleClick(doubleClick);
  SetSelectsOnReturn(returnKey);
}

Color Calendar::SelectedForeColor() const { return Color::FromValue(impl_->control->SelectedForeColor()); }
void Calendar::SetSelectedForeColor(Color color) {
  impl_->control->SetSelectedForeColor(color.Value());
  // Records that the colour was chosen through this API, even when it equals the one in force.
  // Nothing in these methods clears the mark again; the back colour and the font keep marks of the
  // same kind.
  impl_->choseSelectedForeColor = true;
}
Color Calendar::SelectedBackColor() const { return Color::FromValue(impl_->control->SelectedBackColor()); }
void Calendar::SetSelectedBackColor(Color color) {
  impl_->control->SetSelectedBackColor(color.Value());
  impl_->choseSelectedBackColor = true;
}

// A copy of the face name and styles, without the size; changing it does nothing until it is
// passed to SetFont.
qm::Font Calendar::Font() const {
  const platform::FontPtr font = impl_->control->Font();
  return qm::Font{font->Name(), font->Bold(), font->Italic(), font->Underline(), font->Strikethrough()};
}

void Calendar::SetFont(const qm::Font& font) {
  if (font.name.empty()) throw std::invalid_argument("no such font: an empty face name");
  // A new object of the calendar's own: the size is the one the calendar's height gives.
  platform::FontPtr object = platform::Font::Create(font.name, impl_->control->Font()->Size());
  object->SetBold(font.bold);
  object->SetItalic(font.italic);
  object->SetUnderline(font.underline);
  object->SetStrikethrough(font.strikethrough);
  impl_->control->SetFont(object);
  impl_->choseFont = true;
}

// Text is UTF-8 in this API and UTF-16 in the control, so both directions convert.
std::string Calendar::ToolTipText() const { return platform::ToUtf8(impl_->control->ToolTipText()); }
void Calendar::SetToolTipText(const std::string& text) { impl_->control->SetToolTipText(platform::ToUtf16(text)); }

void Calendar::MarkDate(Date date, Color foreColor, Color backColor) {
  // The control reports too many marks as a run-time Overflow; callers of this API get
  // std::overflow_error instead.
  WithOverflowAsStandard(
      [&] { impl_->control->MarkDate(date.Day(), date.Month(), date.Year(), foreColor.Value(), backColor.Value()); });
}

// One call of the control's: one repaint for them all.
void Calendar::MarkDates(const std::vector<Date>& dates, Color foreColor, Color backColor) {
  // Converted outside the wrapper, which is there only for the control's own call.
  const std::vector<calendar::CalendarDate> parts = PartsOf(dates);
  WithOverflowAsStandard([&] { impl_->control->MarkDates(parts, foreColor.Value(), backColor.Value()); });
}

// Removing marks goes straight to the control, without the overflow translation that adding them
// has.
void Calendar::UnMarkDate(Date date) { impl_->control->UnMarkDate(date.Day(), date.Month(), date.Year()); }

void Calendar::UnMarkDates(const std::vector<Date>& dates) { impl_->control->UnMarkDates(PartsOf(dates)); }

void Calendar::UnMarkAll() { impl_->control->UnMarkAll(); }

std::optional<Calendar::Mark> Calendar::MarkOf(Date date) const {
  // Looks in the control's own state, so marks made through the published interface are found too.
  const auto colors = impl_->control->State().Marks.FindMark(PartsOf(date));
  if (!colors) return std::nullopt;
  return Mark{date, Color::FromValue(colors->ForeColor), Color::FromValue(colors->BackColor)};
}

// Marks of parts that are no date (made through the published interface, which takes any) are left out.
std::vector<Calendar::Mark> Calendar::Marks() const {
  std::vector<Mark> marks;
  for (const calendar::MarkedDate& m : impl_->control->State().Marks.Marks()) {
    // The test must come before a Date is built from the parts. A mark on 31.2.2024 is left out,
    // one on 29.2.2024 is returned; the rest keep the order of the control's list.
    if (m.Day == 0 || !Date::IsValid(m.Day, m.Month, m.Year)) continue;
    marks.push_back(Mark{Date(m.Day, m.Month, m.Year), Color::FromValue(m.ForeColor), Color::FromValue(m.BackColor)});
  }
  return marks;
}

bool Calendar::QuickNavigation() const { return impl_->control->Extensions().QuickNavigation; }
void Calendar::SetQuickNavigation(bool on) { impl_->control->SetQuickNavigation(on); }
bool Calendar::ShowsToday() const { return impl_->control->Extensions().ShowToday; }
// The switch and the colour are set together, so turning the display off passes a colour as well.
void Calendar::SetShowToday(bool on, Color color) { impl_->control->SetShowToday(on, color.Value()); }
bool Calendar::WeekNumbers() const { return impl_->control->Extensions().WeekNumbers; }
void Calendar::SetWeekNumbers(bool on) { impl_->control->SetWeekNumbers(on); }

std::optional<std::pair<Date, Date>> Calendar::DateRange() const {
  const calendar::CalendarExtensions& e = impl_->control->Extensions();
  // Without a range the stored ends mean nothing and are not read.
  if (!e.HasRange) return std::nullopt;
  return std::pair<Date, Date>{Date(e.RangeFirst.Day, e.RangeFirst.Month, e.RangeFirst.Year),
                               Date(e.RangeLast.Day, e.RangeLast.Month, e.RangeLast.Year)};
}

void Calendar::SetDateRange(Date first, Date last) {
  // Equal dates pass; only a last date before the first is refused, and the range in force then
  // stays.
  if (last < first)
    throw std::invalid_argument("no such date range: " + DateText(first) + " to " + DateText(last) +
                                " (the last lies before the first)");
  impl_->control->SetDateRange(PartsOf(first), PartsOf(last));
}

void Calendar::ClearDateRange() { impl_->control->ClearDateRange(); }

// The focus goes to the window of the control's picture.
void Calendar::Focus() { platform::SetFocus(impl_->control->picCalendar().hWnd()); }

api::Ref<api::_qmCalendar> Calendar::Dispatch() const {
  // This reference is for the returned Ref, so the caller's handle has one of its own beside the
  // one impl_ keeps.
  impl_->object->AddRef();
  return api::Ref<api::_qmCalendar>(impl_->object.Get());
}

}  // namespace qm
