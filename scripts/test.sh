#!/usr/bin/env bash
# Installs what is missing, builds and runs every test; with --all also the whole suite under the sanitizers.
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
"$here/scripts/install-deps.sh"
jobs="$(nproc)"
"$here/scripts/build.sh" release
ctest --test-dir "$here/build/release" --output-on-failure -j "$jobs"
if [ "${1:-}" = "--all" ]; then
  "$here/scripts/build.sh" sanitize
  ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
    LSAN_OPTIONS="suppressions=$here/scripts/lsan.supp" \
    ctest --test-dir "$here/build/sanitize" --output-on-failure -j "$jobs"
fi
