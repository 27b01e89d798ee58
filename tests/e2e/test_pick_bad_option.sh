# A bad option is a one-line message naming it and exit status 2, found before any window opens.
source "$(dirname "$0")/lib.sh"

check() {
  local expected="$1"
  shift
  local status=0
  # No display at all: the message must come before the program ever needs one.
  env -u DISPLAY -u WAYLAND_DISPLAY "$QMCAL" pick "$@" >"$WORK/out" 2>"$WORK/err" || status=$?
  expect_eq "$status" 2 "status of pick $*"
  expect_eq "$(cat "$WORK/err")" "$expected" "message of pick $*"
  expect_eq "$(wc -l <"$WORK/err")" 1 "lines of the message of pick $*"
  expect_eq "$(cat "$WORK/out")" "" "output of pick $*"
}

check "qmcal pick: --day=32: out of range 1..31" --day=32
check "qmcal pick: --day=30: 2001-02 has days 1..28" --day=30 --month=2 --year=2001
check "qmcal pick: unknown option --colour" --colour=red
check "qmcal pick: --timeout=soon: not a whole number" --timeout=soon
check "qmcal pick: --date-format=%Y-%1000d: %1000: a width of at most 999" "--date-format=%Y-%1000d"
check "qmcal pick: --mark 2001-02-29: the month has days 01..28" --mark 2001-02-29
