# Pop-ups near the screen's edges are moved, never cut, to lie wholly within the work area: the window
# manager's (_NET_WORKAREA, here a top and a bottom panel set by hand on a bare server), else the screen's under
# openbox. The top panel ends just above the held button, so that the list moved below it still lies under the
# pointer: held above the list, the button would scroll it a month per tick before the pointer reached its middle. The month list opened from the title of a picker in the top-right corner shows whole, and a release
# on its middle entry still picks that entry's month; the palette of a colour button on the designer's pages,
# moved into the bottom-right corner, opens whole.
source "$(dirname "$0")/lib.sh"
trap stop_xvfb EXIT

# The picker on 15 March 2001 in the top-right corner with its list open under the held button; sets ID, the
# dialog's X Y W H and the list's LIST_X LIST_Y LIST_W LIST_H.
open_list_in_corner() {
  start_app pick --timeout=60 --day=15 --month=3 --year=2001 --title=Corner --posx=-1 --posy=0
  ID="$(wait_window Corner)"
  wait_colour "$WORK/shot.png" "#0000FF" >/dev/null
  read -r X Y W H <<<"$(window_geometry "$ID")"
  # The calendar lies 8 pixels inside the dialog, 280 pixels wide; its title is centred in the 34-pixel header.
  xdotool mousemove $((X + 8 + 140)) $((Y + 8 + 17)) mousedown 1
  wait_windows 2
  local list
  list="$(xdotool search --onlyvisible --class qmcal | grep -vx "$ID" | head -n 1)"
  read -r LIST_X LIST_Y LIST_W LIST_H <<<"$(window_geometry "$list")"
}

# The list lies within LEFT TOP RIGHT BOTTOM; released on its middle entry, Return picks 15 March 2001.
expect_list_within() {
  local name="$1" left="$2" top="$3" right="$4" bottom="$5"
  screenshot "$WORK/$name.png"
  [ "$LIST_X" -ge "$left" ] && [ "$LIST_Y" -ge "$top" ] && [ $((LIST_X + LIST_W)) -le "$right" ] &&
    [ $((LIST_Y + LIST_H)) -le "$bottom" ] ||
    fail "$name: the list at $LIST_X,$LIST_Y ${LIST_W}x$LIST_H is not within $left,$top-$right,$bottom"
  xdotool mousemove $((LIST_X + LIST_W / 2)) $((LIST_Y + LIST_H / 2)) mouseup 1
  while [ "$(xdotool search --onlyvisible --class qmcal | wc -l)" -gt 1 ]; do
    kill -0 "$APP_PID" 2>/dev/null || fail "$name: the picker ended while its list should close"
    sleep 0.05
  done
  xdotool key Return
  wait_app
  expect_eq "$STATUS" 0 "$name: exit status"
  expect_eq "$(cat "$WORK/out")" "2001-03-15" "$name: the month of the list's middle entry"
}

start_xvfb
xprop -root -f _NET_WORKAREA 32c -set _NET_WORKAREA "0, 20, 1024, 708"
open_list_in_corner
expect_list_within bare-work-area 0 20 1024 728
stop_xvfb

start_xvfb
start_wm
open_list_in_corner
expect_list_within openbox 0 0 1024 768
stop_xvfb

# The designer's pages in the bottom-right corner: the palette of "Background" (340, 186 pixels into the page,
# 94 x 141 pixels) would open below the button, past the screen's bottom and right edges.
palette_at() {
  local id x y w h
  for id in $(xdotool search --onlyvisible --class qmcal 2>/dev/null || true); do
    read -r x y w h <<<"$(window_geometry "$id")"
    if [ "$w" = 94 ] && [ "$h" = 141 ]; then
      echo "$x $y"
      return 0
    fi
  done
}
start_xvfb
start_wm
start_app design "$WORK/form.json"
wait_window "form.json - qmcal design" >/dev/null
wait_colour "$WORK/shot.png" "#0000FF" >/dev/null
xdotool key F4
page="$(wait_window "qmCalendar1 Properties")"
read -r px py pw ph <<<"$(window_geometry "$page")"
xdotool windowmove --sync "$page" $((1024 - pw)) $((768 - ph))
read -r px py pw ph <<<"$(window_geometry "$page")"
xdotool mousemove $((px + 340)) $((py + 186)) click 1
palette=""
while [ -z "$palette" ]; do
  kill -0 "$APP_PID" 2>/dev/null || fail "the designer ended before the palette showed: $(cat "$WORK/err")"
  palette="$(palette_at)"
done
read -r ox oy <<<"$palette"
screenshot "$WORK/palette.png"
[ "$ox" -ge 0 ] && [ "$oy" -ge 0 ] && [ $((ox + 94)) -le 1024 ] && [ $((oy + 141)) -le 768 ] ||
  fail "the palette at $ox,$oy is not within the screen"
# Escape closes the palette, then the pages, then the designer, whose new form is unsaved: Discard.
xdotool key Escape
while [ -n "$(palette_at)" ]; do sleep 0.05; done
xdotool key Escape
while [ -n "$(xdotool search --onlyvisible --name "^qmCalendar1 Properties\$" 2>/dev/null || true)" ]; do sleep 0.05; done
xdotool key Escape
wait_window "Unsaved changes - qmcal design" >/dev/null
xdotool key Tab Return
wait_app
expect_eq "$STATUS" 0 "the designer's exit status"
