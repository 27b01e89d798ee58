#!/usr/bin/env bash
# CI: the release suite gives the same results whatever the machine adds. Once with another font family installed on
# the system's side (a fontconfig configuration that includes the machine's own and one more folder), once under a
# German locale with a decimal comma. Every test must pass in both, as in the plain run.
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
build="$here/build/release"
[ -f "$build/CTestTestfile.cmake" ] || "$here/scripts/build.sh" release
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

# A family that sorts among the pinned ones and would change the font page's list if a test saw it.
mkdir -p "$work/fonts/extra"
for font in DejaVuSerifCondensed.ttf DejaVuSansCondensed.ttf DejaVuMathTeXGyre.ttf; do
  [ -e "/usr/share/fonts/truetype/dejavu/$font" ] ||
    { echo "ci-hermetic: /usr/share/fonts/truetype/dejavu/$font is missing (fonts-dejavu-extra)" >&2; exit 1; }
  cp "/usr/share/fonts/truetype/dejavu/$font" "$work/fonts/extra/"
done
cat >"$work/fonts/fonts.conf" <<CONF
<?xml version="1.0"?>
<!DOCTYPE fontconfig SYSTEM "urn:fontconfig:fonts.dtd">
<fontconfig>
  <include ignore_missing="yes">/etc/fonts/fonts.conf</include>
  <dir>$work/fonts/extra</dir>
  <cachedir>$work/fonts/cache</cachedir>
</fontconfig>
CONF
if ! FONTCONFIG_PATH="$work/fonts" fc-list : family | grep -q "DejaVu Serif Condensed"; then
  echo "ci-hermetic: the extra family is not visible on the system's side; this run would prove nothing" >&2
  exit 1
fi

echo "--- the suite with another font family on the system's side"
(unset FONTCONFIG_FILE; FONTCONFIG_PATH="$work/fonts" ctest --test-dir "$build" --output-on-failure -j "$(nproc)")

echo "--- the suite under LANG=LC_ALL=de_DE.UTF-8"
"$here/scripts/make-test-locale.sh" de_DE.UTF-8 "$work/locales"
if ! LOCPATH="$work/locales" LC_ALL=de_DE.UTF-8 locale -k decimal_point | grep -q '","'; then
  echo "ci-hermetic: the German locale did not load; this run would prove nothing" >&2
  exit 1
fi
LOCPATH="$work/locales" LANG=de_DE.UTF-8 LC_ALL=de_DE.UTF-8 \
  ctest --test-dir "$build" --output-on-failure -j "$(nproc)"
