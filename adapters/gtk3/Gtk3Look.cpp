// GTK 3's theme as the calendars' look: the named colours of the theme and the font of the widget's style.
#include "adapters/gtk3/Gtk3Look.h"

#include <cmath>

namespace qm::gtk3 {

namespace {

uint32_t BgrOf(const GdkRGBA& c) {
  auto channel = [](double v) { return static_cast<uint32_t>(std::lround(std::fmin(1.0, std::fmax(0.0, v)) * 255)); };
  return channel(c.red) | channel(c.green) << 8 | channel(c.blue) << 16;
}

// A colour the theme names (GTK's themes define these for programs that draw their own widgets), else `fallback`.
uint32_t Named(GtkStyleContext* style, const char* name, uint32_t fallback) {
  GdkRGBA colour;
  return gtk_style_context_lookup_color(style, name, &colour) ? BgrOf(colour) : fallback;
}

uint32_t TextColour(GtkStyleContext* style, GtkStateFlags state) {
  GdkRGBA colour;
  gtk_style_context_get_color(style, state, &colour);
  return BgrOf(colour);
}

// The background GTK paints a top-level window in: the theme's window colour where it names none.
uint32_t WindowBackground(GtkWidget* widget, uint32_t fallback) {
  GtkWidget* top = gtk_widget_get_toplevel(widget);
  if (!GTK_IS_WINDOW(top)) return fallback;
  GdkRGBA* colour = nullptr;
  gtk_style_context_get(gtk_widget_get_style_context(top), GTK_STATE_FLAG_NORMAL, GTK_STYLE_PROPERTY_BACKGROUND_COLOR,
                        &colour, nullptr);
  uint32_t background = fallback;
  if (colour && colour->alpha > 0) background = BgrOf(*colour);
  if (colour) gdk_rgba_free(colour);
  return background;
}

void ReadFont(GtkStyleContext* style, window::ToolkitLook& look) {
  PangoFontDescription* font = nullptr;
  gtk_style_context_get(style, GTK_STATE_FLAG_NORMAL, GTK_STYLE_PROPERTY_FONT, &font, nullptr);
  if (!font) return;
  if (const char* family = pango_font_description_get_family(font)) look.fontFace = family;
  look.bold = pango_font_description_get_weight(font) >= PANGO_WEIGHT_BOLD;
  look.italic = pango_font_description_get_style(font) != PANGO_STYLE_NORMAL;
  pango_font_description_free(font);
}

}  // namespace

window::ToolkitLook LookOf(GtkWidget* widget) {
  GtkStyleContext* style = gtk_widget_get_style_context(widget);
  window::ToolkitLook look;
  look.text = Named(style, "theme_fg_color", TextColour(style, GTK_STATE_FLAG_NORMAL));
  look.window = Named(style, "theme_bg_color", WindowBackground(widget, look.window));
  look.selection = Named(style, "theme_selected_bg_color", look.selection);
  look.selectionText = Named(style, "theme_selected_fg_color", look.selectionText);
  look.disabledText = Named(style, "insensitive_fg_color", TextColour(style, GTK_STATE_FLAG_INSENSITIVE));
  ReadFont(style, look);
  return look;
}

void ReadLookThrough(Window& window, GtkWidget* widget) {
  window::SetToolkitLookReader(window, [widget] { return LookOf(widget); });
}

void StopReadingLook(Window& window) { window::SetToolkitLookReader(window, nullptr); }

}  // namespace qm::gtk3
