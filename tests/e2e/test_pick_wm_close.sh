# Under a window manager the picker is a framed dialog of qmcal with an icon; its frame's close button
# cancels it: nothing printed, status 1.
source "$(dirname "$0")/lib.sh"
start_xvfb
trap stop_xvfb EXIT
start_wm

start_app pick --timeout=60 --title=Closing
id="$(wait_window Closing)"
wait_colour "$WORK/shot.png" "#0000FF" >/dev/null
xprop -id "$id" _NET_WM_WINDOW_TYPE | grep -q "_NET_WM_WINDOW_TYPE_DIALOG" || fail "the picker is no dialog window"
xprop -id "$id" WM_CLASS | grep -q '"qmcal", "Qmcal"' || fail "the picker's class: $(xprop -id "$id" WM_CLASS)"
xprop -id "$id" _NET_WM_ICON | grep -q "Icon (" || fail "the picker has no icon"
read -r fx fy fw fh <<<"$(frame_geometry "$id")"
[ "$fh" -gt "$(window_geometry "$id" | cut -d' ' -f4)" ] || fail "openbox did not frame the picker"
# openbox's stock theme puts the close button last in a title bar about 20 pixels high.
xdotool mousemove $((fx + fw - 12)) $((fy + 10)) click 1
wait_app
expect_eq "$STATUS" 1 "exit status after the frame's close button"
expect_eq "$(cat "$WORK/out")" "" "output after the frame's close button"
