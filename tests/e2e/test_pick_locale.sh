# Under a German locale (compiled here into a folder of the test's own) the picker is German without being
# told: the title and Cancel in German, Monday in the first column, and names printed in German.
source "$(dirname "$0")/lib.sh"
command -v localedef >/dev/null || fail "the test needs localedef (libc-bin)"
[ -e /usr/share/i18n/locales/de_DE ] || fail "the test needs the locale sources (the locales package)"
mkdir -p "$WORK/locale"
# localedef may end with status 1 over warnings of the sources while the locale it wrote is whole.
localedef -i de_DE -f UTF-8 "$WORK/locale/de_DE.UTF-8" >/dev/null 2>&1 || [ -e "$WORK/locale/de_DE.UTF-8/LC_TIME" ] ||
  fail "localedef could not make de_DE.UTF-8"
export LOCPATH="$WORK/locale"
export LANG=de_DE.UTF-8
unset LC_ALL LC_TIME

# The title's UTF-8 name (_NET_WM_NAME) is compared whole; the window is found by its Latin letters.
wait_german_window() {
  local id
  id="$(wait_window "Datum w.+hlen")"
  # xprop writes bytes outside ASCII as octal escapes where it does not take the locale for UTF-8.
  local name
  name="$(xprop -id "$id" -notype _NET_WM_NAME | sed -e 's/^[^"]*"//' -e 's/"$//' -e 's/\\\([0-7]\{3\}\)/\\0\1/g')"
  expect_eq "$(printf '%b' "$name")" "Datum wählen" "the German title"
}
start_xvfb
trap stop_xvfb EXIT

# The first column of the selected day's row, 3 cells left of Thursday the 15th, is Monday the 12th.
start_app pick --timeout=60 --day=15 --month=3 --year=2001 "--date-format=%A, %e. %B %Y"
wait_german_window
read -r l t r b <<<"$(wait_colour "$WORK/shot.png" "#0000FF")"
xdotool mousemove $(((l + r) / 2 - 3 * 34)) $(((t + b) / 2)) click --repeat 2 --delay 80 1
wait_app
expect_eq "$STATUS $(cat "$WORK/out")" "0 Montag, 12. März 2001" "the date of the first column"

# Escape presses Cancel ("Abbrechen" here, as the host test of the dialog checks).
start_app pick --timeout=60 --title=Deutsch
wait_window Deutsch >/dev/null
wait_colour "$WORK/shot.png" "#0000FF" >/dev/null
xdotool key Escape
wait_app
expect_eq "$STATUS" 1 "exit status after Escape"

# --language picks the calendar's language and prints in that language's locale.
export LANG=C
start_app pick --timeout=60 --language=German --day=15 --month=3 --year=2001 --date-format=%A
wait_german_window
wait_colour "$WORK/shot.png" "#0000FF" >/dev/null
xdotool key Return
wait_app
expect_eq "$STATUS $(cat "$WORK/out")" "0 Donnerstag" "a German name under the C locale with --language"
