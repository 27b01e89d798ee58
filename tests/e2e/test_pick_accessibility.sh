# A screen reader's client on a private session bus with the accessibility registry reads the real picker: the
# dialog, the calendar's table with 15 March 2001 selected, OK and Cancel; Right typed on the X server moves the
# selection and the event arrives; OK's press action prints the date.
source "$(dirname "$0")/lib.sh"
stop_buses() {
  stop_xvfb
  stop_accessibility_bus
}
trap stop_buses EXIT

mkdir -m 700 "$WORK/runtime"
export XDG_RUNTIME_DIR="$WORK/runtime"
unset AT_SPI_BUS_ADDRESS DBUS_SESSION_BUS_ADDRESS
start_xvfb

# start_recorded_app ARGS...: the picker with the preloaded recorder of its dlopen calls for the bus library;
# the_program_loaded_the_bus: whether the picker's own code asked for it. A library it links may load the bus
# library for its own use (SDL's sound libraries do, at a time of their choosing): that is not the picker's.
[ -f "${QM_DLOPEN_RECORD_LIBRARY:-}" ] || fail "QM_DLOPEN_RECORD_LIBRARY names no library (ctest sets it)"
start_recorded_app() {
  : >"$WORK/dlopen"
  LD_PRELOAD="$QM_DLOPEN_RECORD_LIBRARY" QM_DLOPEN_MATCH=libdbus QM_DLOPEN_RECORD="$WORK/dlopen" \
    ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}verify_asan_link_order=0" start_app "$@"
}
the_program_loaded_the_bus() { awk -v program="$QMCAL" '$1 == program' "$WORK/dlopen" | grep -q .; }
# Without a bus named, the picker shows and never asks for the bus library.
start_recorded_app pick --timeout=60 --title=Alone
wait_window Alone >/dev/null
xdotool key Escape
wait_app
expect_eq "$STATUS" 1 "exit status after Escape without a bus"
! the_program_loaded_the_bus || fail "the picker loaded the bus library without a bus to speak to: $(cat "$WORK/dlopen")"

start_accessibility_bus

start_recorded_app pick --timeout=60 --day=15 --month=3 --year=2001 --title=Reader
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
the_program_loaded_the_bus || fail "the picker reached the bus without loading the bus library itself: $(cat "$WORK/dlopen")"
