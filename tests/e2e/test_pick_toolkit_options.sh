# A script written for the desktop toolkit's date picker runs unchanged: every option of its calendar mode
# and its general options are taken, with its exit statuses (0 OK, 1 Cancel, 1 and the label for an extra
# button, 5 and the date shown when the time runs out).
source "$(dirname "$0")/lib.sh"
start_xvfb
trap stop_xvfb EXIT

# The root window stands in for the window the dialog belongs to.
root="$(xwininfo -root | awk '/Window id:/ { print $4 }')"
toolkit_picker() {
  start_app pick --calendar --title="Toolkit" --text='Pick the <b>day</b>:\nany one' --day=15 --month=3 --year=2001 \
    --date-format='%d/%m/%Y' --width=420 --height=380 --ok-label=Take --cancel-label=Drop --extra-button=Later \
    --window-icon=question --modal --attach="$root" "$@"
}

toolkit_picker --timeout=60
id="$(wait_window Toolkit)"
wait_colour "$WORK/shot.png" "#0000FF" >/dev/null
read -r x y w h <<<"$(window_geometry "$id")"
expect_eq "$w $h" "420 380" "the dialog's size"
# The buttons sit in the bottom right corner, 75 pixels wide and 6 apart: Later, Drop, Take (Cancel before OK).
xdotool mousemove $((x + w - 8 - 37)) $((y + h - 8 - 12)) click 1
wait_app
expect_eq "$STATUS $(cat "$WORK/out")" "0 15/03/2001" "OK"

toolkit_picker --timeout=60
id="$(wait_window Toolkit)"
wait_colour "$WORK/shot.png" "#0000FF" >/dev/null
read -r x y w h <<<"$(window_geometry "$id")"
xdotool mousemove $((x + w - 8 - 75 - 6 - 37)) $((y + h - 8 - 12)) click 1
wait_app
expect_eq "$STATUS $(cat "$WORK/out")" "1 " "Cancel"

toolkit_picker --timeout=60
id="$(wait_window Toolkit)"
wait_colour "$WORK/shot.png" "#0000FF" >/dev/null
read -r x y w h <<<"$(window_geometry "$id")"
xdotool mousemove $((x + w - 8 - 2 * 81 - 37)) $((y + h - 8 - 12)) click 1
wait_app
expect_eq "$STATUS $(cat "$WORK/out")" "1 Later" "the extra button"

toolkit_picker --timeout=1
wait_window Toolkit >/dev/null
wait_app
expect_eq "$STATUS $(cat "$WORK/out")" "5 15/03/2001" "the time running out"
