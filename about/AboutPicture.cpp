// The about box's background picture: white, a soft blue band across the top with a calendar sheet at its
// left, and a faint wash under "Continue". The labels' places decide where the band may be busy.
#include "about/AboutPicture.h"

#include <cmath>
#include <initializer_list>

namespace qm::about {

namespace {

struct Rgb {
  double r, g, b;
};

constexpr Rgb White{1.0, 1.0, 1.0};
constexpr Rgb BandBlue{0.84, 0.90, 0.97};
constexpr Rgb RuleBlue{0.56, 0.69, 0.88};
constexpr Rgb SheetBlue{0.29, 0.45, 0.71};
constexpr Rgb RingBlue{0.18, 0.30, 0.50};
constexpr Rgb CellGrey{0.80, 0.85, 0.92};
constexpr Rgb TodayRed{0.88, 0.33, 0.18};

constexpr double BandHeight = 66;  // pixels: ends above the description lines
constexpr double SheetLeft = 24, SheetTop = 11, SheetWidth = 54, SheetHeight = 46;
constexpr double SheetHeader = 12;

void SetColor(cairo_t* cr, Rgb c, double alpha = 1.0) { cairo_set_source_rgba(cr, c.r, c.g, c.b, alpha); }

void RoundedRect(cairo_t* cr, double x, double y, double w, double h, double radius) {
  cairo_new_sub_path(cr);
  cairo_arc(cr, x + w - radius, y + radius, radius, -M_PI / 2, 0);
  cairo_arc(cr, x + w - radius, y + h - radius, radius, 0, M_PI / 2);
  cairo_arc(cr, x + radius, y + h - radius, radius, M_PI / 2, M_PI);
  cairo_arc(cr, x + radius, y + radius, radius, M_PI, 3 * M_PI / 2);
  cairo_close_path(cr);
}

// The band fades from blue at the left to white under the title, and a thin rule closes it.
void PaintBand(cairo_t* cr) {
  const platform::CairoPatternPtr fade(cairo_pattern_create_linear(0, 0, AboutPictureWidth, 0));
  cairo_pattern_add_color_stop_rgb(fade.get(), 0.0, BandBlue.r, BandBlue.g, BandBlue.b);
  cairo_pattern_add_color_stop_rgb(fade.get(), 0.45, 0.92, 0.95, 0.99);
  cairo_pattern_add_color_stop_rgb(fade.get(), 1.0, White.r, White.g, White.b);
  cairo_rectangle(cr, 0, 0, AboutPictureWidth, BandHeight);
  cairo_set_source(cr, fade.get());
  cairo_fill(cr);

  const platform::CairoPatternPtr rule(cairo_pattern_create_linear(0, 0, AboutPictureWidth, 0));
  cairo_pattern_add_color_stop_rgba(rule.get(), 0.0, RuleBlue.r, RuleBlue.g, RuleBlue.b, 1.0);
  cairo_pattern_add_color_stop_rgba(rule.get(), 1.0, RuleBlue.r, RuleBlue.g, RuleBlue.b, 0.0);
  cairo_rectangle(cr, 0, BandHeight, AboutPictureWidth, 1);
  cairo_set_source(cr, rule.get());
  cairo_fill(cr);
}

// The sheet's shadow, white body, blue header and outline.
void PaintSheet(cairo_t* cr) {
  RoundedRect(cr, SheetLeft + 1.5, SheetTop + 2.5, SheetWidth, SheetHeight, 5);
  SetColor(cr, RingBlue, 0.18);
  cairo_fill(cr);

  RoundedRect(cr, SheetLeft, SheetTop, SheetWidth, SheetHeight, 5);
  SetColor(cr, White);
  cairo_fill_preserve(cr);
  cairo_save(cr);
  cairo_clip(cr);
  cairo_rectangle(cr, SheetLeft, SheetTop, SheetWidth, SheetHeader);
  SetColor(cr, SheetBlue);
  cairo_fill(cr);
  cairo_restore(cr);

  RoundedRect(cr, SheetLeft + 0.5, SheetTop + 0.5, SheetWidth - 1, SheetHeight - 1, 4.5);
  SetColor(cr, SheetBlue);
  cairo_set_line_width(cr, 1);
  cairo_stroke(cr);
}

// Two binder rings over the header, then a month of small day cells with one day picked out.
void PaintRingsAndDays(cairo_t* cr) {
  for (double x : {SheetLeft + 13, SheetLeft + SheetWidth - 16}) {
    RoundedRect(cr, x, SheetTop - 4, 3, 9, 1.5);
    SetColor(cr, RingBlue);
    cairo_fill(cr);
  }
  constexpr int Columns = 5, Rows = 4;
  constexpr double Cell = 7, Gap = 2.5;
  const double left = SheetLeft + (SheetWidth - (Columns * Cell + (Columns - 1) * Gap)) / 2;
  const double top = SheetTop + SheetHeader + 4;
  for (int row = 0; row < Rows; ++row) {
    for (int column = 0; column < Columns; ++column) {
      bool today = row == 2 && column == 3;
      cairo_rectangle(cr, left + column * (Cell + Gap), top + row * (Cell + Gap) - 1, Cell, Cell - 1);
      SetColor(cr, today ? TodayRed : CellGrey);
      cairo_fill(cr);
    }
  }
}

// A faint wash rising from the bottom edge behind "Continue".
void PaintFooter(cairo_t* cr) {
  constexpr double Top = 196;
  const platform::CairoPatternPtr wash(cairo_pattern_create_linear(0, Top, 0, AboutPictureHeight));
  cairo_pattern_add_color_stop_rgb(wash.get(), 0.0, White.r, White.g, White.b);
  cairo_pattern_add_color_stop_rgb(wash.get(), 1.0, 0.91, 0.94, 0.98);
  cairo_rectangle(cr, 0, Top, AboutPictureWidth, AboutPictureHeight - Top);
  cairo_set_source(cr, wash.get());
  cairo_fill(cr);
}

}  // namespace

platform::CairoSurfacePtr CreateAboutPicture() {
  platform::CairoSurfacePtr image(
      cairo_image_surface_create(CAIRO_FORMAT_RGB24, AboutPictureWidth, AboutPictureHeight));
  const platform::CairoPtr cr(cairo_create(image.get()));
  SetColor(cr.get(), White);
  cairo_paint(cr.get());
  PaintBand(cr.get());
  PaintSheet(cr.get());
  PaintRingsAndDays(cr.get());
  PaintFooter(cr.get());
  cairo_surface_flush(image.get());
  return image;
}

}  // namespace qm::about
