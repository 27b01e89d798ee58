# Helpers of the end-to-end tests: a private X server, the program's windows, real input, pictures of the screen.
# Sourced by each test; QMCAL is the program, WORK a scratch folder of the test.

set -euo pipefail

XVFB_PID=""
WM_PID=""
APP_PID=""

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

# Starts Xvfb on a display it picks itself (no two tests share one) and exports DISPLAY; further arguments go to
# Xvfb (such as -dpi N).
start_xvfb() {
  local fifo="$WORK/displayfd"
  rm -f "$fifo"
  mkfifo "$fifo"
  Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp -noreset "$@" 3>"$fifo" >"$WORK/xvfb.log" 2>&1 &
  XVFB_PID=$!
  local number=""
  # The server writes its display number once it accepts clients; reading blocks until then.
  read -r number <"$fifo" || fail "Xvfb did not start: $(cat "$WORK/xvfb.log")"
  rm -f "$fifo"
  export DISPLAY=":$number"
}

# Starts openbox on the display with its stock configuration and waits until it manages the screen.
start_wm() {
  command -v openbox >/dev/null || fail "this test needs openbox (scripts/install-deps.sh installs it)"
  rm -f "$WORK/wm-ready"
  # openbox names itself on the root window (_NET_SUPPORTING_WM_CHECK) before it handles any request: a window
  # mapped in between stayed unmapped and unmanaged now and then, under load. Its start-up command runs once it
  # has taken the screen over, right before it handles the requests waiting.
  openbox --sm-disable --startup "touch $WORK/wm-ready" >"$WORK/wm.log" 2>&1 &
  WM_PID=$!
  while [ ! -e "$WORK/wm-ready" ]; do
    kill -0 "$WM_PID" 2>/dev/null || fail "openbox did not start: $(cat "$WORK/wm.log")"
    sleep 0.05
  done
}

stop_wm() {
  if [ -n "$WM_PID" ]; then
    kill "$WM_PID" 2>/dev/null || true
    wait "$WM_PID" 2>/dev/null || true
  fi
  WM_PID=""
}

stop_xvfb() {
  if [ -n "$APP_PID" ] && kill -0 "$APP_PID" 2>/dev/null; then kill "$APP_PID" 2>/dev/null || true; fi
  stop_wm
  if [ -n "$XVFB_PID" ]; then
    kill "$XVFB_PID" 2>/dev/null || true
    wait "$XVFB_PID" 2>/dev/null || true
  fi
  XVFB_PID=""
}

# Starts `qmcal ARGS...` in the background, its output in $WORK/out and $WORK/err. Tests give the picker a
# --timeout as a guard, so that a dialog that never reacts ends with status 5 instead of holding the suite.
start_app() {
  "$QMCAL" "$@" >"$WORK/out" 2>"$WORK/err" &
  APP_PID=$!
}

# Waits for the program to end and sets STATUS to its exit status (in this shell: the program is its child).
wait_app() {
  STATUS=0
  wait "$APP_PID" || STATUS=$?
  APP_PID=""
}

# Prints the id of the shown window with exactly this title once it is mapped, polling while the program runs.
wait_window() {
  local title="$1" id=""
  while kill -0 "$APP_PID" 2>/dev/null; do
    id="$(xdotool search --onlyvisible --name "^${title}\$" 2>/dev/null | head -n 1 || true)"
    if [ -n "$id" ]; then
      echo "$id"
      return 0
    fi
    sleep 0.05
  done
  fail "the program ended before its window \"$title\" showed: $(cat "$WORK/err")"
}

# Prints "X Y W H" of a window on the screen: its client area, also inside a window manager's frame.
window_geometry() {
  xwininfo -id "$1" | awk '
    /Absolute upper-left X:/ { x = $4 } /Absolute upper-left Y:/ { y = $4 }
    /^  Width:/ { w = $2 } /^  Height:/ { h = $2 }
    END { print x, y, w, h }'
}

