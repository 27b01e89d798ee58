// GTK's pointer and key events turned into the run time's input at screen pixels.
#pragma once
#include <gtk/gtk.h>

namespace qm::gtk3 {

// A motion, press or release at its root-window point; false for events the run time does not take.
bool HandlePointer(const GdkEvent* event);
// A key press (key down and its character) or release for the run time's focus window; false for keys it
// does not know, which GTK then handles.
bool HandleKey(const GdkEventKey* event);

}  // namespace qm::gtk3
