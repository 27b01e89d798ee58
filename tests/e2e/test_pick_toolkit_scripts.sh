# Scripts written for the toolkit's date picker (tests/e2e/toolkit-scripts), each run with the picker's command
# (zenity, yad) a link to qmcal, give their own results: each window that shows gets the script's keys (Return
# unless it names others), and what the script prints must be its "# expect:" lines, written down from the
# locales' data. A script's "# locale:" names the locale it runs in (compiled here; else C), and
# "# no-display-variable" runs it without DISPLAY, the display in DESKTOP_DISPLAY.
source "$(dirname "$0")/lib.sh"
scripts="$(cd "$(dirname "$0")/toolkit-scripts" && pwd)"
start_xvfb
trap stop_xvfb EXIT
mkdir -p "$WORK/bin" "$WORK/locale"
for name in zenity yad; do ln -s "$QMCAL" "$WORK/bin/$name"; done

header() { sed -nE "s/^# $1: ?(.*)$/\\1/p" "$2"; }

for script in "$scripts"/*.sh; do
  name="$(basename "$script" .sh)"
  locale="$(header locale "$script")"
  keys="$(header keys "$script")"
  [ -n "$keys" ] || keys=Return
  if [ -n "$locale" ]; then
    bash "$(dirname "$0")/../../scripts/make-test-locale.sh" "$locale" "$WORK/locale" >/dev/null 2>&1 ||
      [ -e "$WORK/locale/$locale/LC_CTYPE" ] || fail "$name: could not make $locale (the locales package)"
  fi
  environment=(PATH="$WORK/bin:$PATH" LOCPATH="$WORK/locale" LANG="${locale:-C}" SCRIPT_WORK="$WORK"
               DESKTOP_DISPLAY="$DISPLAY")
  unset_display=()
  grep -q "^# no-display-variable" "$script" && unset_display=(-u DISPLAY)
  # Started with SIGINT at its default, as from a terminal; a script's own background jobs ignore it.
  env --default-signal=INT "${unset_display[@]}" "${environment[@]}" bash "$script" >"$WORK/$name.out" 2>"$WORK/$name.err" &
  APP_PID=$!
  answered=""
  while kill -0 "$APP_PID" 2>/dev/null; do
    id="$(xdotool search --onlyvisible --class '^(zenity|yad)$' 2>/dev/null | head -n 1 || true)"
    # A window is told apart by its program too: the next picker's window may get the same id.
    [ -z "$id" ] || id="$id:$(xdotool getwindowpid "${id%%:*}" 2>/dev/null || true)"
    if [ -n "$id" ] && [ "$id" != "$answered" ] && [ "$keys" != none ]; then
      # Once the selected day shows in blue the dialog takes keys.
      wait_colour "$WORK/shot.png" "#0000FF" >/dev/null
      xdotool key $keys
      answered="$id"
    fi
    sleep 0.05
  done
  wait_app
  expected="$(header expect "$script")"
  [ "$(cat "$WORK/$name.out")" = "$expected" ] ||
    fail "$name printed \"$(cat "$WORK/$name.out")\" (stderr: $(cat "$WORK/$name.err")), expected \"$expected\""
  echo "ok $name"
done
