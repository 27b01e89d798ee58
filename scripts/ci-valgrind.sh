#!/usr/bin/env bash
# CI: every headless test program and every fuzz corpus replay of the release build under valgrind's memcheck
# (logs in build/valgrind): no error and no byte lost (definitely, indirectly or possibly) may be reported.
# The release build is the one the README's test command made (a build of its own would double CI's time),
# switched to pictures in heap blocks so that memcheck guards them too: only the picture memory is rebuilt,
# and the next plain release build switches it back.
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
dir="$here/build/release"
logs="$here/build/valgrind"
QM_IMAGE_HEAP=ON "$here/scripts/build.sh" release >/dev/null
rm -rf "$logs" && mkdir -p "$logs"

# One line per run: a name, then the command.
runs="$logs/runs.txt"
: >"$runs"
for program in "$dir"/tests/test_*; do
  [ -x "$program" ] && [ -f "$program" ] && echo "$(basename "$program") $program" >>"$runs"
done
for program in "$dir"/fuzz/fuzz_*; do
  [ -x "$program" ] && [ -f "$program" ] || continue
  name="$(basename "$program")"
  corpus="$here/fuzz/corpus/${name#fuzz_}"
  [ -d "$corpus" ] && echo "$name $program $corpus" >>"$runs"
done

memcheck() {
  local name="$1"
  shift
  QM_TEST=1 G_SLICE=always-malloc valgrind --tool=memcheck --error-exitcode=99 --leak-check=full --show-leak-kinds=definite,indirect,possible \
    --errors-for-leak-kinds=definite,indirect,possible --track-origins=yes --num-callers=30 \
    --suppressions="$here/scripts/valgrind.supp" --log-file="$logs/$name.log" "$@" >"$logs/$name.out" 2>&1
}
export -f memcheck
export here logs

status=0
xargs -P "$(nproc)" -L 1 bash -c 'memcheck "$0" "$@" && echo "memcheck clean: $0" || { echo "memcheck FAILED: $0"; exit 1; }' \
  <"$runs" || status=1
if [ "$status" -ne 0 ]; then
  for log in "$logs"/*.log; do
    if grep -qE "ERROR SUMMARY: [1-9]|(definitely|indirectly|possibly) lost: [1-9]" "$log"; then
      echo "=== $log"
      cat "$log"
      tail -n 20 "${log%.log}.out"
    fi
  done
fi
# Whatever the system libraries keep reachable at exit is shown, not counted: it is not lost.
grep -h "still reachable:" "$logs"/*.log | sort | uniq -c || true
exit "$status"
