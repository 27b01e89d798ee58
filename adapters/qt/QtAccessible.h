// The Qt adapter's accessibility: an interface from a factory for each widget that shows a window of ours, whose
// children are that window's windows and parts as Qt interfaces, so that Qt's bridge shows them where it sits.
#pragma once
#include <QAccessible>
#include <QAccessibleInterface>

#include "adapters/qt/QtHostImpl.h"
#include "platform/backend/embedded/EmbeddedAccessible.h"

namespace qm::qt {

// From the host's start to its end, Qt asks the host for the interfaces of its widgets.
void InstallAccessibility(QtHost::Impl* host);
void RemoveAccessibility();
// Qt's keyboard focus came into the widget or left it.
void AccessibleFocusChanged(FormWidget* widget, bool focused);

// The interface of a window or part of the window `widget` shows (the widget's own for that window itself),
// made on first asking; nullptr for one that went. Qt owns it.
QAccessibleInterface* InterfaceOf(FormWidget* widget, const platform::AccessibleRef& ref);
// The widget that shows a window of ours, nullptr for none.
FormWidget* ShowingWidget(platform::HWND hwnd);
// The window went: its interfaces leave Qt's cache.
void ForgetInterfaces(platform::HWND hwnd);

// An interface of a window or part (QtPartAccessible.cpp).
QAccessibleInterface* NewPartInterface(FormWidget* widget, const platform::AccessibleRef& ref);
// The Qt role of a run-time role.
QAccessible::Role RoleOf(platform::AccessRole role);

}  // namespace qm::qt
