# A picker left alone ends when its time runs out: nothing printed, exit status 5.
source "$(dirname "$0")/lib.sh"
start_xvfb
trap stop_xvfb EXIT

start_app pick --timeout=1 --title=Waiting
wait_window Waiting >/dev/null
wait_app
expect_eq "$STATUS" 5 "exit status after the timeout"
expect_eq "$(cat "$WORK/out")" "" "output after the timeout"
