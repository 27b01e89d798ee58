#!/usr/bin/env bash
# CI: the ABI of each shared library against the baseline in packaging/abi (abi-dumper's dumps of the published
# interface, include/qm, made by `scripts/ci-abi.sh --update`). No release is tagged yet: the baseline is the
# interface as committed, and --update renews it once an interface change is meant (a new soname when it breaks).
# The libraries are built with debug information in build/abi, the libraries alone.
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
dir="$here/build/abi"
baseline="$here/packaging/abi"
cmake -S "$here" -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQM_BUILD_TESTS=OFF -DQM_BUILD_FUZZ=OFF \
  -DQM_BUILD_DOCS=OFF >/dev/null
mapfile -t targets < <(ninja -C "$dir" -t targets all | sed -nE 's/^(qmcalendar(_[a-z0-9]+)?): phony$/\1/p')
ninja -C "$dir" "${targets[@]}" >"$dir/build.log" 2>&1 || { tail -n 40 "$dir/build.log"; exit 1; }
status=0
for library in "$dir"/libqmcalendar*.so.1; do
  name="$(basename "$library" .so.1)"
  abi-dumper "$library" -o "$dir/$name.dump" -lver current -public-headers "$here/include/qm" >"$dir/$name.dumper.log" 2>&1 ||
    { cat "$dir/$name.dumper.log"; exit 1; }
  if [ "${1:-}" = --update ]; then
    cp "$dir/$name.dump" "$baseline/$name.dump"
    echo "baseline of $name renewed"
    continue
  fi
  [ -f "$baseline/$name.dump" ] || { echo "no baseline for $name (scripts/ci-abi.sh --update makes it)"; status=1; continue; }
  if abi-compliance-checker -l "$name" -old "$baseline/$name.dump" -new "$dir/$name.dump" \
    -report-path "$dir/$name-report.html" >"$dir/$name.checker.log" 2>&1; then
    echo "ABI of $name compatible with the baseline ($(grep -m1 'Binary compatibility' "$dir/$name.checker.log" || true))"
  else
    echo "ABI of $name BREAKS the baseline: $dir/$name-report.html"
    tail -n 12 "$dir/$name.checker.log"
    status=1
  fi
done
exit "$status"
