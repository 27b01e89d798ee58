// GTK 4's theme as the calendars' look: the theme's named colours and the widget's font, read again when its CSS
// changes.
#include <gtk/gtk.h>

#include <cmath>

#include "adapters/gtk4/Gtk4HostImpl.h"
#include "control/window/ToolkitLook.h"

namespace qm::gtk4 {

namespace {

uint32_t BgrOf(const GdkRGBA& c) {
  auto channel = [](double v) { return static_cast<uint32_t>(std::lround(std::fmin(1.0, std::fmax(0.0, v)) * 255)); };
  return channel(c.red) | channel(c.green) << 8 | channel(c.blue) << 16;
}

// The first of the colours the theme names (GTK 4's own names, then those GTK 3's themes kept), else `fallback`.
G_GNUC_BEGIN_IGNORE_DEPRECATIONS
uint32_t Named(GtkStyleContext* style, const char* name, const char* older, uint32_t fallback) {
  GdkRGBA colour;
  if (gtk_style_context_lookup_color(style, name, &colour) || gtk_style_context_lookup_color(style, older, &colour))
    return BgrOf(colour);
  return fallback;
}

window::ToolkitLook LookOf(GtkWidget* widget) {
  GtkStyleContext* style = gtk_widget_get_style_context(widget);
  GdkRGBA colour;
  gtk_style_context_get_color(style, &colour);
  window::ToolkitLook look;
  look.text = Named(style, "window_fg_color", "theme_fg_color", BgrOf(colour));
  look.window = Named(style, "window_bg_color", "theme_bg_color", look.window);
  look.selection = Named(style, "accent_bg_color", "theme_selected_bg_color", look.selection);
  look.selectionText = Named(style, "accent_fg_color", "theme_selected_fg_color", look.selectionText);
  look.disabledText = Named(style, "insensitive_fg_color", "unfocused_insensitive_color", look.disabledText);
  if (const PangoFontDescription* font = pango_context_get_font_description(gtk_widget_get_pango_context(widget))) {
    if (const char* family = pango_font_description_get_family(font)) look.fontFace = family;
    look.bold = pango_font_description_get_weight(font) >= PANGO_WEIGHT_BOLD;
    look.italic = pango_font_description_get_style(font) != PANGO_STYLE_NORMAL;
  }
  return look;
}
G_GNUC_END_IGNORE_DEPRECATIONS

}  // namespace

void ReadLookThrough(Window& window, GtkWidget* view) {
  window::SetToolkitLookReader(window, [view] { return LookOf(view); });
}

void StopReadingLook(Window& window) { window::SetToolkitLookReader(window, nullptr); }

void ThemeChanged(Window& window) { window::ToolkitThemeChanged(window); }

}  // namespace qm::gtk4
