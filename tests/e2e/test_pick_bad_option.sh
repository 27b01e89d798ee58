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
check "qmcal pick: --date-format=%Y-%Q: %Q is not a conversion of strftime (it knows %a %A %b %B %c %C %d %D %e %F %g %G %h %H %I %j %k %l %m %M %n %p %P %r %R %s %S %t %T %u %U %V %w %W %x %X %y %Y %z %Z %%, with flags _ - 0 ^ #, a width, and %E (c C x X y Y) or %O (b B h d e H I m M S u U V w W y))" "--date-format=%Y-%Q"
check "qmcal pick: --mark 2001-02-29: the month has days 01..28" --mark 2001-02-29
