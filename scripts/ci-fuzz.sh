#!/usr/bin/env bash
# CI: the accessibility bridge's fuzz target run for real under libFuzzer with the address and undefined-behaviour
# sanitizers (build/fuzz), for QM_FUZZ_SECONDS (600 by default), starting from a copy of its committed corpus.
# A crash or a broken oracle fails the job and prints the input that did it; the committed corpus is not changed.
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
dir="$here/build/fuzz"
seconds="${QM_FUZZ_SECONDS:-600}"
CC=clang CXX=clang++ cmake -S "$here" -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQM_FUZZ=ON \
  -DQM_BUILD_TESTS=OFF >/dev/null
ninja -C "$dir" fuzz_access_bridge >"$dir/build.log" 2>&1 || { tail -n 40 "$dir/build.log"; exit 1; }
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/corpus" "$work/artifacts"
cp "$here/fuzz/corpus/access_bridge/"* "$work/corpus/"
if "$dir/fuzz/fuzz_access_bridge" "$work/corpus" -max_total_time="$seconds" -print_final_stats=1 \
  -artifact_prefix="$work/artifacts/" >"$dir/access_bridge.log" 2>&1; then
  echo "access_bridge: ${seconds} s clean ($(grep -m1 -E 'stat::number_of_executed_units' "$dir/access_bridge.log"))"
else
  tail -n 60 "$dir/access_bridge.log"
  for input in "$work/artifacts/"*; do
    [ -f "$input" ] || continue
    echo "input: $(basename "$input") (base64)"
    base64 "$input"
  done
  exit 1
fi
