#!/usr/bin/env bash
# Installs into a temporary prefix, builds the window example against it (CMake package and pkg-config), and
# runs it on a private X server: real keys move the date, and the program's C++ callables receive each event
# with its arguments, the last of them closing the window and ending the loop.
. "$(dirname "$0")/lib.sh"
use_private_display
build_example window with-cmake
[ "$(loads "$scratch/with-cmake/window" libqmcalendar-sdl.so.1)" = "$prefix/$libdir/libqmcalendar-sdl.so.1.0.0" ] ||
  fail "the example does not load the installed on-screen library"
export PKG_CONFIG_PATH="$prefix/$libdir/pkgconfig"
# shellcheck disable=SC2046 # the flags are words
c++ -std=c++17 -Wall -Wextra -Werror -o "$scratch/with-pkg-config" "$source_dir/examples/window/main.cpp" \
  $(pkg-config --cflags --libs qmcalendar-sdl)

start_xvfb
# run PROGRAM KEYS...: starts the example on 15 March 2001, waits for its calendar's selected cell, presses the
# keys, and leaves what it printed in $WORK/out once it ended by itself.
run() {
  local program="$1"
  shift
  LD_LIBRARY_PATH="$prefix/$libdir" "$program" 15 3 2001 >"$WORK/out" 2>"$WORK/err" &
  APP_PID=$!
  wait_window Calendar >/dev/null
  wait_colour "$WORK/shot.png" "#0000FF" >/dev/null
  xdotool "$@"
  wait_app
  expect_eq "$STATUS" 0 "$program's exit status"
}

# Right moves to the 16th, the x key comes as KeyPress 120, and Return chooses the date: the handler prints it
# and closes the window, which ends the loop.
run "$scratch/with-cmake/window" key Right x Return
expect_eq "$(cat "$WORK/out")" "changed 2001-03-16
key 120
selected 2001-03-16
key 13" "the events the CMake-built example received"
# Left and Up from the 15th reach the 14th and the 7th; the pkg-config build is the same program.
run "$scratch/with-pkg-config" key Left Up Return
expect_eq "$(cat "$WORK/out")" "changed 2001-03-14
changed 2001-03-07
selected 2001-03-07
key 13" "the events the pkg-config-built example received"
echo "the window example, built both ways against the installed tree, received its events"
