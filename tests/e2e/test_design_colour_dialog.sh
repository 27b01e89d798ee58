# The colour dialog opened by a press on "Other..." of a colour button's palette takes the first click in it,
# also when the press's release fell on no window of ours: the palette that held the pointer was hidden
# while the button was down, so the display handed the release to the desktop.
source "$(dirname "$0")/lib.sh"
start_xvfb
trap stop_xvfb EXIT

# Prints "X Y" of a shown window of the program with exactly this size, or nothing.
window_of_size_now() {
  local id x y w h
  for id in $(xdotool search --onlyvisible --class qmcal 2>/dev/null || true); do
    read -r x y w h <<<"$(window_geometry "$id")"
    if [ "$w" = "$1" ] && [ "$h" = "$2" ]; then
      echo "$x $y"
      return 0
    fi
  done
}

# Waits for a shown window of this size while the program runs and prints "X Y" of it.
window_of_size() {
  local at=""
  while kill -0 "$APP_PID" 2>/dev/null; do
    at="$(window_of_size_now "$1" "$2")"
    if [ -n "$at" ]; then
      echo "$at"
      return 0
    fi
    sleep 0.05
  done
  fail "the program ended before a $1 x $2 window showed: $(cat "$WORK/err")"
}

start_app design "$WORK/form.json"
wait_window "form.json - qmcal design" >/dev/null
wait_colour "$WORK/shot.png" "#0000FF" >/dev/null
xdotool key F4
page="$(wait_window "qmCalendar1 Properties")"
read -r px py pw ph <<<"$(window_geometry "$page")"
# The General page's "Background" colour button lies 340, 186 pixels into the page's window; its palette
# (94 x 141 pixels) opens below it, with "Other..." 36, 126 pixels into it.
xdotool mousemove $((px + 340)) $((py + 186)) click 1
read -r ox oy <<<"$(window_of_size 94 141)"
other_x=$((ox + 36))
other_y=$((oy + 126))
[ "$other_y" -ge $((py + ph)) ] || fail "\"Other...\" lies over the page; the release would reach a window of ours"
xdotool mousemove "$other_x" "$other_y" mousedown 1
# The dialog opens with its custom part, 368 x 280 pixels; the button is released once it shows.
read -r dx dy <<<"$(window_of_size 368 280)"
xdotool mouseup 1
# At a person's pace: the release that reached no window of ours is looked for on each turn of the loop.
sleep 0.2
# The basic colours start 8, 24 pixels into the dialog in 24 x 20 cells; the second row's second is orange.
xdotool mousemove $((dx + 8 + 24 + 12)) $((dy + 24 + 20 + 10)) click 1
# Orange shows in its swatch from the start; once picked it also fills the preview right of x = 216.
picked=""
for _ in $(seq 20); do
  screenshot "$WORK/shot.png"
  read -r l t r b <<<"$(colour_box "$WORK/shot.png" "#FF8000")" || true
  if [ -n "${r:-}" ] && [ "$r" -ge $((dx + 216)) ]; then
    picked=yes
    break
  fi
done
[ -n "$picked" ] || fail "the first click in the dialog picked nothing"

# Escape cancels the dialog, then the page, then closes the designer, whose new form is unsaved: Discard.
xdotool key Escape
while [ -n "$(window_of_size_now 368 280)" ]; do
  kill -0 "$APP_PID" 2>/dev/null || fail "the program ended while the dialog was open: $(cat "$WORK/err")"
  sleep 0.05
done
xdotool key Escape
while [ -n "$(xdotool search --onlyvisible --name "^qmCalendar1 Properties\$" 2>/dev/null || true)" ]; do
  kill -0 "$APP_PID" 2>/dev/null || fail "the program ended while the page was open: $(cat "$WORK/err")"
  sleep 0.05
done
xdotool key Escape
wait_window "Unsaved changes - qmcal design" >/dev/null
xdotool key Tab Return
wait_app
expect_eq "$STATUS" 0 "exit status after the dialog, the page and the designer closed with Escape"