# Prints "X Y W H" of the window manager's frame around a window (the window itself without one).
frame_geometry() {
  local parent
  parent="$(xwininfo -tree -id "$1" | awk '/Parent window id:/ { print $4 }')"
  if xwininfo -id "$parent" | grep -q "(the root window)"; then parent="$1"; fi
  window_geometry "$parent"
}

# Waits until the program shows at least N windows of its own (the dialog and its pop-ups).
wait_windows() {
  while [ "$(xdotool search --onlyvisible --class qmcal 2>/dev/null | wc -l)" -lt "$1" ]; do
    kill -0 "$APP_PID" 2>/dev/null || fail "the picker ended while $1 windows of its own should show"
    sleep 0.05
  done
}

# Writes a PNG of the whole screen.
screenshot() {
  import -window root "$1"
}

# Prints "LEFT TOP RIGHT BOTTOM" of the pixels of one colour (#RRGGBB) in a PNG, or nothing when it has none.
colour_box() {
  local png="$1" colour="$2"
  convert "$png" -depth 8 txt:- | awk -v want="$colour" '
    NR > 1 && index($0, want) {
      split($1, p, "[,:]"); x = p[1] + 0; y = p[2] + 0
      if (!seen || x < l) l = x; if (!seen || x > r) r = x
      if (!seen || y < t) t = y; if (!seen || y > b) b = y
      seen = 1
    }
    END { if (seen) print l, t, r, b }'
}

# Takes screenshots until one shows a colour, polling while the program runs; prints the colour's box.
wait_colour() {
  local png="$1" colour="$2" box=""
  while kill -0 "$APP_PID" 2>/dev/null; do
    screenshot "$png"
    box="$(colour_box "$png" "$colour")"
    if [ -n "$box" ]; then
      echo "$box"
      return 0
    fi
  done
  fail "the screen never showed $colour: $(cat "$WORK/err")"
}

expect_eq() {
  [ "$1" = "$2" ] || fail "$3: expected \"$2\", got \"$1\""
}

# A private session bus with the accessibility bus and its registry on it, as a desktop starts them; exports
# XDG_RUNTIME_DIR and DBUS_SESSION_BUS_ADDRESS. stop_accessibility_bus ends them by process id.
SESSION_PID=""
LAUNCHER_PID=""
start_accessibility_bus() {
  local need
  for need in /usr/bin/dbus-daemon /usr/libexec/at-spi-bus-launcher /usr/bin/python3; do
    [ -x "$need" ] || fail "needs $need (scripts/install-deps.sh installs dbus-daemon, at-spi2-core and python3-pyatspi)"
  done
  mkdir -p -m 700 "$WORK/runtime"
  export XDG_RUNTIME_DIR="$WORK/runtime"
  unset AT_SPI_BUS_ADDRESS DBUS_SESSION_BUS_ADDRESS
  rm -f "$WORK/session"
  mkfifo "$WORK/session"
  dbus-daemon --session --nofork --print-address=3 3>"$WORK/session" 2>/dev/null &
  SESSION_PID=$!
  read -r DBUS_SESSION_BUS_ADDRESS <"$WORK/session" || fail "the session bus did not start"
  export DBUS_SESSION_BUS_ADDRESS
  /usr/libexec/at-spi-bus-launcher --launch-immediately >/dev/null 2>&1 &
  LAUNCHER_PID=$!
  for _ in $(seq 200); do
    dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus org.a11y.Bus.GetAddress >/dev/null 2>&1 && break
    sleep 0.05
  done
}

stop_accessibility_bus() {
  if [ -n "$LAUNCHER_PID" ]; then kill "$LAUNCHER_PID" 2>/dev/null || true; wait "$LAUNCHER_PID" 2>/dev/null || true; fi
  if [ -n "$SESSION_PID" ]; then kill "$SESSION_PID" 2>/dev/null || true; wait "$SESSION_PID" 2>/dev/null || true; fi
  LAUNCHER_PID=""
  SESSION_PID=""
}
