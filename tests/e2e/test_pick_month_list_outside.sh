# The month list holds the real pointer wherever it goes, without a window manager and under openbox: dragged
# above the list (and outside every window) it scrolls to earlier months, below to later ones; released outside
# the dialog it closes and does what the headless host does for the same pointer path; keys work at once after.
source "$(dirname "$0")/lib.sh"
trap stop_xvfb EXIT

# The picker on 15 March 2001 with its list open under the held button; sets ID, the dialog's X Y W H, the
# title's TITLE_X TITLE_Y and the list's LIST_X LIST_Y LIST_W LIST_H.
open_list() {
  start_app pick --timeout=60 --day=15 --month=3 --year=2001 --title=List
  ID="$(wait_window List)"
  wait_colour "$WORK/shot.png" "#0000FF" >/dev/null
  read -r X Y W H <<<"$(window_geometry "$ID")"
  # The calendar lies 8 pixels inside the dialog, 280 pixels wide; its title is centred in the 34-pixel header.
  TITLE_X=$((X + 8 + 140))
  TITLE_Y=$((Y + 8 + 17))
  xdotool mousemove "$TITLE_X" "$TITLE_Y" mousedown 1
  wait_windows 2
  local list
  list="$(xdotool search --onlyvisible --class qmcal | grep -vx "$ID" | head -n 1)"
  read -r LIST_X LIST_Y LIST_W LIST_H <<<"$(window_geometry "$list")"
}

# A picture of the open list, to see it scroll.
list_picture() {
  import -window root -crop "${LIST_W}x${LIST_H}+${LIST_X}+${LIST_Y}" "$WORK/list.png"
  md5sum <"$WORK/list.png"
}

# Holds the pointer at X Y (outside every window) until the list's picture changes: it scrolls.
hold_until_scrolled() {
  local before
  before="$(list_picture)"
  xdotool mousemove "$1" "$2"
  while [ "$(list_picture)" = "$before" ]; do
    kill -0 "$APP_PID" 2>/dev/null || fail "the picker ended while its list should scroll"
  done
}

# The date the headless host ends on for a press on the title, moves by screen pixels, a release, Right.
headless_date() {
  local script="$WORK/path.txt" moves="$1"
  {
    echo "set SelectedDateYear 2001"
    echo "set SelectedDateMonth 3"
    echo "set SelectedDateDay 15"
    echo "press left 2100 255"
    echo "$moves"
    echo "release left"
    echo "keydown 39"
    echo "get SelectedDateYear"
    echo "get SelectedDateMonth"
    echo "get SelectedDateDay"
  } >"$script"
  "$QMCAL" host --script="$script" | awk '
    /^SelectedDateYear = / { y = $3 } /^SelectedDateMonth = / { m = $3 } /^SelectedDateDay = / { d = $3 }
    END { printf "%04d-%02d-%02d\n", y, m, d }'
}

# Two entries down, then sideways out of the dialog, released there; Right and Return after.
release_outside_as_headless() {
  open_list
  local out_x=$((X + W + 60))
  xdotool mousemove "$TITLE_X" $((TITLE_Y + 23)) mousemove "$TITLE_X" $((TITLE_Y + 46))
  xdotool mousemove "$out_x" $((TITLE_Y + 46)) mouseup 1
  # The list closes at the release: only the dialog shows, and keys reach the calendar at once.
  while [ "$(xdotool search --onlyvisible --class qmcal | wc -l)" -gt 1 ]; do
    kill -0 "$APP_PID" 2>/dev/null || fail "the picker ended while its list should close"
    sleep 0.05
  done
  xdotool key Right key Return
  wait_app
  expect_eq "$STATUS" 0 "$1: exit status after a release outside the dialog"
  local headless
  headless="$(headless_date "$(printf 'move 0 23\nmove 0 23\nmove %d 0' $((out_x - TITLE_X)))")"
  expect_eq "$(cat "$WORK/out")" "$headless" "$1: the date after a release outside, as the headless host ends"
}

# Held above the list and left of the dialog it scrolls back; back on the middle entry, released there.
scroll_above() {
  open_list
  hold_until_scrolled $((X - 40)) $((LIST_Y - 30))
  xdotool mousemove "$TITLE_X" $((LIST_Y + LIST_H / 2)) mouseup 1 key Return
  wait_app
  expect_eq "$STATUS" 0 "$1: exit status after scrolling back"
  local picked
  picked="$(cat "$WORK/out")"
  [[ "$picked" < "2001-03" ]] || fail "$1: above the list it scrolls to earlier months, yet the pick is $picked"
}

# Held below the list and right of the dialog it scrolls on.
scroll_below() {
  open_list
  hold_until_scrolled $((X + W + 40)) $((LIST_Y + LIST_H + 30))
  xdotool mousemove "$TITLE_X" $((LIST_Y + LIST_H / 2)) mouseup 1 key Return
  wait_app
  expect_eq "$STATUS" 0 "$1: exit status after scrolling on"
  local picked
  picked="$(cat "$WORK/out")"
  [[ "$picked" > "2001-04" ]] || fail "$1: below the list it scrolls to later months, yet the pick is $picked"
}

for desktop in bare openbox; do
  for case in release_outside_as_headless scroll_above scroll_below; do
    start_xvfb
    if [ "$desktop" = openbox ]; then start_wm; fi
    "$case" "$desktop"
    stop_xvfb
  done
done
