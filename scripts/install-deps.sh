#!/usr/bin/env bash
# Installs the Debian packages that building, testing and running qmcontrols need (only the missing ones).
set -euo pipefail
packages=(
  build-essential cmake ninja-build pkg-config
  libcairo2-dev libpixman-1-dev fontconfig libfontconfig-dev libfreetype-dev libsdl2-dev libx11-dev libxext-dev libxi-dev libxtst-dev nlohmann-json3-dev
  libpango1.0-dev zlib1g-dev
  libgtest-dev googletest libbenchmark-dev
  clang libclang-rt-dev valgrind clang-format clang-tidy
  doxygen abi-dumper abi-compliance-checker
  fonts-dejavu-core fonts-dejavu-extra fonts-liberation2 fonts-wqy-microhei locales xvfb xdotool x11-utils imagemagick
  dpkg-dev man-db lintian jq
  x11-xserver-utils openbox
  gettext tzdata
  libgtk-3-dev libgtk-4-dev qtbase5-dev qt6-base-dev
  libdbus-1-dev dbus-daemon dbus-bin at-spi2-core python3-pyatspi
)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi
sudo=""
if [ "$(id -u)" -ne 0 ]; then sudo="sudo"; fi
echo "installing: ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -qq
$sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
