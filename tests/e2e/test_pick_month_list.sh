# The month list opened on the title and dragged with the real pointer changes the month: two entries below
# March is May, and Return then confirms 15 May 2001.
source "$(dirname "$0")/lib.sh"
start_xvfb
trap stop_xvfb EXIT

start_app pick --timeout=60 --day=15 --month=3 --year=2001 --title=List
id="$(wait_window List)"
wait_colour "$WORK/shot.png" "#0000FF" >/dev/null
read -r x y w h <<<"$(window_geometry "$id")"
# The calendar lies 8 pixels inside the dialog, 280 pixels wide; its title is centred in the 34-pixel header.
title_x=$((x + 8 + 140))
title_y=$((y + 8 + 17))
xdotool mousemove "$title_x" "$title_y" mousedown 1
# The list opens centred on the shown month; once it shows (a second native window), the pointer drags down
# over it by two entries of about 23 pixels.
while [ "$(xdotool search --onlyvisible --class qmcal 2>/dev/null | wc -l)" -lt 2 ]; do
  kill -0 "$APP_PID" 2>/dev/null || fail "the picker ended while its list should open"
  sleep 0.05
done
xdotool mousemove "$title_x" $((title_y + 23)) mousemove "$title_x" $((title_y + 46)) mouseup 1
xdotool key Return
wait_app
expect_eq "$STATUS" 0 "exit status after the list and Return"
expect_eq "$(cat "$WORK/out")" "2001-05-15" "printed date"
