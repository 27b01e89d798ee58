#!/usr/bin/env bash
# Runs every end-to-end test (tests/e2e/test_*.sh) against the qmcal in the given folder, each on its own X server.
set -uo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
bindir="${1:?usage: run.sh FOLDER-OF-QMCAL}"
export QMCAL="$bindir/qmcal"
# The programs under test speak the C locale unless a test gives them another.
export LC_ALL=C.UTF-8
unset LANGUAGE
[ -x "$QMCAL" ] || { echo "no qmcal in $bindir" >&2; exit 1; }
for tool in Xvfb xdotool import convert; do
  command -v "$tool" >/dev/null || { echo "the end-to-end tests need $tool (scripts/install-deps.sh installs it)" >&2; exit 1; }
done

# The picker follows the user's locale: the tests run under the C locale unless one sets its own.
unset LC_ALL LC_TIME LANGUAGE
export LANG=C

# Under the sanitizer build, allocations that system libraries keep until exit are not ours to report.
export LSAN_OPTIONS="${LSAN_OPTIONS:+$LSAN_OPTIONS:}suppressions=$here/lsan.supp"

passed=0
failed=0
for test in "$here"/test_*.sh; do
  name="$(basename "$test" .sh)"
  work="$(mktemp -d)"
  # A hung program must not hold the suite for ever; this bounds a test, it measures nothing.
  if WORK="$work" timeout 120 bash "$test" >"$work/log" 2>&1; then
    passed=$((passed + 1))
    echo "ok   $name"
    rm -rf "$work"
  else
    failed=$((failed + 1))
    echo "FAIL $name (its files are kept in $work)"
    sed 's/^/    /' "$work/log"
  fi
done
echo "e2e: $passed passed, $failed failed"
[ "$failed" -eq 0 ]
