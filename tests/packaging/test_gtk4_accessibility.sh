#!/usr/bin/env bash
# Installs into a temporary prefix, builds the GTK 4 example against it and reads it through the accessibility
# registry. GTK 4.8 gives accessible objects to widgets only: the calendar is one object in GTK's tree under the
# example's window, named by the selected date, and Right renames it.
. "$(dirname "$0")/lib.sh"
grep -qx 'QM_GTK4_FOUND:INTERNAL=1' "$build/CMakeCache.txt" ||
  fail "this build has no GTK 4 adapter: install libgtk-4-dev (scripts/install-deps.sh does) and configure again"
toolkit="GTK 4"
example=gtk4
window="GTK calendar"
# GTK 4 names a program without a GApplication so on the bus.
app=Unnamed
one_object=yes
. "$(dirname "$0")/adapter_accessibility.sh"
