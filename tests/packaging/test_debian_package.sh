#!/usr/bin/env bash
# Builds the Debian package with CPack, checks its dependencies and contents, runs qmcal from the unpacked
# package, and installs and purges it with dpkg in a scratch root, which it leaves as it found it.
. "$(dirname "$0")/lib.sh"

cpack --config "$build/CPackConfig.cmake" -G DEB -B "$scratch/out" >"$scratch/cpack.log" 2>&1 ||
  { cat "$scratch/cpack.log"; fail "cpack -G DEB"; }
deb="$(ls "$scratch"/out/qmcontrols_1.0.0_*.deb)"
[ "$(dpkg-deb -f "$deb" Package)" = qmcontrols ] || fail "the package's name"

# Every library the binaries load comes from a package named here, and so does the default font; each is
# installed on this machine, which runs qmcal, at a version the package accepts.
depends="$(dpkg-deb -f "$deb" Depends)"
echo "Depends: $depends"
for needed in libcairo2 libfontconfig1 libfreetype6 libsdl2-2.0-0 fonts-dejavu-core libc6 libstdc++6; do
  [[ ", $depends," == *", $needed"[\ ,]* ]] || fail "the package does not depend on $needed"
done
IFS=',' read -ra relations <<<"$depends"
for relation in "${relations[@]}"; do
  read -r name op version <<<"$(echo "$relation" | tr -d '()')"
  installed="$(dpkg-query -W -f='${Version}' "$name" 2>/dev/null)" || fail "$name is not installed here"
  [ -z "${op:-}" ] || dpkg --compare-versions "$installed" "$op" "$version" || fail "$name $installed is not $op $version"
done

contents="$(dpkg-deb -c "$deb" | awk '{ print $6 }')"
for file in ./usr/bin/qmcal ./usr/lib/libqmcalendar.so.1.0.0 ./usr/lib/libqmcalendar.so.1 ./usr/include/qm/Host.h \
  ./usr/lib/cmake/qmcontrols/qmcontrolsConfig.cmake ./usr/lib/pkgconfig/qmcalendar.pc \
  ./usr/share/man/man1/qmcal.1.gz ./usr/share/bash-completion/completions/qmcal; do
  grep -qx -- "$file" <<<"$contents" || fail "the package lacks $file"
done

# Unpacked into a scratch root, the program runs from there.
dpkg-deb -x "$deb" "$scratch/root"
version="$(LD_LIBRARY_PATH="$scratch/root/usr/lib" "$scratch/root/usr/bin/qmcal" --version)"
[ "$version" = "qmcal 1.0.0" ] || fail "qmcal --version from the package: $version"
"$scratch/root/usr/bin/qmcal" render --date 2001-03-20 -o "$scratch/render.png" || fail "qmcal render from the package"
[ "$(png_size "$scratch/render.png")" = "280 x 240" ] || fail "qmcal render drew $(png_size "$scratch/render.png")"

# Installed and purged by dpkg in a root of its own. Its scripts run outside that root, where ldconfig stands in
# for the machine's; the root's own database is empty, so dependencies are not looked for there.
admin="$scratch/dpkg-root/var/lib/dpkg"
mkdir -p "$admin/info" "$admin/updates" "$admin/triggers" "$scratch/bin"
: >"$admin/status"
: >"$admin/available"
printf '#!/bin/sh\nexit 0\n' >"$scratch/bin/ldconfig"
chmod +x "$scratch/bin/ldconfig"
in_root() {
  PATH="$scratch/bin:$PATH" dpkg --root="$scratch/dpkg-root" --log=/dev/null --force-not-root \
    --force-script-chrootless "$@" >>"$scratch/dpkg.log" 2>&1 || { cat "$scratch/dpkg.log"; fail "dpkg $*"; }
}
in_root --force-depends -i "$deb"
[ "$(dpkg-query --admindir="$admin" -W -f='${Status}' qmcontrols)" = "install ok installed" ] ||
  fail "dpkg did not install the package"
[ -x "$scratch/dpkg-root/usr/bin/qmcal" ] || fail "dpkg did not install qmcal"
in_root -P qmcontrols
left="$(cd "$scratch/dpkg-root" && find . -mindepth 1 -not -path './var' -not -path './var/lib' -not -path './var/lib/dpkg*')"
[ -z "$left" ] || fail "purging left: $left"
echo "package built, unpacked, run, installed and purged"
