#!/usr/bin/env bash
# Installs what is missing, builds, and runs the date picker (qmcal pick); any arguments go to qmcal pick.
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
"$here/scripts/install-deps.sh"
"$here/scripts/build.sh" release
exec "$here/build/release/apps/qmcal/qmcal" pick "$@"
