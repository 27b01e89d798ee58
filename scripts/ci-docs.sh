#!/usr/bin/env bash
# CI: the reference of the published headers (include/qm) built with Doxygen, where any warning (an undocumented
# name, a broken command) fails the job; the pages land in build/reference.
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
out="$here/build/reference"
mkdir -p "$out"
version="$(sed -nE 's/^project\(qmcontrols VERSION ([0-9.]+).*/\1/p' "$here/CMakeLists.txt")"
sed -e "s|@PROJECT_VERSION@|$version|g" -e "s|@PROJECT_SOURCE_DIR@|$here|g" -e "s|@QM_REFERENCE_DIR@|$out|g" -e "s|@QM_DOXYGEN_WARN_AS_ERROR@|FAIL_ON_WARNINGS|g" \
  "$here/docs/reference/Doxyfile.in" >"$out/Doxyfile"
doxygen "$out/Doxyfile"
echo "reference built without warnings: $out/html/index.html"
