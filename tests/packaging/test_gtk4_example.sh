#!/usr/bin/env bash
# Installs into a temporary prefix, builds the GTK 4 example against it and runs it on a private X server: real
# keys move the date and the C++ callables receive each event; the month list, opened on the title with the
# real pointer and dragged, shows as a GTK popover and changes the month; Return ends the program. Then under a
# window manager: clicks after a move, Tab and Shift+Tab, the mnemonic, the month list on the screen, growing.
. "$(dirname "$0")/lib.sh"
grep -qx 'QM_GTK4_FOUND:INTERNAL=1' "$build/CMakeCache.txt" ||
  fail "this build has no GTK 4 adapter: install libgtk-4-dev (scripts/install-deps.sh does) and configure again"
toolkit="GTK 4"
example=gtk4
window="GTK calendar"
. "$(dirname "$0")/adapter_example.sh"
