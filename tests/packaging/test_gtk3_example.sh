#!/usr/bin/env bash
# Installs into a temporary prefix, builds the GTK 3 example against it and runs it on a private X server: real
# keys move the date and the C++ callables receive each event; the month list, opened on the title with the
# real pointer and dragged, shows as a GTK pop-up and changes the month; Return ends GTK's main loop. Then under a
# window manager: clicks after a move, Tab and Shift+Tab, the mnemonic, the month list on the screen, growing.
. "$(dirname "$0")/lib.sh"
grep -qx 'QM_GTK3_FOUND:INTERNAL=1' "$build/CMakeCache.txt" ||
  fail "this build has no GTK 3 adapter: install libgtk-3-dev (scripts/install-deps.sh does) and configure again"
toolkit="GTK 3"
example=gtk3
window="GTK calendar"
. "$(dirname "$0")/adapter_example.sh"
