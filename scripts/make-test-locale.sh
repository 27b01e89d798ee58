#!/usr/bin/env bash
# Compiles a locale (for example de_DE.UTF-8) into a folder of the caller's own, so that a test or CI job can use it
# through LOCPATH without changing the machine's locales: make-test-locale.sh NAME FOLDER.
set -euo pipefail
name="${1:?usage: make-test-locale.sh NAME FOLDER (NAME like de_DE.UTF-8)}"
folder="${2:?usage: make-test-locale.sh NAME FOLDER}"
source="${name%%.*}"
charmap="${name#*.}"
[ "$charmap" != "$name" ] || charmap=UTF-8
if [ ! -e "/usr/share/i18n/locales/$source" ]; then
  echo "no locale source /usr/share/i18n/locales/$source (the locales package; scripts/install-deps.sh installs it)" >&2
  exit 1
fi
mkdir -p "$folder"
[ -e "$folder/$name/LC_CTYPE" ] || localedef --no-archive -i "$source" -f "$charmap" "$folder/$name"
