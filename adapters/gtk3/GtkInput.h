// GTK's pointer and key events turned into the run time's input at screen pixels.
#pragma once
#include <gtk/gtk.h>

#include <cstdint>
#include <optional>

namespace qm::gtk3 {

// Our key code for a GDK key value (arrows 37..40, Return 13, letters as upper-case ASCII, ...), or nothing.
std::optional<int16_t> KeyCodeFor(guint keyval);
// A motion, press or release at its root-window point; false for events the run time does not take.
bool HandlePointer(const GdkEvent* event);
// A key press (key down and its character) or release for the run time's focus window; false for keys it
// does not know, which GTK then handles.
bool HandleKey(const GdkEventKey* event);

}  // namespace qm::gtk3
