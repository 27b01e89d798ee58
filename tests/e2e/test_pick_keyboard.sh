# The arrow keys move the selection and Return confirms it: Right from 15 March 2001 prints the 16th.
source "$(dirname "$0")/lib.sh"
start_xvfb
trap stop_xvfb EXIT

start_app pick --timeout=60 --day=15 --month=3 --year=2001 --title=Keys
wait_window Keys >/dev/null
wait_colour "$WORK/shot.png" "#0000FF" >/dev/null
xdotool key Right Return
wait_app
expect_eq "$STATUS" 0 "exit status after Right and Return"
expect_eq "$(cat "$WORK/out")" "2001-03-16" "printed date"

# Left across the first of the month and Up by a week reach the previous month and year.
start_app pick --timeout=60 --day=1 --month=1 --year=2001 --title=Keys "--date-format=%d.%m.%Y"
wait_window Keys >/dev/null
wait_colour "$WORK/shot.png" "#0000FF" >/dev/null
xdotool key Left Up Return
wait_app
expect_eq "$STATUS" 0 "exit status after Left, Up and Return"
expect_eq "$(cat "$WORK/out")" "24.12.2000" "printed date"
