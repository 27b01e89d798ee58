# A screen reader's client on a private session bus with the accessibility registry reads the real picker: the
# dialog, the calendar's table with 15 March 2001 selected, OK and Cancel; Right typed on the X server moves the
# selection and the event arrives; OK's press action prints the date.
source "$(dirname "$0")/lib.sh"
for need in /usr/bin/dbus-daemon /usr/libexec/at-spi-bus-launcher /usr/bin/python3; do
  [ -x "$need" ] || fail "needs $need (scripts/install-deps.sh installs dbus-daemon, at-spi2-core and python3-pyatspi)"
done
SESSION_PID=""
LAUNCHER_PID=""
stop_buses() {
  stop_xvfb
  if [ -n "$LAUNCHER_PID" ]; then kill "$LAUNCHER_PID" 2>/dev/null || true; wait "$LAUNCHER_PID" 2>/dev/null || true; fi
  if [ -n "$SESSION_PID" ]; then kill "$SESSION_PID" 2>/dev/null || true; wait "$SESSION_PID" 2>/dev/null || true; fi
}
trap stop_buses EXIT

mkdir -m 700 "$WORK/runtime"
export XDG_RUNTIME_DIR="$WORK/runtime"
unset AT_SPI_BUS_ADDRESS
start_xvfb
mkfifo "$WORK/session"
dbus-daemon --session --nofork --print-address=3 3>"$WORK/session" 2>/dev/null &
SESSION_PID=$!
read -r DBUS_SESSION_BUS_ADDRESS <"$WORK/session" || fail "the session bus did not start"
export DBUS_SESSION_BUS_ADDRESS
/usr/libexec/at-spi-bus-launcher --launch-immediately >/dev/null 2>&1 &
LAUNCHER_PID=$!
for _ in $(seq 200); do
  dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus org.a11y.Bus.GetAddress >/dev/null 2>&1 && break
  sleep 0.05
done

start_app pick --timeout=60 --day=15 --month=3 --year=2001 --title=Reader
id="$(wait_window Reader)"
wait_colour "$WORK/shot.png" "#0000FF" >/dev/null

coproc PROBE { /usr/bin/python3 "$(dirname "$0")/../apps/qmcal/accessibility_probe.py" qmcal Reader \
  "15 March 2001" "16 March 2001"; }
said=""
while read -r line <&"${PROBE[0]}"; do
  said="$said$line;"
  case "$line" in
    "KEY Right") xdotool key --window "$id" Right; echo >&"${PROBE[1]}" ;;
    DONE) break ;;
  esac
done
wait "$PROBE_PID" || fail "the probe failed (said: $said)"
wait_app
expect_eq "$said" "KEY Right;DONE;" "what the probe said"
expect_eq "$STATUS" 0 "exit status after OK's press action"
expect_eq "$(cat "$WORK/out")" "2001-03-16" "printed date"
