# The picked date is never reported as printed when it was not: standard output on a full disk or a pipe
# whose reader went away ends the picker with status 3 and a message, instead of 0 or the timeout's 5.
source "$(dirname "$0")/lib.sh"
start_xvfb
trap stop_xvfb EXIT

status=0
"$QMCAL" pick --timeout=1 --day=15 --month=3 --year=2001 >/dev/full 2>"$WORK/err" || status=$?
expect_eq "$status" "3" "the status on a full disk"
grep -q "^qmcal pick: could not write standard output" "$WORK/err" || fail "no message on a full disk: $(cat "$WORK/err")"

# The reader ends before the date is printed (it reads nothing).
set +o pipefail
"$QMCAL" pick --timeout=1 2>"$WORK/err" | true
status="${PIPESTATUS[0]}"
expect_eq "$status" "3" "the status on a closed pipe"
grep -q "^qmcal pick: could not write standard output: " "$WORK/err" || fail "no message on a closed pipe: $(cat "$WORK/err")"
