#!/usr/bin/env bash
# Installs into a temporary prefix, builds the Qt 6 example against it and runs it on a private X server: real
# keys move the date and the C++ callables receive each event; the month list, opened on the title with the
# real pointer and dragged, shows as a Qt pop-up and changes the month; Return ends Qt's event loop. Then under a
# window manager: clicks after a move, Tab and Shift+Tab, the mnemonic, the month list on the screen, growing.
. "$(dirname "$0")/lib.sh"
grep -q '^Qt6Widgets_DIR:PATH=/' "$build/CMakeCache.txt" ||
  fail "this build has no Qt 6 adapter: install qt6-base-dev (scripts/install-deps.sh does) and configure again"
toolkit="Qt 6"
example=qt6
window="Qt calendar"
. "$(dirname "$0")/adapter_example.sh"
