#!/usr/bin/env bash
# Installs into a temporary prefix, builds the Qt 5 example against it and reads it through the accessibility
# registry: the calendar's table and cells in Qt's tree under the example's window, and Right heard.
. "$(dirname "$0")/lib.sh"
grep -q '^Qt5Widgets_DIR:PATH=/' "$build/CMakeCache.txt" ||
  fail "this build has no Qt 5 adapter: install qtbase5-dev (scripts/install-deps.sh does) and configure again"
toolkit="Qt 5"
example=qt5
window="Qt calendar"
app=qt5-calendar
. "$(dirname "$0")/adapter_accessibility.sh"
