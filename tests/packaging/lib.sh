# What the packaging tests share: the build and source folders, a scratch folder that goes at exit, failing.
set -euo pipefail
build="$(cd "${1:?usage: $0 BUILD-FOLDER SOURCE-FOLDER}" && pwd)"
source_dir="$(cd "${2:?usage: $0 BUILD-FOLDER SOURCE-FOLDER}" && pwd)"
qmcal="$build/apps/qmcal/qmcal"
# The library folder under the prefix, as the build configured it (lib/x86_64-linux-gnu on Debian).
libdir="$(sed -n 's/^CMAKE_INSTALL_LIBDIR:PATH=//p' "$build/CMakeCache.txt")"
scratch="$(mktemp -d "${TMPDIR:-/tmp}/qm-packaging-XXXXXX")"
# Installing from a build folder leaves its list of files there; a test that installs takes it away again.
manifest="$build/install_manifest.txt"
manifest_was_there=no
[ -e "$manifest" ] && manifest_was_there=yes
cleanup() {
  rm -rf "$scratch"
  if [ "$manifest_was_there" = no ]; then rm -f "$manifest"; fi
}
trap cleanup EXIT
# Everything runs headless, with messages and manual pages in plain ASCII.
unset DISPLAY WAYLAND_DISPLAY
export LC_ALL=C

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

# Installs the build into the scratch folder's prefix ($prefix), once, and builds the examples of
# examples/NAME against its CMake package into $scratch/FOLDER.
build_example() {
  prefix="$scratch/prefix"
  [ -d "$prefix" ] || cmake --install "$build" --prefix "$prefix" >/dev/null
  cmake -S "$source_dir/examples/$1" -B "$scratch/$2" -G Ninja -DCMAKE_PREFIX_PATH="$prefix" >/dev/null
  cmake --build "$scratch/$2" >/dev/null
}

# The end-to-end tests' helpers (a private X server, the program's windows, real input, screenshots), their files
# in the scratch folder; the server ends with the test.
use_private_display() {
  WORK="$scratch"
  # shellcheck source=../e2e/lib.sh
  . "$source_dir/tests/e2e/lib.sh"
  trap 'stop_xvfb; cleanup' EXIT
}

# The width and height in a PNG file's header.
png_size() {
  [ "$(head -c 4 "$1" | tail -c 3)" = PNG ] || fail "$1 is no PNG file"
  od -An -tu1 -j16 -N8 "$1" | awk '{ printf "%d x %d\n", $1 * 16777216 + $2 * 65536 + $3 * 256 + $4, $5 * 16777216 + $6 * 65536 + $7 * 256 + $8 }'
}

# The file a program loads for a library (NAME.so.1), as a real path.
loads() {
  local found
  found="$(ldd "$1" | awk -v name="$2" '$1 == name { print $3 }')"
  [ -n "$found" ] && [ "$found" != "not" ] && realpath "$found"
}

# Runs a built embedding example and checks that it painted the calendar: its report, and the PNG it wrote.
check_embed() {
  local program="$1" png="$scratch/$(basename "$1").png" report
  report="$("$program" "$png")" || fail "$program failed: $report"
  echo "$program: $report"
  [[ $report =~ ^painted\ 280\ x\ 240\ pixels,\ day\ 20\ selected\ in\ ([0-9]+)\ orange\ pixels ]] ||
    fail "$program reported: $report"
  [ "${BASH_REMATCH[1]}" -gt 100 ] || fail "$program found the selected day in ${BASH_REMATCH[1]} pixels only"
  [ "$(png_size "$png")" = "280 x 240" ] || fail "$png is $(png_size "$png")"
}
