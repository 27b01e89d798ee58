# What window rules and searches written for the toolkit picker and yad look at: the class hint of a link's name
# and of --class and --name, yad's --on-top and --undecorated as the window manager reads them, and its
# --show-weeks column (the screenshot stays in the test's folder).
source "$(dirname "$0")/lib.sh"
start_xvfb
trap stop_xvfb EXIT
mkdir -p "$WORK/bin"
ln -s "$QMCAL" "$WORK/bin/yad"

"$WORK/bin/yad" --calendar --undecorated --on-top --show-weeks --day=15 --month=3 --year=2001 --timeout=60 \
  >"$WORK/out" 2>"$WORK/err" &
APP_PID=$!
id="$(wait_window "Pick a date")"
expect_eq "$(xprop -id "$id" WM_CLASS)" 'WM_CLASS(STRING) = "yad", "Yad"' "yad's class"
xprop -id "$id" _NET_WM_STATE | grep -q _NET_WM_STATE_ABOVE || fail "--on-top: $(xprop -id "$id" _NET_WM_STATE)"
# The decorations field (the third) none, the flags saying it is given.
expect_eq "$(xprop -id "$id" _MOTIF_WM_HINTS)" "_MOTIF_WM_HINTS(_MOTIF_WM_HINTS) = 0x2, 0x0, 0x0, 0x0, 0x0" "--undecorated"
[ "$(xdotool search --class '^Yad$' | head -n 1)" = "$id" ] || fail "xdotool search --class Yad finds no picker"
wait_colour "$WORK/shot.png" "#0000FF" >/dev/null
read -r x y w h <<<"$(window_geometry "$id")"
convert "$WORK/shot.png" -crop "${w}x${h}+${x}+${y}" +repage "$WORK/show-weeks.png"
xdotool key Return
wait_app
expect_eq "$STATUS $(cat "$WORK/out")" "0 03/15/01" "yad's default output"

start_app pick --class=Dates --name=when --title=Classed --timeout=60
id="$(wait_window Classed)"
expect_eq "$(xprop -id "$id" WM_CLASS)" 'WM_CLASS(STRING) = "when", "Dates"' "--class and --name"
# A plain picker keeps its frame: no such hints, or ones whose decorations are not none.
motif="$(xprop -id "$id" _MOTIF_WM_HINTS)"
case "$motif" in *"not found"*) ;; *"= 0x2, 0x0, 0x0,"*) fail "a plain picker asked for no frame: $motif" ;; esac
xdotool key Escape
wait_app
expect_eq "$STATUS" 1 "Escape"
