# The picker's density: the desktop's Xft.dpi first, then GDK_SCALE or QT_SCALE_FACTOR, then the display;
# --dpi overrides them all. A density of 192 doubles the dialog.
source "$(dirname "$0")/lib.sh"
start_xvfb
trap stop_xvfb EXIT

# The width and height of the picker's dialog for resources (an Xft.dpi line or nothing), an environment
# assignment (or "-") and the picker's own options.
dialog_size() {
  local resources="$1" env="$2"
  shift 2
  printf '%s\n' "$resources" | xrdb -load -
  if [ "$env" = "-" ]; then start_app pick --timeout=60 --title=Density "$@"
  else env "$env" "$QMCAL" pick --timeout=60 --title=Density "$@" >"$WORK/out" 2>"$WORK/err" & APP_PID=$!
  fi
  local id
  id="$(wait_window Density)"
  window_geometry "$id" | cut -d' ' -f3,4
  kill "$APP_PID"
  wait_app
}

read -r w96 h96 <<<"$(dialog_size "" -)"
# name | resources | environment | options | expected scale in percent
while IFS='|' read -r name resources env options percent; do
  # shellcheck disable=SC2086
  read -r w h <<<"$(dialog_size "$resources" "$env" $options)"
  for pair in "$w $w96" "$h $h96"; do
    read -r got base <<<"$pair"
    want=$((base * percent / 100))
    [ $((got - want)) -le 2 ] && [ $((want - got)) -le 2 ] ||
      fail "$name: a side of $got pixels where $want ($percent % of $base) was expected"
  done
done <<'CASES'
Xft.dpi of 192|Xft.dpi: 192|-||200
GDK_SCALE of 2||GDK_SCALE=2||200
QT_SCALE_FACTOR of 1.5||QT_SCALE_FACTOR=1.5||150
Xft.dpi before GDK_SCALE|Xft.dpi: 144|GDK_SCALE=2||150
--dpi over Xft.dpi|Xft.dpi: 192|-|--dpi=96|100
CASES
