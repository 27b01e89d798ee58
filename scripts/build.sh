#!/usr/bin/env bash
# Configures and builds one configuration: release (default) or sanitize (address and undefined behaviour); targets
# after the configuration build only those (for example qmcal), else everything.
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
config="${1:-release}"
shift || true
# QM_IMAGE_HEAP=ON keeps pictures' pixels in heap blocks, which valgrind watches (always so in sanitize).
case "$config" in
  release) dir="$here/build/release"; flags=(-DCMAKE_BUILD_TYPE=Release "-DQM_IMAGE_HEAP=${QM_IMAGE_HEAP:-OFF}") ;;
  sanitize) dir="$here/build/sanitize"; flags=(-DCMAKE_BUILD_TYPE=RelWithDebInfo -DQM_SANITIZE=ON) ;;
  *) echo "usage: build.sh [release|sanitize] [TARGET...]" >&2; exit 2 ;;
esac
cmake -S "$here" -B "$dir" -G Ninja "${flags[@]}" >/dev/null
ninja -C "$dir" "$@"
