# The adapter examples' accessibility test, shared by the GTK 3, GTK 4, Qt 5 and Qt 6 ones: the example built
# against an installed prefix runs on a private X server under openbox with a private session and accessibility
# bus; a screen reader's client finds the calendar's table under the example's window with its cells named by
# their dates and nothing focusable without a name, and a Right typed on the X server raises the focus and
# selection events on the next day's cell. The caller sets toolkit, example, window (the example window's
# title) and app (the program's name on the bus), one_object=yes where the toolkit shows the calendar as one
# object named by the selected date (then Right renames it), and has checked that this build has the adapter.
WORK="$scratch"
. "$source_dir/tests/e2e/lib.sh"
trap 'stop_xvfb; stop_accessibility_bus; cleanup' EXIT

. "$source_dir/tests/packaging/adapter_build.sh"
start_xvfb
start_wm
start_accessibility_bus
# A desktop with a screen reader running says so on the bus; Qt's bridge waits for it (GTK's always joins).
dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus org.freedesktop.DBus.Properties.Set \
  string:org.a11y.Status string:IsEnabled variant:boolean:true >/dev/null
"$program" 15 3 2001 >"$WORK/out" 2>"$WORK/err" &
APP_PID=$!
id="$(wait_window "$window")"
wait_colour "$WORK/shot.png" "#0000FF" >/dev/null
xdotool windowactivate --sync "$id"

# The first and the last cell that name a date; none where the toolkit shows the calendar as one object.
cells=("25 February 2001" "31 March 2001")
[ "${one_object:-no}" = yes ] && cells=()
coproc PROBE { /usr/bin/python3 "$source_dir/tests/packaging/adapter_accessibility_probe.py" "$app" "$window" \
  "15 March 2001" "16 March 2001" "${cells[@]}"; }
said=""
while read -r line <&"${PROBE[0]}"; do
  said="$said$line;"
  case "$line" in
    "KEY Right") xdotool key Right; echo >&"${PROBE[1]}" ;;
    DONE) break ;;
  esac
done
wait "$PROBE_PID" || fail "the probe failed in the $toolkit example (said: $said; the example said: $(cat "$WORK/err"))"
expect_eq "$said" "KEY Right;DONE;" "what the probe said"
expect_eq "$(cat "$WORK/out")" "changed 2001-03-16" "the $toolkit example's events"
echo "a screen reader reads the $toolkit example's calendar and hears Right"
