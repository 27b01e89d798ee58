#!/usr/bin/env bash
# Installs into a temporary prefix, builds the Qt 6 example against it and reads it through the accessibility
# registry: the calendar's table and cells in Qt's tree under the example's window, and Right heard.
. "$(dirname "$0")/lib.sh"
grep -q '^Qt6Widgets_DIR:PATH=/' "$build/CMakeCache.txt" ||
  fail "this build has no Qt 6 adapter: install qt6-base-dev (scripts/install-deps.sh does) and configure again"
toolkit="Qt 6"
example=qt6
window="Qt calendar"
app=qt6-calendar
. "$(dirname "$0")/adapter_accessibility.sh"
