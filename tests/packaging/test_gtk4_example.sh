#!/usr/bin/env bash
# Installs into a temporary prefix, builds the GTK 4 example against it and runs it on a private X server: real
# keys move the date and the C++ callables receive each event; the month list, opened on the title with the
# real pointer and dragged, shows as a GTK popover and changes the month; Return ends the program. Then under a
# window manager: clicks after a move, Tab and Shift+Tab, the mnemonic, the month list on the screen, growing;
# and, GTK 4's popovers holding no grab, a press on the window's button while the list is open.
. "$(dirname "$0")/lib.sh"
grep -qx 'QM_GTK4_FOUND:INTERNAL=1' "$build/CMakeCache.txt" ||
  fail "this build has no GTK 4 adapter: install libgtk-4-dev (scripts/install-deps.sh does) and configure again"
toolkit="GTK 4"
example=gtk4
window="GTK calendar"
. "$(dirname "$0")/adapter_example.sh"

# GTK 4's popovers do not grab the pointer: with the month list open, a press on the window's own button goes to
# the list (which closes) and never presses the button. Opened by F4 with the pointer away from it, the list
# also keeps Down and Return from GTK's default button.
start_xvfb
start_wm
: >"$WORK/out"
"$program" 15 3 2001 >>"$WORK/out" 2>"$WORK/err" &
APP_PID=$!
id="$(wait_window "$window")"
xdotool mousemove 0 0
until [ -s "$WORK/out" ]; do
  xdotool key Right
  kill -0 "$APP_PID" 2>/dev/null || fail "the $toolkit example ended: $(cat "$WORK/err")"
  sleep 0.2
done
wait_last "changed 2001-03-16"
# The list is the program's shown override-redirect window of some size (GTK keeps a 1 x 1 one of its own).
list_shown() {
  local candidate w h
  for candidate in $(xdotool search --onlyvisible --pid "$APP_PID" "" 2>/dev/null | grep -vx "$id" || true); do
    read -r _ _ w h <<<"$(window_geometry "$candidate")"
    [ "$w" -ge 50 ] && [ "$h" -ge 50 ] && xwininfo -id "$candidate" | grep -q "Override Redirect State: yes" &&
      return 0
  done
  return 1
}
xdotool key F4
until list_shown; do sleep 0.05; done
xdotool key Down Return
# Return in the list chooses April, and the calendar reports the key after it.
wait_last "key 13"
grep -qx "changed 2001-04-16" "$WORK/out" || fail "Return in the $toolkit example's list chose no April: $(cat "$WORK/out")"
until ! list_shown; do sleep 0.05; done
xdotool key F4
until list_shown; do sleep 0.05; done
# "_Reset" lies below the label, about 51 pixels into the window, across it; the list (centred on the title)
# covers its middle, not its left end. Pressed, the button would go back to the 15th of March.
read -r left top _ _ <<<"$(window_geometry "$id")"
xdotool mousemove $((left + 24)) $((top + 51)) click 1
until ! list_shown; do
  kill -0 "$APP_PID" 2>/dev/null || fail "the $toolkit example ended: $(cat "$WORK/err")"
  sleep 0.05
done
xdotool key Right
wait_last "changed 2001-04-17"
# The same press with no list open is the button's: the 15th of March again.
xdotool click 1
wait_last "changed 2001-03-15"
expect_eq "$(grep changed "$WORK/out")" "changed 2001-03-16
changed 2001-04-16
changed 2001-04-17
changed 2001-03-15" "the $toolkit example's dates around the open list"
# Alt+O, the mnemonic of "_OK", ends the example.
xdotool key alt+o
wait_app
expect_eq "$STATUS" 0 "the $toolkit example's exit status"
! grep -q "X Error\|BadWindow\|-CRITICAL" "$WORK/err" ||
  fail "the $toolkit example printed X errors or criticals: $(cat "$WORK/err")"
echo "the $toolkit example's open list: keys kept from the default button, a press on a button closes it"
