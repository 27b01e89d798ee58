#!/usr/bin/env bash
# Refreshes the golden images under tests/golden/ by running the golden tests with QM_UPDATE_GOLDENS=1.
# Usage: update-goldens.sh [build folder] [test name pattern]; defaults build/release and "Golden" (every test whose
# name holds "Golden"). Review the changed images with `git status tests/golden` before committing them.
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
dir="${1:-$here/build/release}"
pattern="${2:-Golden}"
cmake -S "$here" -B "$dir" -G Ninja >/dev/null
ninja -C "$dir"
QM_UPDATE_GOLDENS=1 ctest --test-dir "$dir" -R "$pattern" --output-on-failure
git -C "$here" status --short -- tests/golden
