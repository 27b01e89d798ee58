# The adapter examples' test, shared by the GTK 3, Qt 5 and Qt 6 ones: installs into a temporary prefix, builds the
# example against it and runs it on a private X server: real keys move the date and the C++ callables receive each
# event; the month list, opened on the title with the real pointer and dragged, shows as the toolkit's pop-up and
# changes the month; Return ends the toolkit's loop. The caller sets toolkit (its name in messages), example (the
# folder under examples/ and the adapter's library suffix) and window (the example window's title), and has
# checked that this build has the adapter.
WORK="$scratch"
. "$source_dir/tests/e2e/lib.sh"
trap 'stop_xvfb; cleanup' EXIT

. "$source_dir/tests/packaging/adapter_build.sh"
start_xvfb
"$program" 15 3 2001 >"$WORK/out" 2>"$WORK/err" &
APP_PID=$!
id="$(wait_window "$window")"
read -r left top _ _ <<<"$(wait_colour "$WORK/shot.png" "#0000FF")"
# Without a window manager nobody gives the keyboard to the example's window: the test does, as a desktop would.
xdotool windowfocus --sync "$id"
xdotool key Right x
# The title lies 109 pixels above the selected 15th's cell, at the middle of the calendar; the list opens
# centred on the shown month, and the pointer drags down over it by two entries of about 23 pixels.
title_x=$((left - 17))
title_y=$((top - 109))
xdotool mousemove "$title_x" "$title_y" mousedown 1
while [ "$(xdotool search --onlyvisible --pid "$APP_PID" "" 2>/dev/null | wc -l)" -lt 2 ]; do
  kill -0 "$APP_PID" 2>/dev/null || fail "the example ended while its list should open: $(cat "$WORK/err")"
  sleep 0.05
done
xdotool mousemove "$title_x" $((title_y + 23)) mousemove "$title_x" $((title_y + 46))
screenshot "$WORK/list.png"
xdotool mouseup 1
xdotool key Return
wait_app
expect_eq "$STATUS" 0 "the example's exit status"
expect_eq "$(cat "$WORK/out")" "changed 2001-03-16
key 120
changed 2001-05-16
selected 2001-05-16
key 13" "the events the $toolkit example received"
! grep -q "X Error\|BadWindow\|-CRITICAL" "$WORK/err" ||
  fail "the $toolkit example printed X errors or criticals: $(cat "$WORK/err")"
echo "the $toolkit example received its keys and the month list's choice"
# Then under a window manager, as users meet it.
. "$source_dir/tests/packaging/adapter_desktop.sh"
# Then in a dark theme, with the toolkit's look and with its own.
. "$source_dir/tests/packaging/adapter_look.sh"
