#!/usr/bin/env bash
# Installs into a temporary prefix, builds the GTK 3 example against it and reads it through the accessibility
# registry: the calendar's table and cells in GTK's tree under the example's window, and Right heard.
. "$(dirname "$0")/lib.sh"
grep -qx 'QM_GTK3_FOUND:INTERNAL=1' "$build/CMakeCache.txt" ||
  fail "this build has no GTK 3 adapter: install libgtk-3-dev (scripts/install-deps.sh does) and configure again"
toolkit="GTK 3"
example=gtk3
window="GTK calendar"
app=gtk3-calendar
. "$(dirname "$0")/adapter_accessibility.sh"
