# SIGTERM (a session closing) and SIGINT (Ctrl+C) end the picker with 128 + the signal's number, as a shell
# reports a program a signal ended, and nothing is printed. A signal the picker was started with ignored (nohup,
# a background job of a script) stays ignored.
source "$(dirname "$0")/lib.sh"
start_xvfb
trap stop_xvfb EXIT

# Started with its default action each: a background job of this script would have SIGINT ignored.
for signal in TERM:143 INT:130; do
  env --default-signal=INT --default-signal=TERM "$QMCAL" pick --timeout=60 --title=Interrupted >"$WORK/out" 2>"$WORK/err" &
  APP_PID=$!
  wait_window Interrupted >/dev/null
  kill -"${signal%:*}" "$APP_PID"
  wait_app
  expect_eq "$STATUS" "${signal#*:}" "exit status after SIG${signal%:*}"
  expect_eq "$(cat "$WORK/out")" "" "output after SIG${signal%:*}"
done

# Ignored from the start, SIGINT (and SIGTERM) change nothing: the picker runs on and its OK still prints.
env --ignore-signal=INT --ignore-signal=TERM "$QMCAL" pick --timeout=60 --title=Ignoring --day=15 --month=3 \
  --year=2001 >"$WORK/out" 2>"$WORK/err" &
APP_PID=$!
id="$(wait_window Ignoring)"
kill -INT "$APP_PID"
kill -TERM "$APP_PID"
# A round trip through the picker's own window: it still answers, so the signals arrived and were ignored.
sleep 0.3
kill -0 "$APP_PID" 2>/dev/null || fail "the picker ended on a signal it was started with ignored: $(cat "$WORK/err")"
xdotool windowactivate --sync "$id" key Return 2>/dev/null || xdotool windowfocus --sync "$id" key Return
wait_app
expect_eq "$STATUS $(cat "$WORK/out")" "0 2001-03-15" "Return after the ignored signals"
