# A picker left alone ends when its time runs out: the date shown is printed, exit status 5.
source "$(dirname "$0")/lib.sh"
start_xvfb
trap stop_xvfb EXIT

start_app pick --timeout=1 --title=Waiting --day=15 --month=3 --year=2001
wait_window Waiting >/dev/null
wait_app
expect_eq "$STATUS" 5 "exit status after the timeout"
expect_eq "$(cat "$WORK/out")" "2001-03-15" "output after the timeout"
