// The GTK 4 adapter's accessibility. GTK 4.8 gives accessible objects to widgets only (objects of one's own,
// without a widget, came in a later GTK), so the calendar's parts cannot be GTK's objects: the view that shows a
// form is named by the part of ours that has the focus (the selected day) and described by the form.
#pragma once
#include <gtk/gtk.h>

#include "adapters/gtk4/Gtk4HostImpl.h"

namespace qm::gtk4 {

// The view's class reads as a group of widgets.
void InitAccessibleClass(GtkWidgetClass* klass);
// The view of an embedded form is named from now on, and named again whenever the focus or a name changes.
void StartAccessibility(Gtk4Host::Impl* host, GtkWidget* view);

}  // namespace qm::gtk4
