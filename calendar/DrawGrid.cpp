// The calendar face below the header: one cell, the weekday row, the six day rows and the rule between them.
#include <algorithm>
#include <optional>

#include "calendar/Calendar.h"
#include "calendar/Languages.h"
#include "calendar/MonthMath.h"
#include "calendar/detail/DecimalText.h"
#include "platform/core/Clock.h"
#include "platform/core/Numbers.h"
#include "platform/draw/ColorScheme.h"

namespace qm::calendar {

namespace {
using platform::LineMode;
using platform::OLE_COLOR;
// The face in the desktop's system colours: black on white in the classic scheme, the theme's text on its
// background in a high-contrast one, where the neighbouring months' days and the days outside the range are in
// its grey text (4.5:1 or more) instead of the classic faint grey.
OLE_COLOR Black() { return platform::ResolveColor(platform::SystemColor::WindowText); }
OLE_COLOR White() { return platform::ResolveColor(platform::SystemColor::Window); }
OLE_COLOR WeekNumberText() { return platform::ResolveColor(platform::SystemColor::GrayText); }
OLE_COLOR OtherMonthText() {
  return platform::IsHighContrast() ? platform::SystemColor::GrayText : platform::SystemColor::ButtonFace;
}
// The selected day's colours. Where they are the defaults (white on blue, which a form does not store), a
// high-contrast desktop's selection colours take their place; colours the host or the form chose are kept.
struct SelectionColors {
  OLE_COLOR text, fill;
};
SelectionColors ShownSelection(OLE_COLOR fore, OLE_COLOR back) {
  constexpr OLE_COLOR DefaultFore = 0xFFFFFF, DefaultBack = 0xFF0000;
  if (platform::IsHighContrast() && fore == DefaultFore && back == DefaultBack)
    return {platform::ResolveColor(platform::SystemColor::HighlightText),
            platform::ResolveColor(platform::SystemColor::Highlight)};
  return {fore, back};
}
// Behind the days outside the date range.
OLE_COLOR DisabledFill() { return platform::IsHighContrast() ? White() : OLE_COLOR{0xF0F0F0}; }
// The face's colours: the system colours above in the calendar's own look, a host's where it gave one.
OLE_COLOR TextOf(const CalendarLook& look) { return look.FromHost ? look.Text : Black(); }
OLE_COLOR FaceOf(const CalendarLook& look) { return look.FromHost ? look.Face : White(); }
OLE_COLOR WeekNumbersOf(const CalendarLook& look) { return look.FromHost ? look.WeekNumberText : WeekNumberText(); }
OLE_COLOR OtherMonthOf(const CalendarLook& look) { return look.FromHost ? look.OtherMonthText : OtherMonthText(); }
OLE_COLOR DisabledOf(const CalendarLook& look) { return look.FromHost ? look.DisabledFill : DisabledFill(); }
constexpr int16_t FrameInset = 25;        // twips of white between the cell's edge and its frame
constexpr int16_t WideFillInset = 30;     // twips of white between frame and fill on a wide calendar
constexpr float WideSurfaceWidth = 3000;  // twips: from this outer width of picCalendar on the fill is inset
constexpr int16_t Columns = 7;
}  // namespace

// Cell 0..48 of the grid (its column counted in the grid's own order, shown mirrored where the calendar is), from
// the outside in: a white margin, the frame, on a wide calendar a further white margin,
// the fill, and the text centred on the cell (text wider than the cell starts left of it).
void qmCalendar::DrawCell(int16_t index, const std::u16string& text, OLE_COLOR textColor, OLE_COLOR fillColor,
                          bool bold, OLE_COLOR frameColor) {
  platform::DrawingSurface& surface = picCalendar_->Surface();
  const int16_t row = DivTrunc16(index, Columns);
  const int16_t column = ShownColumn(static_cast<int16_t>(index % Columns), state_.Extensions.Mirrored);
  const int16_t x = Add16(state_.GridLeft, Mul16(column, state_.CellWidth));
  const int16_t y = Add16(state_.GridTop, Mul16(row, state_.CellHeight));
  const int16_t right = Add16(x, state_.CellWidth);
  const int16_t bottom = Add16(y, state_.CellHeight);
  const int16_t k = picCalendar_->Width() >= WideSurfaceWidth ? WideFillInset : int16_t{0};
  const int16_t fillInset = Add16(k, FrameInset);

  surface.Line(x, y, right, bottom, FaceOf(state_.Look), LineMode::FilledBox);
  surface.Line(Add16(x, fillInset), Add16(y, fillInset), Sub16(right, fillInset), Sub16(bottom, fillInset), fillColor,
               LineMode::FilledBox);
  surface.Line(Add16(x, FrameInset), Add16(y, FrameInset), Sub16(right, FrameInset), Sub16(bottom, FrameInset),
               frameColor, LineMode::Box);

  surface.SetFontBold(bold);
  surface.SetForeColor(textColor);
  const int16_t h = RoundToInt16(surface.TextHeight(text));
  const int16_t w = RoundToInt16(surface.TextWidth(text));
  const float textX = Single(x + Floor(Sub16(state_.CellWidth, w) / 2.0));
  const float textY = Single(y + Floor(Sub16(state_.CellHeight, h) / 2.0));
  surface.SetCurrentX(textX);
  surface.SetCurrentY(textY);
  surface.Print(text);
  // Text wider or taller than the cell inks outside it.
  shown_.Part(static_cast<size_t>(index),
              detail::PartFace{text, textColor, fillColor, frameColor, bold,
                               PixelsOf(std::min<double>(x, textX), std::min<double>(y, textY),
                                        std::max<double>(right, textX + w), std::max<double>(bottom, textY + h))});
}

// A FirstDayOfWeek outside 1..7 heads the row with Sunday, as the day rows are laid out for it. A host's names are
// cut to shorter forms where one would come nearer than an eighth of a cell to its neighbour (the ten languages'
// names all keep that apart, and are drawn as they are).
void qmCalendar::DrawWeekdayRow() {
  std::optional<WeekdayNames> fitted;
  if (state_.Names) {
    platform::DrawingSurface& surface = picCalendar_->Surface();
    surface.SetFontBold(true);
    const float room = static_cast<float>(state_.CellWidth) * 7.0f / 8.0f;
    fitted = FittedWeekdayNames(state_.Names->DayNames, room,
                                [&surface](const std::u16string& name) { return surface.TextWidth(name); });
  }
  for (int16_t column = 0; column < Columns; ++column) {
    const int16_t weekday = WeekdayOfColumn(state_.FirstDayOfWeek, column);
    const bool named = fitted && weekday >= 1 && weekday <= 7;
    DrawCell(column, named ? (*fitted)[static_cast<size_t>(weekday - 1)] : DayName(weekday), TextOf(state_.Look),
             FaceOf(state_.Look), true, FaceOf(state_.Look));
  }
}

// Cells 7..48 in increasing order: the previous month's last days, the shown month's days, the next month's first
// days in grey, or plain white in the sixth row of a month that ends before it. A month outside 1..12 has no days,
// and all 42 cells are plain white.
void qmCalendar::DrawDays() {
  const MonthLayout layout = ComputeMonthLayout(state_.ShownMonth(), state_.FirstDayOfWeek);
  for (int16_t cell = FirstDayCell; cell < GridCellCount; ++cell) {
    const GridCell content = layout.CellAt(cell);
    switch (content.Kind) {
      case CellKind::Day: DrawDayOfMonth(cell, content.Number); break;
      case CellKind::Leading:
      case CellKind::Trailing: {
        bool enabled = true;
        if (state_.Extensions.HasRange && layout.Year >= MinYear && layout.Year <= MaxYear) {
          const std::optional<CellDate> date = DateOfCell(layout, cell);
          enabled = !date || InRange({date->Day, date->At.Month, date->At.Year});
        }
        const OLE_COLOR fill = enabled ? FaceOf(state_.Look) : DisabledOf(state_.Look);
        DrawCell(cell, detail::DecimalText(content.Number), OtherMonthOf(state_.Look), fill, false, fill);
        break;
      }
      case CellKind::WeekdayName:
      case CellKind::Blank:
        DrawCell(cell, u"", TextOf(state_.Look), FaceOf(state_.Look), false, FaceOf(state_.Look));
        break;
    }
  }
  if (state_.Extensions.WeekNumbers) DrawWeekNumbers(layout);
}

// The selection's colours win over a mark, a mark's over plain black on white. Marks apply only to days of the
// shown month, never to the neighbouring months' days around it.
// A day outside the date range is drawn disabled whatever else it is; today's frame, where it is shown, is drawn in
// its own colour over any of these.
void qmCalendar::DrawDayOfMonth(int16_t cell, int16_t day) {
  const std::u16string text = detail::DecimalText(day);
  const CalendarExtensions& e = state_.Extensions;
  const platform::LocalDate today = e.ShowToday ? platform::GetClock().Today() : platform::LocalDate{};
  const bool isToday = e.ShowToday && today.day == day && today.month == state_.SelectedDateMonth &&
                       today.year == state_.SelectedDateYear;
  OLE_COLOR textColor = TextOf(state_.Look), fillColor = FaceOf(state_.Look);
  if (!InRange({day, state_.SelectedDateMonth, state_.SelectedDateYear})) {
    textColor = OtherMonthOf(state_.Look);
    fillColor = DisabledOf(state_.Look);
  } else if (day == state_.SelectedDateDay) {
    const SelectionColors selection = ShownSelection(state_.SelectedForeColor, state_.SelectedBackColor);
    textColor = selection.text;
    fillColor = selection.fill;
  } else if (const std::optional<MarkColors> mark = FindMark(day)) {
    textColor = mark->ForeColor;
    fillColor = mark->BackColor;
  }
  DrawCell(cell, text, textColor, fillColor, false, isToday ? e.TodayColor : fillColor);
}

// In the half cell left of the grid (right of it on a mirrored calendar), level with each day row that shows days:
// the ISO week of the row's Thursday, in a font of half the calendar's size. Each row's place is cleared first, so
// that a sixth row a month no longer has goes blank.
void qmCalendar::DrawWeekNumbers(const MonthLayout& layout) {
  platform::DrawingSurface& surface = picCalendar_->Surface();
  const double size = surface.GetFont()->Size();
  surface.SetFontSize(size / 2);
  surface.SetFontBold(false);
  surface.SetForeColor(WeekNumbersOf(state_.Look));
  const int16_t left = state_.Extensions.Mirrored ? Add16(state_.GridLeft, Mul16(Columns, state_.CellWidth)) : 0;
  const int16_t right = Add16(left, state_.GridLeft);
  for (int16_t row = 0; row < 6; ++row) {
    const int16_t top = Add16(state_.GridTop, Mul16(Add16(row, 1), state_.CellHeight));
    const int16_t bottom = Add16(top, state_.CellHeight);
    surface.Line(left, top, Sub16(right, 1), Sub16(bottom, 1), FaceOf(state_.Look), LineMode::FilledBox);
    const int16_t thursday = static_cast<int16_t>(FirstDayCell + 7 * row + (5 - layout.FirstDayOfWeek + 7) % 7);
    // Only a month of the years the calendar holds has neighbours to count weeks in.
    const bool held = layout.Year >= MinYear && layout.Year <= MaxYear;
    const std::optional<CellDate> date = held ? DateOfCell(layout, thursday) : std::nullopt;
    std::u16string text;
    if (date && IsValidDate({date->Day, date->At.Month, date->At.Year}))
      text = detail::DecimalText(IsoWeek({date->Day, date->At.Month, date->At.Year}));
    const int16_t w = RoundToInt16(surface.TextWidth(text));
    const int16_t h = RoundToInt16(surface.TextHeight(text));
    surface.SetCurrentX(Single(left + Floor(Sub16(state_.GridLeft, w) / 2.0)));
    surface.SetCurrentY(Single(top + Floor(Sub16(state_.CellHeight, h) / 2.0)));
    surface.Print(text);
    shown_.Part(detail::ShownFace::FirstWeekPart + static_cast<size_t>(row),
                detail::PartFace{text, WeekNumbersOf(state_.Look), FaceOf(state_.Look), FaceOf(state_.Look), false,
                                 PixelsOf(left, top, right, bottom)});
  }
  surface.SetFontSize(size);
}

// One twip high (painted at least one pixel high) along the bottom edge of the weekday row; it comes after the day
// cells and so lies on the first day row's upper edge.
void qmCalendar::DrawGridRule() {
  const int16_t ruleY = Add16(state_.GridTop, state_.CellHeight);
  const int16_t right = Add16(state_.GridLeft, Mul16(Columns, state_.CellWidth));
  picCalendar_->Surface().Line(state_.GridLeft, Add16(ruleY, 1), right, ruleY, TextOf(state_.Look),
                               LineMode::FilledBox);
}

}  // namespace qm::calendar
