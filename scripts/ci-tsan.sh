#!/usr/bin/env bash
# CI: the tests that run on several threads (the hook tables, text drawn on two threads), under the thread sanitizer
# (build/tsan, only what they need).
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
dir="$here/build/tsan"
cmake -S "$here" -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQM_TSAN=ON >/dev/null
ninja -C "$dir" tsan_hook_threads tsan_text_threads
# Any report stops the program with a failure; the address-space layout is fixed, as the sanitizer needs.
TSAN_OPTIONS="halt_on_error=1:second_deadlock_stack=1" setarch "$(uname -m)" -R "$dir/tsan_hook_threads"
# The text test draws with the tests' pinned fonts, as every test does; GLib's slice allocator hands out memory
# through its own per-thread caches, which the sanitizer cannot follow, so GLib is asked to use malloc instead.
G_SLICE=always-malloc FONTCONFIG_FILE="$dir/test-fonts/fonts.conf" \
  TSAN_OPTIONS="halt_on_error=1:second_deadlock_stack=1:suppressions=$here/scripts/tsan.supp" \
  setarch "$(uname -m)" -R "$dir/tsan_text_threads"
