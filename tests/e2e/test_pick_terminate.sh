# A request to end (SIGTERM, as a session closing) closes the picker like its window: nothing printed, status 1.
source "$(dirname "$0")/lib.sh"
start_xvfb
trap stop_xvfb EXIT

start_app pick --timeout=60 --title=Interrupted
wait_window Interrupted >/dev/null
kill -TERM "$APP_PID"
wait_app
expect_eq "$STATUS" 1 "exit status after SIGTERM"
expect_eq "$(cat "$WORK/out")" "" "output after SIGTERM"
