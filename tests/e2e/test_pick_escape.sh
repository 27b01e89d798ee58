# Escape cancels the picker: nothing printed, exit status 1.
source "$(dirname "$0")/lib.sh"
start_xvfb
trap stop_xvfb EXIT

start_app pick --timeout=60 --day=15 --month=3 --year=2001 --title=Escape
wait_window Escape >/dev/null
xdotool key Escape
wait_app
expect_eq "$STATUS" 1 "exit status after Escape"
expect_eq "$(cat "$WORK/out")" "" "output after Escape"
