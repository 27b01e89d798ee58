#!/usr/bin/env bash
# Configures and builds one configuration: release (default) or sanitize (address and undefined behaviour).
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
config="${1:-release}"
case "$config" in
  release) dir="$here/build/release"; flags=(-DCMAKE_BUILD_TYPE=Release) ;;
  sanitize) dir="$here/build/sanitize"; flags=(-DCMAKE_BUILD_TYPE=RelWithDebInfo -DQM_SANITIZE=ON) ;;
  *) echo "usage: build.sh [release|sanitize]" >&2; exit 2 ;;
esac
cmake -S "$here" -B "$dir" -G Ninja "${flags[@]}" >/dev/null
ninja -C "$dir"
