// The calendar's resize handler, its one repaint sequence Redraw, and the width of the month/year list.
#include "calendar/Calendar.h"
#include "calendar/Languages.h"
#include "calendar/MonthMath.h"
#include "platform/core/Numbers.h"
#include "platform/core/Screen.h"
#include "platform/core/Window.h"

namespace qm::calendar {

namespace {
constexpr float MinHeight = 2000.0f;     // twips
constexpr float SurfaceMargin = 10.0f;   // twips around picCalendar
constexpr double GridAllowance = 100.0;  // twips of the surface outside eight cells across and nine down
constexpr double TwipsPerFontPoint = 250.0;
}  // namespace

// Every step reads the sizes anew: the container may adjust a size on assignment and answer it with a nested
// Resize, which runs the whole sequence before this one goes on with the sizes as they then are.
void qmCalendar::Resize() {
  if (!picCalendar_) return;
  EnforceShape();
  state_.HeaderHeight = RoundToInt16(Site().Height() / 7.0);
  PlaceSurface();
  ComputeCells();
  state_.CalendarFontSize = RoundToInt16(Site().Height() / TwipsPerFontPoint);
  ApplyFontSize();
  picCalendar_->Surface().Cls();
  shown_.Forget();
  Redraw();
  state_.ListWidth = RoundToInt32(MeasureListWidth() / double{platform::GetScreen().TwipsPerPixelX()});
}

void qmCalendar::EnforceShape() {
  if (Site().Height() < MinHeight) Site().SetHeight(MinHeight);
  Site().SetWidth(ShapeWidth(Site().Height()));
}

void qmCalendar::PlaceSurface() {
  picCalendar_->SetLeft(SurfaceMargin);
  picCalendar_->SetTop(SurfaceMargin);
  picCalendar_->SetWidth(Site().Width() - 2 * SurfaceMargin);
  picCalendar_->SetHeight(Site().Height() - 2 * SurfaceMargin);
}

// The surface's outer sizes hold eight cells and 100 twips across, nine cells and 100 twips down; half a cell
// lies left of the grid and half a cell between the header and the grid.
void qmCalendar::ComputeCells() {
  state_.CellWidth = RoundToInt16((double{picCalendar_->Width()} - GridAllowance) / 8.0);
  state_.CellHeight = RoundToInt16((double{picCalendar_->Height()} - GridAllowance) / 9.0);
  state_.GridLeft = RoundToInt16(state_.CellWidth / 2.0);
  state_.GridTop = RoundToInt16(state_.CellHeight / 2.0 + state_.HeaderHeight);
}

void qmCalendar::ApplyFontSize() {
  MonthYearCombo_->SetFontSize(state_.CalendarFontSize);
  picCalendar_->Surface().SetFontSize(state_.CalendarFontSize);
}

void qmCalendar::Redraw() {
  const std::optional<platform::RECT> markBefore = focusMark_;
  shown_.Begin(CurrentFrame());
  DrawHeader(state_.ShownMonth());
  DrawWeekdayRow();
  DrawDays();
  DrawGridRule();
  DrawFocusMark();
  shown_.FocusMark(markBefore, focusMark_);
  InvalidateChanges();
  Repainted();
}

detail::FaceFrame qmCalendar::CurrentFrame() const {
  const platform::ScreenMetrics& screen = platform::GetScreen();
  return detail::FaceFrame{state_.GridLeft,
                           state_.GridTop,
                           state_.CellWidth,
                           state_.CellHeight,
                           state_.HeaderHeight,
                           picCalendar_->Width(),
                           picCalendar_->Height(),
                           screen.TwipsPerPixelX(),
                           screen.TwipsPerPixelY(),
                           state_.HeaderBackColor,
                           state_.HeaderForeColor,
                           state_.HeaderFontBold != False16,
                           picCalendar_->Surface().GetFont()};
}

platform::RECT qmCalendar::PixelsOf(double left, double top, double right, double bottom) const {
  const platform::ScreenMetrics& screen = platform::GetScreen();
  auto px = [&](double twips, float tpp) {
    return platform::ToPixels(static_cast<float>(twips), platform::ScaleMode::Twips, tpp);
  };
  // A filled box includes its far edge; text may ink a pixel past its box.
  return platform::RECT{px(left, screen.TwipsPerPixelX()) - 1, px(top, screen.TwipsPerPixelY()) - 1,
                        px(right, screen.TwipsPerPixelX()) + 2, px(bottom, screen.TwipsPerPixelY()) + 2};
}

void qmCalendar::InvalidateChanges() {
  const platform::HWND surface = picCalendar_->hWnd();
  if (shown_.Whole()) {
    platform::InvalidateRect(surface);
    return;
  }
  for (const platform::RECT& rect : shown_.Changed()) platform::InvalidateRect(surface, rect);
}

int32_t qmCalendar::MeasureListWidth() {
  const platform::DrawingSurface& surface = picCalendar_->Surface();
  int32_t widest = 0;
  for (int16_t month = 1; month <= 12; ++month) {
    const float width = surface.TextWidth(MonthName(month) + u" 0000");
    if (width > static_cast<float>(widest)) widest = RoundToInt32(width);  // exact: widths are far below 2^24
  }
  return CheckedInt32(int64_t{widest} + 100);
}

}  // namespace qm::calendar
