# The dialog's quick ways through months and years: PageUp a month back, Shift+PageDown a year on, End the
# month's last day, a wheel notch towards the user the next month.
source "$(dirname "$0")/lib.sh"
start_xvfb
trap stop_xvfb EXIT

for row in "Prior:2001-02-28" "shift+Next:2002-03-31" "Home End:2001-03-31" "Home Prior:2001-02-01"; do
  start_app pick --timeout=60 --day=31 --month=3 --year=2001 --title=Quick
  wait_window Quick >/dev/null
  wait_colour "$WORK/shot.png" "#0000FF" >/dev/null
  # shellcheck disable=SC2086
  xdotool key ${row%:*} Return
  wait_app
  expect_eq "$STATUS $(cat "$WORK/out")" "0 ${row#*:}" "keys ${row%:*}"
done

start_app pick --timeout=60 --day=31 --month=3 --year=2001 --title=Quick
wait_window Quick >/dev/null
read -r l t r b <<<"$(wait_colour "$WORK/shot.png" "#0000FF")"
# Button 5 is a notch towards the user; over a day of the calendar it turns a month on.
xdotool mousemove $((l - 40)) "$t" click 5 key Return
wait_app
expect_eq "$STATUS $(cat "$WORK/out")" "0 2001-04-30" "a wheel notch"
