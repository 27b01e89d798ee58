// GTK 3's theme as the calendars' look: its colours and font where a widget lies, read again when its style changes.
#pragma once
#include <gtk/gtk.h>

#include "control/window/ToolkitLook.h"
#include "include/qm/Window.h"

namespace qm::gtk3 {

// The look of GTK's theme where `widget` lies: the theme's named window, text, selection and disabled colours
// (the widget's own style where the theme names none), and the font of its style.
window::ToolkitLook LookOf(GtkWidget* widget);
// The window, shown in `widget`, reads GTK's look through it from now on (while it takes the toolkit's look).
void ReadLookThrough(Window& window, GtkWidget* widget);
// The widget no longer shows the window, which keeps its calendars' own look from then on.
void StopReadingLook(Window& window);

}  // namespace qm::gtk3
