# A high-contrast desktop, named by the toolkit's theme variable: the picker paints in its scheme from the first
# frame on (the selected day in the scheme's selection colour, the face in its background), and only then.
source "$(dirname "$0")/lib.sh"
start_xvfb
trap stop_xvfb EXIT

# show THEME SELECTION FACE: the picker under GTK_THEME=THEME shows the selected day in SELECTION on FACE.
show() {
  GTK_THEME="$1" start_app pick --timeout=60 --day=15 --month=3 --year=2001 --title=Contrast
  wait_window Contrast >/dev/null
  wait_colour "$WORK/shot.png" "$2" >/dev/null
  [ -n "$(colour_box "$WORK/shot.png" "$3")" ] || fail "under $1 the face is not $3"
  xdotool key Escape
  wait_app
  expect_eq "$STATUS" 1 "exit status after Escape under $1"
}
show HighContrastInverse "#FFFF00" "#000000"
show HighContrast "#000080" "#FFFFFF"
show "HighContrast:dark" "#FFFF00" "#000000"
# Any other theme keeps the classic face: the default blue and the button face's grey.
show Adwaita:dark "#0000FF" "#C0C0C0"
