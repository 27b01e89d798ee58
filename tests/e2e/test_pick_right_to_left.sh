# Under a right-to-left locale (Hebrew, compiled here into a folder of the test's own) the picker's dialog is
# mirrored: its text ends at the right margin, and the buttons start at the left one with OK first, Cancel after
# it. The screenshot is kept in the test's folder to be looked at.
source "$(dirname "$0")/lib.sh"
command -v localedef >/dev/null || fail "the test needs localedef (libc-bin)"
# localedef may end with status 1 over warnings of the sources while the locale it wrote is whole.
bash "$(dirname "$0")/../../scripts/make-test-locale.sh" he_IL.UTF-8 "$WORK/locale" >/dev/null 2>&1 ||
  [ -e "$WORK/locale/he_IL.UTF-8/LC_CTYPE" ] || fail "could not make he_IL.UTF-8 (the locales package)"
export LOCPATH="$WORK/locale"
export LANG=he_IL.UTF-8
unset LC_ALL LC_MESSAGES LC_TIME
start_xvfb
trap stop_xvfb EXIT

# Shows the dialog and clicks the bottom row `offset` pixels from the dialog's left edge.
click_bottom_row() {
  start_app pick --timeout=60 --title=Mirrored "--text=בחרו יום לפגישה" --day=15 --month=3 --year=2001
  id="$(wait_window Mirrored)"
  wait_colour "$WORK/shot.png" "#0000FF" >/dev/null
  read -r x y w h <<<"$(window_geometry "$id")"
  xdotool mousemove $((x + $1)) $((y + h - 8 - 12)) click 1
  wait_app
}

# The first button from the left margin (8 pixels) is OK: the date selected, printed.
click_bottom_row $((8 + 37))
expect_eq "$STATUS $(cat "$WORK/out")" "0 2001-03-15" "OK, the leftmost button"
cp "$WORK/shot.png" "$WORK/right-to-left.png"
# The text is dark on the dialog's grey in the band above the calendar (its antialiased edges taken as ink by a
# threshold): it ends at the right margin, in the right half of the dialog.
convert "$WORK/shot.png" -crop "${w}x28+${x}+${y}" +repage -colorspace Gray -threshold 35% -type TrueColor "$WORK/band.png"
read -r tl tt tr tb <<<"$(colour_box "$WORK/band.png" "#000000")"
[ -n "$tl" ] || fail "no text shown"
[ "$tr" -le $((w - 8)) ] && [ "$tr" -ge $((w - 8 - 3)) ] || fail "the text does not end at the right margin: $tl..$tr of $w"
[ "$tl" -gt $((w / 2)) ] || fail "the text is not on the right: $tl..$tr of $w"

# The second is Cancel: nothing printed, status 1.
click_bottom_row $((8 + 75 + 6 + 37))
expect_eq "$STATUS" 1 "exit status after the second button from the left"
expect_eq "$(cat "$WORK/out")" "" "output after Cancel"

# The grid runs right to left under the Hebrew names: Sunday's column is the rightmost, so the cell right of the
# selected Thursday, 15 March 2001, is Wednesday the 14th (a cell is 34 pixels wide at 96 DPI).
start_app pick --timeout=60 --title=Mirrored --day=15 --month=3 --year=2001 --single-click
wait_window Mirrored >/dev/null
read -r l t r b <<<"$(wait_colour "$WORK/shot.png" "#0000FF")"
cp "$WORK/shot.png" "$WORK/mirrored-grid.png"
xdotool mousemove $(((l + r) / 2 + 34)) $(((t + b) / 2)) click 1
wait_app
expect_eq "$STATUS $(cat "$WORK/out")" "0 2001-03-14" "the day right of the selection"

# Left moves the way it points, to the next day.
start_app pick --timeout=60 --title=Mirrored --day=15 --month=3 --year=2001
wait_window Mirrored >/dev/null
wait_colour "$WORK/shot.png" "#0000FF" >/dev/null
xdotool key Left Return
wait_app
expect_eq "$STATUS $(cat "$WORK/out")" "0 2001-03-16" "Left and Return"
