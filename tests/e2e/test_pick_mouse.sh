# A double click on another day confirms that day; with --single-click one click does.
source "$(dirname "$0")/lib.sh"
start_xvfb
trap stop_xvfb EXIT

# The selected day's blue cell tells where the grid is; at 96 DPI a cell of the 3600-twip calendar is
# 510 x 387 twips, 34 x 25.8 pixels, so the day a week later lies 26 pixels lower.
cell_below_selection() {
  local l t r b
  read -r l t r b <<<"$(wait_colour "$WORK/shot.png" "#0000FF")"
  echo "$(((l + r) / 2)) $(((t + b) / 2 + 26))"
}

start_app pick --timeout=60 --day=15 --month=3 --year=2001 --title=Mouse
wait_window Mouse >/dev/null
read -r x y <<<"$(cell_below_selection)"
xdotool mousemove "$x" "$y" click --repeat 2 --delay 80 1
wait_app
expect_eq "$STATUS" 0 "exit status after a double click"
expect_eq "$(cat "$WORK/out")" "2001-03-22" "date of the double click"

start_app pick --timeout=60 --day=15 --month=3 --year=2001 --title=Mouse --single-click
wait_window Mouse >/dev/null
read -r x y <<<"$(cell_below_selection)"
xdotool mousemove "$x" "$y" click 1
wait_app
expect_eq "$STATUS" 0 "exit status after a single click"
expect_eq "$(cat "$WORK/out")" "2001-03-22" "date of the single click"
