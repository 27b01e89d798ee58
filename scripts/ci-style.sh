#!/usr/bin/env bash
# CI: the house style kept. Every C and C++ source of the tree is as .clang-format writes it (clang-format
# --dry-run -Werror), and the sources of the libraries, the program and the adapters pass the checks of
# .clang-tidy (build/tidy: a clang configuration whose compile commands clang-tidy reads; nothing is built).
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
cd "$here"
status=0
mapfile -t sources < <(git ls-files '*.c' '*.cpp' '*.h')
if clang-format --dry-run -Werror "${sources[@]}" 2>"$here/build/clang-format.log"; then
  echo "clang-format: ${#sources[@]} files as .clang-format writes them"
else
  grep -c "error:" "$here/build/clang-format.log" | sed 's/^/clang-format: lines to change: /'
  grep "error:" "$here/build/clang-format.log" | cut -d: -f1 | sort -u | head -n 40
  echo "(apply: clang-format -i \$(git ls-files '*.c' '*.cpp' '*.h'))"
  status=1
fi
dir="$here/build/tidy"
CC=clang CXX=clang++ cmake -S "$here" -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=Release -DQM_BUILD_TESTS=OFF \
  -DQM_BUILD_FUZZ=OFF -DQM_BUILD_DOCS=OFF >/dev/null
if run-clang-tidy -p "$dir" -j "$(nproc)" -quiet \
  "$here/(platform|calendar|control|colorbutton|subclass|about|propertypage|apps|adapters)/.*\.cpp$" \
  >"$dir/clang-tidy.log" 2>&1; then
  echo "clang-tidy: the sources pass .clang-tidy"
else
  grep -E "error: .*\[" "$dir/clang-tidy.log" | sed "s|$here/||" | sort -u | head -n 60
  echo "clang-tidy: findings above (build/tidy/clang-tidy.log)"
  status=1
fi
exit "$status"
