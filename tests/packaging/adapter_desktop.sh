# The adapter examples under a window manager, as a user meets them, shared by the GTK and Qt tests: clicks on
# days after the window moved, Tab and Shift+Tab through the button before, the calendar and the button after,
# the mnemonic, the month list kept on the screen with the window at its top edge, and the calendar growing with
# the window. Sourced by adapter_example.sh after its own run, with the program built and installed.

# Waits until the program printed LINE as its last line so far.
wait_last() {
  while [ "$(tail -n 1 "$WORK/out")" != "$1" ]; do
    kill -0 "$APP_PID" 2>/dev/null || fail "the $toolkit example ended waiting for \"$1\": $(cat "$WORK/err")"
    sleep 0.05
  done
}

stop_xvfb
start_xvfb
start_wm
# Appending, so that emptying the file below leaves no hole for the program to write past.
: >"$WORK/out"
"$program" 15 3 2001 >>"$WORK/out" 2>"$WORK/err" &
APP_PID=$!
id="$(wait_window "$window")"
# The window manager gives the new window the keyboard; the calendar has the focus in it.
until [ -s "$WORK/out" ]; do
  xdotool key Right
  kill -0 "$APP_PID" 2>/dev/null || fail "the $toolkit example ended: $(cat "$WORK/err")"
  sleep 0.2
done
expect_eq "$(head -n 1 "$WORK/out")" "changed 2001-03-16" "the first key in the $toolkit example"
: >"$WORK/out"

# A click on the next day, after the window moved: the day's place is where the window now shows it.
frame_x=200
xdotool windowmove "$id" "$frame_x" 150
read -r left top _ _ <<<"$(window_geometry "$id")"
until [ "$left" -ge "$frame_x" ] && [ "$top" -ge 150 ]; do sleep 0.05; read -r left top _ _ <<<"$(window_geometry "$id")"; done
read -r left top right bottom <<<"$(wait_colour "$WORK/moved.png" "#0000FF")"
xdotool mousemove $(((left + right) / 2 + 34)) $(((top + bottom) / 2)) click 1
wait_last "changed 2001-03-17"

# Shift+Tab leaves the calendar for the button before it (Space presses it: back to the first date), Tab comes
# back into the calendar, and Alt+R is the button's mnemonic wherever the focus is.
xdotool key shift+Tab space
wait_last "changed 2001-03-15"
xdotool key Tab Right
wait_last "changed 2001-03-16"
xdotool key alt+r
wait_last "changed 2001-03-15"

# The month list, opened on the title with the window at the screen's top edge, lies wholly on the screen. The
# title is 109 pixels above the 15th and two columns right of it, over the middle of the calendar.
xdotool windowmove "$id" "$frame_x" -60
until [ "$(window_geometry "$id" | awk '{ print $2 }')" -lt 100 ]; do sleep 0.05; done
read -r left top right bottom <<<"$(wait_colour "$WORK/top.png" "#0000FF")"
title_x=$(((left + right) / 2 - 2 * 34))
title_y=$((top - 109))
xdotool mousemove "$title_x" "$title_y" mousedown 1
# The list is the program's shown pop-up window (override-redirect, unlike the window manager's frame parts).
list=""
while [ -z "$list" ]; do
  for candidate in $(xdotool search --onlyvisible --pid "$APP_PID" "" 2>/dev/null | grep -vx "$id" || true); do
    read -r _ _ w h <<<"$(window_geometry "$candidate")"
    if [ "$w" -ge 50 ] && [ "$h" -ge 50 ] && xwininfo -id "$candidate" | grep -q "Override Redirect State: yes"; then
      list=$candidate
    fi
  done
  kill -0 "$APP_PID" 2>/dev/null || fail "the $toolkit example ended while its list should open: $(cat "$WORK/err")"
done
read -r list_x list_y list_w list_h <<<"$(window_geometry "$list")"
screenshot "$WORK/list.png"
xdotool mouseup 1
[ "$list_y" -ge 0 ] && [ $((list_y + list_h)) -le 768 ] && [ "$list_x" -ge 0 ] && [ $((list_x + list_w)) -le 1024 ] ||
  fail "the $toolkit example's month list lies at $list_x,$list_y ($list_w x $list_h), off the 1024 x 768 screen"
# Whatever month the release chose (the 15th of it), Right moves on to the 16th, the mnemonic brings the first
# date back (GTK presses the button a moment after the key), and Right moves on from it.
lines="$(wc -l <"$WORK/out")"
xdotool key Right
until [ "$(wc -l <"$WORK/out")" -gt "$lines" ]; do sleep 0.05; done
xdotool key alt+r
wait_last "changed 2001-03-15"
xdotool key Right
wait_last "changed 2001-03-16"

# Given more room, the calendar grows with it: its selected cell is measured before and after.
read -r left top right bottom <<<"$(wait_colour "$WORK/small.png" "#0000FF")"
small=$((right - left))
xdotool windowsize "$id" 700 740
grown=$small
while [ "$grown" -le $((small * 3 / 2)) ]; do
  kill -0 "$APP_PID" 2>/dev/null || fail "the $toolkit example ended while it grew"
  read -r left top right bottom <<<"$(wait_colour "$WORK/large.png" "#0000FF")"
  grown=$((right - left))
done

# Tab leaves the calendar for the button after it, the default button, which Space presses: the end.
xdotool key Tab space
wait_app
expect_eq "$STATUS" 0 "the $toolkit example's exit status under a window manager"
expect_eq "$(tail -n 1 "$WORK/out")" "ok 2001-03-16" "the $toolkit example's last line"
! grep -q "X Error\|BadWindow\|-CRITICAL" "$WORK/err" ||
  fail "the $toolkit example printed X errors or criticals: $(cat "$WORK/err")"
stop_xvfb
echo "the $toolkit example under a window manager: clicks after a move, Tab and Shift+Tab, the mnemonic," \
  "the month list on the screen at $list_x,$list_y, the selected cell grown from $small to $grown pixels"
