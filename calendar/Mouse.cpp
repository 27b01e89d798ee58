// The calendar's mouse input: hit testing on picCalendar, the press, click and double-click handlers.
#include <optional>

#include "calendar/Calendar.h"
#include "calendar/MonthMath.h"
#include "platform/core/Error.h"
#include "platform/core/Numbers.h"

namespace qm::calendar {

namespace {

constexpr int16_t LeftButton = 1;
constexpr float RightArrowInset = 100.0f;  // twips between the right arrow area and the surface's outer width
constexpr int16_t LastRow = 6;
constexpr int16_t LastColumn = 6;

// A date the calendar holds has a year of 100..9999: moving past either end fails the input that asked for it,
// before anything is stored or raised.
void RequireYearInRange(int16_t year) {
  if (year < MinYear || year > MaxYear)
    throw Error(ErrorNumber::InvalidProcedureCall,
                "Invalid procedure call or argument: the calendar shows the years 100 to 9999 only");
}

// The shown month must be one the grid lays out (1..12 of a year 100..9999) before a press moves from it.
void RequireShownMonth(MonthOfYear shown) {
  if (!IsMonth(shown.Month))
    throw Error(ErrorNumber::InvalidProcedureCall,
                "Invalid procedure call or argument: the selected month is not 1 to 12");
  RequireYearInRange(shown.Year);
}

}  // namespace

void qmCalendar::PressPart(int32_t part) {
  auto keepAlive = shared_from_this();
  using Parts = detail::CalendarAccessible;
  if (part == Parts::PreviousPart) PressArrow(-1);
  else if (part == Parts::NextPart) PressArrow(+1);
  else if (part == Parts::TitlePart) {
    OpenMonthYearListByKey();
    Redraw();
  } else if (part >= Parts::FirstCellPart && part < Parts::FirstCellPart + Parts::CellCount)
    PressDay(static_cast<int16_t>(part - Parts::FirstCellPart));
}

void qmCalendar::WireInput() {
  picCalendar_->onMouseDown = [this](int16_t button, int16_t shift, float x, float y) {
    OnMouseDown(button, shift, x, y);
  };
  picCalendar_->onClick = [this] { OnClick(); };
  picCalendar_->onDblClick = [this] { OnDblClick(); };
  picCalendar_->onKeyDown = [this](int16_t& keyCode, int16_t shift) { OnKeyDown(keyCode, shift); };
  picCalendar_->onKeyPress = [this](int16_t& keyAscii) { OnKeyPress(keyAscii); };
  picCalendar_->onMouseWheel = [this](int16_t delta, int16_t) {
    if (!state_.Extensions.QuickNavigation) return false;
    auto keepAlive = shared_from_this();
    NavigateByWheel(delta);
    return true;
  };
  platform::SetAccessibleProvider(picCalendar_->hWnd(), &accessible_);
  picCalendar_->onGotFocus = [this] { OnFocusChanged(); };
  picCalendar_->onLostFocus = [this] { OnFocusChanged(); };
  picCalendar_->onKeyboardCuesShown = [this] { OnFocusChanged(); };
}

// The comparisons are those of single-precision X and Y against the 16-bit layout; offsets into the grid are
// rounded half to even to whole twips and divided truncating toward zero.
int16_t qmCalendar::HitTest(float X, float Y) const {
  const CalendarState& s = state_;
  if (Y < s.HeaderHeight) {
    if (X <= s.GridLeft) return HitLeftArrow;
    const float rightEdge = Single(double{picCalendar_->Width()} - RightArrowInset - s.GridLeft);
    if (X >= rightEdge) return HitRightArrow;
    const float titleLeft = MonthYearCombo_->Left();
    const float titleRight = Single(double{titleLeft} + MonthYearCombo_->Width());
    if (X > titleLeft && X < titleRight) return HitTitle;
    return HitNothing;
  }
  const float dx = Single(double{X} - s.GridLeft);
  const float dy = Single(double{Y} - s.GridTop);
  if (dx < 0 || dy < 0) return HitNothing;
  // Before the first resize the grid has no cells to find.
  if (s.CellWidth == 0 || s.CellHeight == 0) return HitNothing;
  const int32_t row = DivTrunc32(RoundToInt32(dy), s.CellHeight);
  if (row > LastRow || row < 0) return HitNothing;
  const int32_t place = DivTrunc32(RoundToInt32(dx), s.CellWidth);
  if (place > LastColumn) return HitNothing;
  const int16_t column = ShownColumn(static_cast<int16_t>(place), s.Extensions.Mirrored);
  return static_cast<int16_t>((row - 1) * 7 + column);
}

void qmCalendar::OnMouseDown(int16_t button, int16_t shift, float X, float Y) {
  (void)shift;
  // The host's handlers may drop the control; it stays alive until the press is handled.
  auto keepAlive = shared_from_this();
  state_.DayClicked = False16;
  const int16_t h = HitTest(X, Y);
  if (button != LeftButton || h == HitNothing) return;
  // On a mirrored calendar the months run right to left too: the right arrow turns back.
  const int16_t toTheRight = state_.Extensions.Mirrored ? int16_t{-1} : int16_t{+1};
  switch (h) {
    case HitLeftArrow: PressArrow(static_cast<int16_t>(-toTheRight)); return;
    case HitTitle: TitlePress(); return;
    case HitRightArrow: PressArrow(toTheRight); return;
    default: PressDay(h); return;
  }
}

// The arrows turn the page: the picture shows the new month before the host hears of it, and what the host's
// handler writes into the arguments is the selection from then on, shown at the next repaint.
void qmCalendar::PressArrow(int16_t monthStep) {
  RequireShownMonth(state_.ShownMonth());
  const MonthOfYear next = StepMonth(state_.ShownMonth(), monthStep);
  RequireYearInRange(next.Year);
  // Within a date range the day moves into it; a month that holds none of its dates is not shown.
  const std::optional<CalendarDate> to = IntoRange(
      {ClampDay({state_.SelectedDateDay, next.Month, next.Year}), next.Month, next.Year});
  if (!to) return;
  state_.SelectedDateMonth = next.Month;
  state_.SelectedDateYear = next.Year;
  ClampSelectedDay();
  state_.SelectedDateDay = to->Day;
  Redraw();
  RaiseOnSelection(CalendarEvent::DateChanged);
}

// A day of the grid, a leading day of the previous month or a trailing day of the next: the host hears of the
// change first, then the clicked date becomes the selection whatever the handler wrote, and the picture follows.
void qmCalendar::PressDay(int16_t h) {
  if (h < 0) return;  // the weekday row
  RequireShownMonth(state_.ShownMonth());
  const std::optional<CellDate> clicked = DateOfCell(ComputeMonthLayout(state_.ShownMonth(), state_.FirstDayOfWeek),
                                                     static_cast<int16_t>(FirstDayCell + h));
  if (!clicked) return;
  RequireYearInRange(clicked->At.Year);
  if (!InRange({clicked->Day, clicked->At.Month, clicked->At.Year})) return;  // drawn disabled
  const int16_t day = clicked->Day;
  const MonthOfYear at = clicked->At;
  if (clicked->OtherMonth) {
    state_.SelectedDateDay = day;
    state_.SelectedDateMonth = at.Month;
    state_.SelectedDateYear = at.Year;
    RaiseOnSelection(CalendarEvent::DateChanged);
  } else if (day != state_.SelectedDateDay) {
    // While the host's handler runs the stored selection still holds the previous date.
    RaiseOnCopies(CalendarEvent::DateChanged, {day, at.Month, at.Year});
  }
  state_.DayClicked = True16;
  state_.SelectedDateDay = day;
  state_.SelectedDateMonth = at.Month;
  state_.SelectedDateYear = at.Year;
  Redraw();
}

void qmCalendar::OnClick() {
  auto keepAlive = shared_from_this();
  if (state_.SnglClckEvent != False16 && state_.DayClicked != False16) RaiseOnSelection(CalendarEvent::DateSelected);
}

// The second press of a double press arrives here instead of as a press, so DayClicked is what the first left.
void qmCalendar::OnDblClick() {
  auto keepAlive = shared_from_this();
  if (state_.DblClckEvent != False16 && state_.DayClicked != False16) RaiseOnSelection(CalendarEvent::DateSelected);
}

}  // namespace qm::calendar
