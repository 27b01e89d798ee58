# SIGTERM (a session closing) and SIGINT (Ctrl+C) end the picker with 128 + the signal's number, as a shell
# reports a program a signal ended, and nothing is printed.
source "$(dirname "$0")/lib.sh"
start_xvfb
trap stop_xvfb EXIT

for signal in TERM:143 INT:130; do
  start_app pick --timeout=60 --title=Interrupted
  wait_window Interrupted >/dev/null
  kill -"${signal%:*}" "$APP_PID"
  wait_app
  expect_eq "$STATUS" "${signal#*:}" "exit status after SIG${signal%:*}"
  expect_eq "$(cat "$WORK/out")" "" "output after SIG${signal%:*}"
done
