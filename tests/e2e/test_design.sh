# The designer: a new form's calendar gets a language on its General page (F4, the keyboard, OK), Save writes
# it to the form file; closing with a change left unsaved, or a new form never saved, asks Save, Discard or
# Cancel first (Cancel keeps designing, Discard ends without a word); a form file that does not load exits 2.
source "$(dirname "$0")/lib.sh"
start_xvfb
trap stop_xvfb EXIT

# Waits until no shown window has exactly this title, while the program runs.
wait_window_gone() {
  while [ -n "$(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null || true)" ]; do
    kill -0 "$APP_PID" 2>/dev/null || fail "the program ended while \"$1\" was open: $(cat "$WORK/err")"
    sleep 0.05
  done
}

form="$WORK/form.json"
start_app design "$form"
id="$(wait_window "form.json - qmcal design")"
wait_colour "$WORK/shot.png" "#0000FF" >/dev/null
xdotool key F4
wait_window "qmCalendar1 Properties" >/dev/null
# The General page's focus starts on "Return/Enter key"; five tab stops on is the language list, Down picks
# the entry after English, and Return presses OK.
xdotool key Tab Tab Tab Tab Tab Down Return
wait_window_gone "qmCalendar1 Properties"
[ ! -e "$form" ] || fail "the form file was written before Save"
read -r x y w h <<<"$(window_geometry "$id")"
# The tool bar lies under the calendar (8 pixels in, 240 high): 75-pixel buttons 6 apart from 8 pixels in,
# 8 pixels below it; Save is the third.
xdotool mousemove $((x + 8 + 2 * 81 + 37)) $((y + 8 + 240 + 8 + 12)) click 1
while [ ! -e "$form" ]; do
  kill -0 "$APP_PID" 2>/dev/null || fail "the designer ended before it saved: $(cat "$WORK/err")"
  sleep 0.05
done
expect_eq "$(jq '.controls[0].class, .controls[0].properties.Language' "$form" | tr '\n' ' ')" '"qmCalendar" 1 ' \
  "the saved calendar and its language"
xdotool key Escape
wait_app
expect_eq "$STATUS" 0 "exit status after Save and Escape"
# (A sanitizer build adds its report to standard error, so the test looks for the line, not for silence.)
! grep -q "unsaved" "$WORK/err" || fail "unsaved changes named after Save: $(cat "$WORK/err")"

# The saved form opens again with its language; the Properties button opens the pages, a change is applied
# with OK, and closing asks; Discard (Tab from Save, Return) leaves the file as it was.
cp "$form" "$WORK/saved.json"
start_app design "$form"
id="$(wait_window "form.json - qmcal design")"
wait_colour "$WORK/shot.png" "#0000FF" >/dev/null
read -r x y w h <<<"$(window_geometry "$id")"
xdotool mousemove $((x + 8 + 37)) $((y + 8 + 240 + 8 + 12)) click 1
wait_window "qmCalendar1 Properties" >/dev/null
xdotool key Tab Tab Tab Tab Tab Down Return
wait_window_gone "qmCalendar1 Properties"
xdotool key Escape
wait_window "Unsaved changes - qmcal design" >/dev/null
xdotool key Tab Return
wait_app
expect_eq "$STATUS" 0 "exit status after a change, Escape and Discard"
! grep -q "unsaved" "$WORK/err" || fail "unsaved changes named after Discard: $(cat "$WORK/err")"
cmp -s "$form" "$WORK/saved.json" || fail "the form file changed without Save"

echo '{"format": "qmcontrols-form", "version": 1, "controls": [' >"$WORK/broken.json"
start_app design "$WORK/broken.json"
wait_app
expect_eq "$STATUS" 2 "exit status for a broken form file"
grep -q "broken.json" "$WORK/err" || fail "the message does not name the file: $(cat "$WORK/err")"

# A new form closed at once was never saved: closing asks; Escape there cancels and the designer stays; closing
# again and Save (Return) writes the new form.
start_app design "$WORK/new.json"
wait_window "new.json - qmcal design" >/dev/null
wait_colour "$WORK/shot.png" "#0000FF" >/dev/null
xdotool key Escape
wait_window "Unsaved changes - qmcal design" >/dev/null
xdotool key Escape
wait_window_gone "Unsaved changes - qmcal design"
[ -n "$(xdotool search --onlyvisible --name "^new.json - qmcal design\$")" ] || fail "Cancel closed the designer"
xdotool key Escape
wait_window "Unsaved changes - qmcal design" >/dev/null
xdotool key Return
wait_app
expect_eq "$STATUS" 0 "exit status after Escape and Save on a new form"
[ -e "$WORK/new.json" ] || fail "Save in the question wrote nothing"
! grep -q "unsaved" "$WORK/err" || fail "unsaved changes named after Save: $(cat "$WORK/err")"
