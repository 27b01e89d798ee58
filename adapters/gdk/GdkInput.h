// GDK's key values, modifier states and buttons, the same in GTK 3 and GTK 4, as the run time's: both GTK adapters.
#pragma once
#include <gtk/gtk.h>

#include <cstdint>
#include <optional>

#include "platform/backend/embedded/EmbeddedForm.h"
#include "platform/core/Input.h"

namespace qm::gdk {

// Our key code for a GDK key value (arrows 37..40, Return 13, letters as upper-case ASCII, ...), or nothing.
std::optional<int16_t> KeyCodeFor(guint keyval);
// Our modifiers (Shift, Ctrl, Alt) of a GDK modifier state.
int16_t ShiftStateFor(guint state);
// Our button for a GDK button number (1 left, 2 middle, 3 right), or nothing.
std::optional<platform::MouseButton> ButtonFor(guint button);
// A key press (key down and its character) or release for the run time's focus window; false for keys it does
// not know, which GTK then handles.
bool KeyPressed(guint keyval, guint state);
bool KeyReleased(guint keyval, guint state);
// Whether a key pressed with the focus in an embedded form is the form's: Tab only while the form moves the
// focus among its own stops, Return and Escape only when the control with the focus uses them (else GTK's
// default and cancel buttons have them), Ctrl+Tab never (GTK's way out of a widget that takes Tab).
bool FormTakesKey(const platform::EmbeddedForm& form, guint keyval, guint state);
// How GTK's focus chain enters an embedded form: by Tab, by Shift+Tab, or another way (arrows, the program).
platform::EmbeddedForm::Entry EntryFor(GtkDirectionType direction);

}  // namespace qm::gdk
