# A display that misbehaves ends nothing in a hang: a server that reports 25400 dots per inch (and no Xft.dpi)
# gives a picker no larger than its screen; an icon of more than 1024 x 1024 pixels is refused with a word; a
# picker whose connection another client kills (xkill) ends with
# status 3 and says why; a designer with unsaved changes whose server dies names them and ends with status 3.
source "$(dirname "$0")/lib.sh"
start_xvfb -dpi 25400
trap stop_xvfb EXIT

convert -size 1100x40 xc:red "$WORK/huge.png"
start_app pick --timeout=60 --title=Absurd --window-icon="$WORK/huge.png"
id="$(wait_window Absurd)"
wait_colour "$WORK/shot.png" "#0000FF" >/dev/null
read -r x y w h <<<"$(window_geometry "$id")"
[ "$w" -le 1024 ] && [ "$h" -le 768 ] || fail "a picker of $w x $h on a screen of 1024 x 768"
until grep -q "1100 x 40 pixels, more than 1024 x 1024" "$WORK/err"; do
  kill -0 "$APP_PID" 2>/dev/null || fail "the picker ended: $(cat "$WORK/err")"
  sleep 0.05
done
! xprop -id "$id" _NET_WM_ICON | grep -q "Icon (1100 x 40)" || fail "the picker took the huge icon"

# xkill ends the client that owns the window: the picker's connection is gone.
xkill -id "$id" >/dev/null
wait_app
expect_eq "$STATUS" 3 "exit status after xkill"
grep -q "connection to the display" "$WORK/err" || fail "no word of the lost connection: $(cat "$WORK/err")"
expect_eq "$(cat "$WORK/out")" "" "output after xkill"
stop_xvfb

start_xvfb
start_app design "$WORK/new.json"
wait_window "new.json - qmcal design" >/dev/null
wait_colour "$WORK/shot.png" "#0000FF" >/dev/null
kill "$XVFB_PID"
wait "$XVFB_PID" 2>/dev/null || true
XVFB_PID=""
wait_app
expect_eq "$STATUS" 3 "the designer's exit status once its server died"
grep -q "unsaved changes in .*new.json" "$WORK/err" || fail "unsaved changes not named: $(cat "$WORK/err")"
