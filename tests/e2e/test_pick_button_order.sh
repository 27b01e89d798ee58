# The button order the desktop's settings manager asks for (Gtk/AlternativeButtonOrder, published by a manager of
# the test's own) wins over the desktop's name: on, OK comes first under GNOME; off, Cancel first under KDE. A click
# on the bottom row's right end tells which button ends it.
source "$(dirname "$0")/lib.sh"
command -v python3 >/dev/null || fail "the test needs python3 for its settings manager"
start_xvfb
OWNER_PID=""
stop_all() {
  if [ -n "$OWNER_PID" ]; then kill "$OWNER_PID" 2>/dev/null || true; wait "$OWNER_PID" 2>/dev/null || true; fi
  stop_xvfb
}
trap stop_all EXIT

# Publishes the setting and waits until the manager owns the selection.
start_owner() {
  if [ -n "$OWNER_PID" ]; then kill "$OWNER_PID"; wait "$OWNER_PID" 2>/dev/null || true; fi
  # A file of each manager's own: the last one's "ready" must not be taken for this one's.
  local said="$WORK/owner-$1"
  python3 "$(dirname "$0")/xsettings_owner.py" Gtk/AlternativeButtonOrder "$1" >"$said" 2>&1 &
  OWNER_PID=$!
  until grep -q ready "$said" 2>/dev/null; do
    kill -0 "$OWNER_PID" 2>/dev/null || fail "the settings manager did not start: $(cat "$said")"
    sleep 0.05
  done
}

# Clicks the button at the right end of the bottom row (8 pixels of margin, buttons 75 wide).
click_right_end() {
  XDG_CURRENT_DESKTOP="$1" start_app pick --timeout=60 --title=Order --day=15 --month=3 --year=2001
  id="$(wait_window Order)"
  wait_colour "$WORK/shot.png" "#0000FF" >/dev/null
  read -r x y w h <<<"$(window_geometry "$id")"
  xdotool mousemove $((x + w - 8 - 37)) $((y + h - 8 - 12)) click 1
  wait_app
}

click_right_end GNOME
expect_eq "$STATUS $(cat "$WORK/out")" "0 2001-03-15" "OK ends the row under GNOME without a manager"
start_owner 1
click_right_end GNOME
expect_eq "$STATUS $(cat "$WORK/out")" "1 " "Cancel ends the row where the manager asks for the alternative order"
start_owner 0
click_right_end KDE
expect_eq "$STATUS $(cat "$WORK/out")" "0 2001-03-15" "OK ends the row under KDE when the manager asks for the usual order"
