# A background job of a script has SIGINT ignored; the picker keeps it so and runs on after one, until OK.
# keys: none
# expect: still there: 03/15/01
zenity --calendar --day=15 --month=3 --year=2001 >"$SCRIPT_WORK/picked" &
pid=$!
until xdotool search --onlyvisible --class zenity >/dev/null 2>&1; do sleep 0.05; done
kill -INT "$pid"
sleep 0.3
if kill -0 "$pid" 2>/dev/null; then
  xdotool key Return
  wait "$pid"
  echo "still there: $(cat "$SCRIPT_WORK/picked")"
else
  echo "ended by SIGINT"
fi
