# A click on OK confirms the selected date, printed in the chosen pattern; the picture shows the dialog.
source "$(dirname "$0")/lib.sh"
start_xvfb
trap stop_xvfb EXIT

start_app pick --timeout=60 --day=15 --month=3 --year=2001 --title=Confirm "--text=When shall we meet?" "--date-format=%A %d %B %Y"
id="$(wait_window Confirm)"
# The selected day's cell is blue: once it shows, the dialog is presented.
wait_colour "$WORK/shot.png" "#0000FF" >/dev/null
read -r x y w h <<<"$(window_geometry "$id")"
# OK is the right one of the two buttons in the bottom right corner, after Cancel.
xdotool mousemove $((x + w - 8 - 37)) $((y + h - 8 - 12)) click 1
wait_app
expect_eq "$STATUS" 0 "exit status after OK"
expect_eq "$(cat "$WORK/out")" "Thursday 15 March 2001" "printed date"
