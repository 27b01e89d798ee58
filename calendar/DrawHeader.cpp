// The header band of the calendar: raised band with its shadows, the centred title, the two arrowheads.
#include "calendar/Calendar.h"
#include "calendar/Languages.h"
#include "calendar/detail/DecimalText.h"
#include "platform/core/Numbers.h"
#include "platform/core/Screen.h"

namespace qm::calendar {

namespace {
using platform::LineMode;
// The band's edge and arrows, its raised edges and shadows, in the desktop's system colours.
platform::OLE_COLOR Black() { return platform::ResolveColor(platform::SystemColor::WindowText); }
platform::OLE_COLOR White() { return platform::ResolveColor(platform::SystemColor::Highlight3D); }
platform::OLE_COLOR Grey() { return platform::ResolveColor(platform::SystemColor::ButtonShadow); }
// The same in a host's look where it gave one.
platform::OLE_COLOR EdgeOf(const CalendarLook& look) { return look.FromHost ? look.Text : Black(); }
platform::OLE_COLOR LightOf(const CalendarLook& look) { return look.FromHost ? look.HeaderLight : White(); }
platform::OLE_COLOR ShadowOf(const CalendarLook& look) { return look.FromHost ? look.HeaderShadow : Grey(); }
constexpr int ArrowLineCount = 101;  // lines per arrowhead, fanning from its tip to its base
}  // namespace

// Month 1..12 of the year; a month without a name leaves the title as a space and the year.
void qmCalendar::DrawHeader(MonthOfYear shown) {
  DrawHeaderBand();
  DrawTitle(shown);
  DrawArrowheads();
  picCalendar_->Surface().Refresh();
}

// The band covers the surface's whole outer width; everything right of its last inner pixel column (five pixels
// in from the outer edge, the border taking two on each side) is clipped, so the black edge there shows as the
// band's right end. One pixel is TwipsPerPixelY across as well as down.
void qmCalendar::DrawHeaderBand() {
  platform::DrawingSurface& surface = picCalendar_->Surface();
  const float p = platform::GetScreen().TwipsPerPixelY();
  const float b = picCalendar_->Width();
  const float h = state_.HeaderHeight;
  surface.Line(0, 0, b, h + p, state_.HeaderBackColor, LineMode::FilledBox);
  surface.Line(-p, -p, b - 5 * p, h + p, EdgeOf(state_.Look), LineMode::Box);
  surface.Line(0, 0, b - 5 * p, 0, LightOf(state_.Look), LineMode::Line);
  surface.Line(0, 0, 0, h + p, LightOf(state_.Look), LineMode::Line);
  surface.Line(0, h, b - 6 * p, h, ShadowOf(state_.Look), LineMode::Line);
  surface.Line(b - 6 * p, p, b - 6 * p, h + p, ShadowOf(state_.Look), LineMode::Line);
}

// The title is centred on the surface's outer width; an odd spare width puts it half a twip further left. The
// hidden combo box is laid exactly over it, which is how a press finds the title and where the list opens.
void qmCalendar::DrawTitle(MonthOfYear shown) {
  platform::DrawingSurface& surface = picCalendar_->Surface();
  surface.SetForeColor(state_.HeaderForeColor);
  surface.SetFontBold(state_.HeaderFontBold != False16);
  // The title is built in a buffer kept from repaint to repaint, so that once grown it allocates nothing.
  thread_local std::u16string title;
  title.assign(MonthName(shown.Month));
  title.append(u" ");
  title.append(detail::DecimalText(shown.Year));
  const int16_t h = RoundToInt16(surface.TextHeight(title));
  const int32_t w = RoundToInt32(surface.TextWidth(title));
  const int32_t x = DivTrunc32(RoundToInt32(double{picCalendar_->Width()} - w), 2);
  const int16_t y = DivTrunc16(Sub16(state_.HeaderHeight, h), 2);
  surface.SetCurrentX(static_cast<float>(x));
  surface.SetCurrentY(y);
  surface.Print(title);
  shown_.Part(detail::ShownFace::TitlePart,
              detail::PartFace{title, state_.HeaderForeColor, 0, 0, state_.HeaderFontBold != False16,
                               PixelsOf(x, y, static_cast<double>(x) + w, static_cast<double>(y) + h)});
  MonthYearCombo_->SetLeft(static_cast<float>(x));
  MonthYearCombo_->SetTop(y);
  MonthYearCombo_->SetWidth(static_cast<float>(w));
}

// Each arrowhead is a fan of lines from its tip to evenly spaced points of its upright base, from a quarter to
// three quarters of the header's height: the left one points left with its base on the grid's left edge, the
// right one mirrors it 100 twips in from the surface's outer width.
void qmCalendar::DrawArrowheads() {
  platform::DrawingSurface& surface = picCalendar_->Surface();
  const double h = state_.HeaderHeight;
  const double g = state_.GridLeft;
  const double tipInset = Mul16(3, state_.GridLeft) / 8.0;
  const int32_t v = RoundToInt32(double{picCalendar_->Width()} - 100.0);
  const float tipY = Single(h / 2.0);
  for (int i = 0; i < ArrowLineCount; ++i) {
    const float baseY = Single(h / 4.0 + h * i / 200.0);
    surface.Line(Single(tipInset), tipY, Single(g), baseY, EdgeOf(state_.Look), LineMode::Line);
    surface.Line(Single(v - tipInset), tipY, Single(v - g), baseY, EdgeOf(state_.Look), LineMode::Line);
  }
}

}  // namespace qm::calendar
