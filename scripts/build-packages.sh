#!/usr/bin/env bash
# Builds the libraries and the program alone (no tests, fuzz targets or benchmarks) in build/packages and makes
# the Debian packages from that build (build/packages/out).
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
dir="$here/build/packages"
cmake -S "$here" -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=Release -DQM_BUILD_TESTS=OFF -DQM_BUILD_FUZZ=OFF \
  -DQM_BUILD_BENCH=OFF >/dev/null
ninja -C "$dir"
cpack --config "$dir/CPackConfig.cmake" -G DEB -B "$dir/out"
