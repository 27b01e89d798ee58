// The calendar face below the header: one cell, the weekday row, the six day rows and the rule between them.
#include <algorithm>

#include "calendar/Calendar.h"
#include "calendar/Languages.h"
#include "calendar/MonthMath.h"
#include "calendar/detail/DecimalText.h"
#include "platform/core/Numbers.h"

namespace qm::calendar {

namespace {
using platform::LineMode;
using platform::OLE_COLOR;
constexpr OLE_COLOR Black = 0x000000;
constexpr OLE_COLOR White = 0xFFFFFF;
constexpr OLE_COLOR OtherMonthText = platform::SystemColor::ButtonFace;
constexpr int16_t FrameInset = 25;        // twips of white between the cell's edge and its frame
constexpr int16_t WideFillInset = 30;     // twips of white between frame and fill on a wide calendar
constexpr float WideSurfaceWidth = 3000;  // twips: from this outer width of picCalendar on the fill is inset
constexpr int16_t Columns = 7;
}  // namespace

// Cell 0..48 of the grid, from the outside in: a white margin, the frame, on a wide calendar a further white margin,
// the fill, and the text centred on the cell (text wider than the cell starts left of it).
void qmCalendar::DrawCell(int16_t index, const std::u16string& text, OLE_COLOR textColor, OLE_COLOR fillColor,
                          bool bold, OLE_COLOR frameColor) {
  platform::DrawingSurface& surface = picCalendar_->Surface();
  const int16_t row = DivTrunc16(index, Columns);
  const int16_t column = static_cast<int16_t>(index % Columns);
  const int16_t x = Add16(state_.GridLeft, Mul16(column, state_.CellWidth));
  const int16_t y = Add16(state_.GridTop, Mul16(row, state_.CellHeight));
  const int16_t right = Add16(x, state_.CellWidth);
  const int16_t bottom = Add16(y, state_.CellHeight);
  const int16_t k = picCalendar_->Width() >= WideSurfaceWidth ? WideFillInset : int16_t{0};
  const int16_t fillInset = Add16(k, FrameInset);

  surface.Line(x, y, right, bottom, White, LineMode::FilledBox);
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

// A FirstDayOfWeek outside 1..7 heads the row with Sunday, as the day rows are laid out for it.
void qmCalendar::DrawWeekdayRow() {
  for (int16_t column = 0; column < Columns; ++column) {
    const int16_t weekday = WeekdayOfColumn(state_.FirstDayOfWeek, column);
    DrawCell(column, DayName(weekday), Black, White, true, White);
  }
}

// Cells 7..48 in increasing order: the previous month's last days, the shown month's days, the next month's first
// days in grey, or plain white in the sixth row of a month that ends before it. A month outside 1..12 has no days,
// and all 42 cells are plain white.
void qmCalendar::DrawDays() {
  const MonthLayout layout =
      ComputeMonthLayout(state_.SelectedDateMonth, state_.SelectedDateYear, state_.FirstDayOfWeek);
  for (int16_t cell = FirstDayCell; cell < GridCellCount; ++cell) {
    const GridCell content = layout.CellAt(cell);
    switch (content.Kind) {
      case CellKind::Day:
        DrawDayOfMonth(cell, content.Number);
        break;
      case CellKind::Leading:
      case CellKind::Trailing:
        DrawCell(cell, detail::DecimalText(content.Number), OtherMonthText, White, false, White);
        break;
      case CellKind::WeekdayName:
      case CellKind::Blank:
        DrawCell(cell, u"", Black, White, false, White);
        break;
    }
  }
}

// The selection's colours win over a mark, a mark's over plain black on white. Marks apply only to days of the
// shown month, never to the neighbouring months' days around it.
void qmCalendar::DrawDayOfMonth(int16_t cell, int16_t day) {
  const std::u16string text = detail::DecimalText(day);
  if (day == state_.SelectedDateDay) {
    DrawCell(cell, text, state_.SelectedForeColor, state_.SelectedBackColor, false, state_.SelectedBackColor);
  } else if (const std::optional<MarkColors> mark = FindMark(day)) {
    DrawCell(cell, text, mark->ForeColor, mark->BackColor, false, mark->BackColor);
  } else {
    DrawCell(cell, text, Black, White, false, White);
  }
}

// One twip high (painted at least one pixel high) along the bottom edge of the weekday row; it comes after the day
// cells and so lies on the first day row's upper edge.
void qmCalendar::DrawGridRule() {
  const int16_t ruleY = Add16(state_.GridTop, state_.CellHeight);
  const int16_t right = Add16(state_.GridLeft, Mul16(Columns, state_.CellWidth));
  picCalendar_->Surface().Line(state_.GridLeft, Add16(ruleY, 1), right, ruleY, Black, LineMode::FilledBox);
}

}  // namespace qm::calendar
