#!/usr/bin/env bash
# CI: everything built with clang and -Wconversion (build/clang): the libraries, the program, the tests and the
# fuzz replay programs. A conversion warning in a folder of scripts/wconversion-clean.txt fails the job, others
# are listed; the whole suite then runs on the clang build and the fuzz programs replay their corpus. (The libFuzzer build, -DQM_FUZZ=ON, is for fuzzing by hand: see
# fuzz/README.md; in CI the sanitizer build already replays the corpus.)
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
dir="$here/build/clang"
log="$dir/build.log"
CC=clang CXX=clang++ cmake -S "$here" -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=Release -DQM_WCONVERSION=ON \
  -DQM_BUILD_TESTS=ON >/dev/null
# Warnings show only when a file is compiled, so every file is compiled.
ninja -C "$dir" -t clean >/dev/null
ninja -C "$dir" 2>&1 | tee "$log" >/dev/null || { tail -n 40 "$log"; exit 1; }

conversions="$dir/conversion-warnings.txt"
grep -E "warning: .*\[-W(conversion|implicit-int-conversion|implicit-float-conversion|implicit-int-float-conversion|float-conversion|shorten-64-to-32|sign-conversion|enum-conversion|bool-conversion|literal-conversion|constant-conversion)\]" \
  "$log" | sed "s|^$here/||" | sort -u >"$conversions" || true
failing=0
while read -r warning; do
  file="${warning%%:*}"
  clean=no
  while read -r entry; do
    [ -z "$entry" ] || [ "${entry#\#}" != "$entry" ] && continue
    case "$file" in "$entry"*) clean=yes ;; esac
  done <"$here/scripts/wconversion-clean.txt"
  if [ "$clean" = yes ]; then
    echo "conversion warning in a clean folder: $warning"
    failing=$((failing + 1))
  else
    echo "conversion warning (reported, not failed on): $warning"
  fi
done <"$conversions"
echo "$(wc -l <"$conversions") conversion warnings, $failing in folders that must stay clean"

status=0
[ "$failing" -eq 0 ] || status=1
ctest --test-dir "$dir" --output-on-failure -j "$(nproc)" >"$dir/ctest.log" 2>&1 ||
  { grep -E "Failed|\*\*\*|tests passed" "$dir/ctest.log"; status=1; }
tail -n 3 "$dir/ctest.log"
for program in "$dir"/fuzz/fuzz_*; do
  [ -x "$program" ] && [ -f "$program" ] || continue
  name="$(basename "$program")"
  corpus="$here/fuzz/corpus/${name#fuzz_}"
  [ -d "$corpus" ] || continue
  if QM_TEST=1 "$program" "$corpus" >"$dir/$name.log" 2>&1; then
    echo "corpus replay clean: $name ($(tail -n 1 "$dir/$name.log"))"
  else
    echo "corpus replay FAILED: $name"
    tail -n 40 "$dir/$name.log"
    status=1
  fi
done
exit "$status"
