#!/usr/bin/env bash
# Runs end-to-end tests (tests/e2e/test_*.sh; the named ones, else all) against the qmcal in the given folder, each
# on its own X server, so that ctest runs them side by side (one entry per script).
set -uo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
bindir="${1:?usage: run.sh FOLDER-OF-QMCAL [TEST-NAME...]}"
shift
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

tests=()
for name in "$@"; do tests+=("$here/$name.sh"); done
[ ${#tests[@]} -ne 0 ] || tests=("$here"/test_*.sh)
passed=0
failed=0
for test in "${tests[@]}"; do
  name="$(basename "$test" .sh)"
  [ -f "$test" ] || { echo "no end-to-end test $name" >&2; exit 1; }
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
