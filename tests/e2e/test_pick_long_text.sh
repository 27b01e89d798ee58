# A long --text with a line break widens the dialog and wraps: all of it lies inside the dialog, above the
# calendar. The screenshot is kept in the test's folder to be looked at.
source "$(dirname "$0")/lib.sh"
start_xvfb
trap stop_xvfb EXIT

text='<b>Please</b> choose the day of the meeting.\nThe meeting room is booked for the whole week, so any weekday will do, but the team would rather meet early in the week than late, and never on the weekend.'
start_app pick --timeout=60 --title=Long --text="$text" --day=15 --month=3 --year=2001
id="$(wait_window Long)"
read -r l t r b <<<"$(wait_colour "$WORK/shot.png" "#0000FF")"
read -r x y w h <<<"$(window_geometry "$id")"
cp "$WORK/shot.png" "$WORK/long-text.png"
[ "$w" -gt 300 ] || fail "the dialog did not widen for the text: $w pixels"
# The text is black on the dialog's grey: its pixels lie within the window's margins and above the calendar.
convert "$WORK/shot.png" -crop "${w}x$((t - y))+${x}+${y}" +repage "$WORK/band.png"
read -r tl tt tr tb <<<"$(colour_box "$WORK/band.png" "#000000")"
[ -n "$tl" ] || fail "no text shown"
[ "$tl" -ge 8 ] && [ "$tr" -le $((w - 8)) ] || fail "text outside the margins: $tl..$tr of $w"
[ "$((tb - tt))" -gt 30 ] || fail "the text did not wrap onto further lines: $((tb - tt)) pixels high"
xdotool key Escape
wait_app
expect_eq "$STATUS" 1 "exit status after Escape"
