#!/usr/bin/env bash
# Installs what is missing, builds, and runs the date picker (qmcal pick); any arguments go to qmcal pick.
# With --xvfb (anywhere before a --), the picker runs on a private virtual X server (for a machine without a
# display). Only the program and its libraries are built. The build's messages go to standard error, so standard
# output carries only the picked date.
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
xvfb=0
args=()
ours=1
for arg in "$@"; do
  if [ "$ours" = 1 ] && [ "$arg" = "--xvfb" ]; then
    xvfb=1
  else
    [ "$arg" = "--" ] && ours=0
    args+=("$arg")
  fi
done
set -- "${args[@]+"${args[@]}"}"
"$here/scripts/install-deps.sh" >&2
"$here/scripts/build.sh" release qmcal >&2
qmcal="$here/build/release/apps/qmcal/qmcal"

if [ "$xvfb" = 1 ]; then
  work="$(mktemp -d)"
  mkfifo "$work/displayfd"
  Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$work/displayfd" >"$work/xvfb.log" 2>&1 &
  xvfb_pid=$!
  trap 'kill "$xvfb_pid" 2>/dev/null || true; wait "$xvfb_pid" 2>/dev/null || true; rm -rf "$work"' EXIT
  read -r number <"$work/displayfd"
  echo "qmcal pick runs on the virtual display :$number (DISPLAY=:$number xdotool ... drives it)" >&2
  status=0
  DISPLAY=":$number" "$qmcal" pick "$@" || status=$?
  exit "$status"
fi

if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  cat >&2 <<EOF
qmcal pick opens a window, and this session has no display (DISPLAY is not set).
  Run it on a private virtual X server:   ./scripts/run.sh --xvfb [OPTIONS]
  or with xvfb-run:                       xvfb-run ./scripts/run.sh [OPTIONS]
  Headless, without any display:          $qmcal render --date 2001-03-15 -o march.png
                                          echo 'get SelectedDateDay' | $qmcal host
EOF
  exit 3
fi
exec "$qmcal" pick "$@"
