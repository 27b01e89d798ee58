#!/usr/bin/env bash
# CI: the hook-table test that runs on several threads, under the thread sanitizer (build/tsan, only what it needs).
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
dir="$here/build/tsan"
cmake -S "$here" -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQM_TSAN=ON >/dev/null
ninja -C "$dir" tsan_hook_threads
# Any report stops the program with a failure; the address-space layout is fixed, as the sanitizer needs.
TSAN_OPTIONS="halt_on_error=1:second_deadlock_stack=1" setarch "$(uname -m)" -R "$dir/tsan_hook_threads"
