// The GTK 3 adapter's accessibility: the form widget's ATK object, whose children are the form's windows and
// parts as ATK objects, so that GTK's bridge shows them where the widget sits.
#pragma once
#include <gtk/gtk.h>

#include "adapters/gtk3/Gtk3HostImpl.h"
#include "platform/backend/embedded/EmbeddedAccessible.h"
#include "platform/core/AccessibleTree.h"

namespace qm::gtk3 {

// The accessible type of the widget that shows a form (the widget class sets it).
GType FormAccessibleType();

// The form widget's side, from Gtk3FormArea.cpp: its form's window and its host, 0 and nullptr once either went.
platform::HWND FormAreaHwnd(GtkWidget* area);
Gtk3Host::Impl* FormAreaHost(GtkWidget* area);

// The ATK object of a window or part of the form `area` shows (the widget's own for the form itself), made on
// first asking; nullptr for one that went. Transfer none: the registry of objects holds it.
AtkObject* ObjectOf(GtkWidget* area, const platform::AccessibleRef& ref);
// A new reference to it, as ATK's ref_ functions return.
AtkObject* RefObjectOf(GtkWidget* area, const platform::AccessibleRef& ref);
// The window and part an object of ours stands for, and the widget that shows it; false for another object.
bool RefOfObject(AtkObject* object, platform::AccessibleRef& ref, GtkWidget*& area);
// What the run time changed, told through the objects of the form widgets of `host`.
void TellChange(Gtk3Host::Impl* host, const platform::AccessEvent& event);
// The window went, or the widget that shows its form: the objects turn defunct and leave the registry.
void ForgetObjects(platform::HWND hwnd);
void ForgetArea(GtkWidget* area);

// The ATK interfaces of a table and of its cells (Gtk3TableAccessible.cpp).
void InitTableInterface(AtkTableIface* iface);
void InitSelectionInterface(AtkSelectionIface* iface);
void InitTableCellInterface(AtkTableCellIface* iface);

}  // namespace qm::gtk3
