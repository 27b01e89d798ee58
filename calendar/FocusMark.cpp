// The keyboard's mark on the calendar: a dotted focus rectangle around the selected day's cell while picCalendar
// has the focus, once the keyboard has been used in its window.
#include "calendar/Calendar.h"
#include "calendar/MonthMath.h"
#include "platform/core/Screen.h"
#include "platform/core/Window.h"
#include "platform/draw/Gdi.h"

namespace qm::calendar {

namespace {
constexpr int16_t Columns = 7;
}  // namespace

// The mark lies one pixel inside the selected cell's edges (the rule under the weekday row lies on the first
// day row's top edge), so every cell's own painting covers it. Nothing for a selection outside the shown days.
std::optional<platform::RECT> qmCalendar::FocusMarkRect() const {
  if (state_.CellWidth <= 0 || state_.CellHeight <= 0) return std::nullopt;
  const MonthLayout layout = ComputeMonthLayout(state_.ShownMonth(), state_.FirstDayOfWeek);
  const std::optional<int16_t> cell = CellOfDate(layout, state_.SelectedDateDay);
  if (!cell) return std::nullopt;
  const platform::ScreenMetrics& screen = platform::GetScreen();
  const int16_t column = ShownColumn(static_cast<int16_t>(*cell % Columns), state_.Extensions.Mirrored);
  const int32_t x = int32_t{state_.GridLeft} + column * int32_t{state_.CellWidth};
  const int32_t y = int32_t{state_.GridTop} + (*cell / Columns) * int32_t{state_.CellHeight};
  auto px = [&](int32_t twips) {
    return platform::ToPixels(static_cast<float>(twips), platform::ScaleMode::Twips, screen.TwipsPerPixelX());
  };
  auto py = [&](int32_t twips) {
    return platform::ToPixels(static_cast<float>(twips), platform::ScaleMode::Twips, screen.TwipsPerPixelY());
  };
  return platform::RECT{px(x) + 1, py(y) + 1, px(x + state_.CellWidth), py(y + state_.CellHeight)};
}

// The mark shows with the focus, and only where the window has been used with the keyboard: a window used with
// the mouse alone, and its pictures, show the calendar as painted.
bool qmCalendar::ShowsFocusMark() const {
  const platform::HWND surface = picCalendar_->hWnd();
  return platform::GetFocus() == surface && platform::KeyboardCuesShown(surface);
}

// Redraw has just painted every cell, so no earlier mark remains; the mark comes back only with the focus.
void qmCalendar::DrawFocusMark() {
  focusMark_.reset();
  if (ShowsFocusMark()) ToggleFocusMark();
}

// The focus rectangle inverts the pixels it covers: drawing it a second time at the same place restores the
// picture exactly, so gaining and losing the keyboard changes nothing else and repaints nothing. Answers where it
// drew, if anywhere.
std::optional<platform::RECT> qmCalendar::ToggleFocusMark() {
  const std::optional<platform::RECT> place = focusMark_ ? focusMark_ : FocusMarkRect();
  if (!place) return std::nullopt;
  const platform::RECT rect = *place;
  platform::DrawFocusRect(picCalendar_->Surface().hDC(), &rect);
  if (focusMark_) focusMark_.reset();
  else focusMark_ = rect;
  return rect;
}

// Only the mark's place changed (a repaint invalidates the mark with the parts it changed).
void qmCalendar::OnFocusChanged() {
  if (!picCalendar_) return;
  if (ShowsFocusMark() == focusMark_.has_value()) return;
  if (const std::optional<platform::RECT> drawn = ToggleFocusMark())
    platform::InvalidateRect(picCalendar_->hWnd(), *drawn);
}

}  // namespace qm::calendar
