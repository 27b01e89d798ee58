#!/usr/bin/env bash
# Builds the Debian packages with CPack and checks them as the distribution would: lintian finds no error and
# no warning; each package's dependencies, contents and scripts; qmcal runs from the unpacked packages; and
# dpkg installs and purges them all in a scratch root, which it leaves as it found it.
. "$(dirname "$0")/lib.sh"

cpack --config "$build/CPackConfig.cmake" -G DEB -B "$scratch/out" >"$scratch/cpack.log" 2>&1 ||
  { cat "$scratch/cpack.log"; fail "cpack -G DEB"; }
packages=(libqmcalendar1 libqmcalendar-dev libqmcalendar-sdl1 libqmcalendar-sdl-dev qmcal)
# The adapters are built, and packaged, where their toolkit's development files are: a run-time and a development
# package each.
adapters=()
grep -qx 'QM_GTK3_FOUND:INTERNAL=1' "$build/CMakeCache.txt" && adapters+=(libqmcalendar-gtk3-1)
grep -qx 'QM_GTK4_FOUND:INTERNAL=1' "$build/CMakeCache.txt" && adapters+=(libqmcalendar-gtk4-1)
grep -q '^Qt5Widgets_DIR:PATH=/' "$build/CMakeCache.txt" && adapters+=(libqmcalendar-qt5-1)
grep -q '^Qt6Widgets_DIR:PATH=/' "$build/CMakeCache.txt" && adapters+=(libqmcalendar-qt6-1)
for adapter in "${adapters[@]}"; do packages+=("$adapter" "${adapter%-1}-dev"); done
# The reference, where the build made it.
docs=no
grep -qx 'QM_BUILD_DOCS:BOOL=ON' "$build/CMakeCache.txt" && docs=yes && packages+=(libqmcalendar-doc)
declare -A deb
for package in "${packages[@]}"; do
  deb[$package]="$(ls "$scratch"/out/"${package}"_1.0.0-1_*.deb)" || fail "no package $package"
  [ "$(dpkg-deb -f "${deb[$package]}" Package)" = "$package" ] || fail "the name of ${deb[$package]}"
done

# lintian: errors and warnings fail; the informational tags are printed.
command -v lintian >/dev/null || fail "lintian is not installed (scripts/install-deps.sh installs it)"
lintian --fail-on error,warning --display-info --pedantic "${deb[@]}" >"$scratch/lintian.log" 2>&1 ||
  { cat "$scratch/lintian.log"; fail "lintian reports errors or warnings"; }
grep -E '^[A-Z]: ' "$scratch/lintian.log" || true

# depends PACKAGE: its Depends field, each relation satisfied by what this machine has installed, or by a
# package built here at exactly its version (whether or not the machine has our packages installed: the
# dependencies on this build's libraries come from its own shlibs.local).
depends() {
  local field relations relation name op version installed
  field="$(dpkg-deb -f "${deb[$1]}" Depends)"
  IFS=',' read -ra relations <<<"$field"
  for relation in "${relations[@]}"; do
    # Of alternatives (a | b), the first is the one this machine has.
    relation="${relation%%|*}"
    read -r name op version <<<"$(echo "$relation" | tr -d '()')"
    if [ -n "${deb[$name]:-}" ]; then
      [ "$op $version" = "= 1.0.0-1" ] || fail "$1 depends on $relation, not on exactly the version built"
      continue
    fi
    installed="$(dpkg-query -W -f='${Version}' "$name" 2>/dev/null)" || fail "$1 needs $name, not installed here"
    [ -z "${op:-}" ] || dpkg --compare-versions "$installed" "$op" "$version" || fail "$name $installed is not $op $version"
  done
  echo "$field"
}
has_depends() { [[ ", $1," == *", $2"[\ ,]* ]]; }
runtime_depends="$(depends libqmcalendar1)"
screen_depends="$(depends libqmcalendar-sdl1)"
for needed in libcairo2 libfontconfig1 libfreetype6 fonts-dejavu-core libc6 libstdc++6; do
  has_depends "$runtime_depends" "$needed" || fail "libqmcalendar1 does not depend on $needed"
done
# SDL2 only where the on-screen backend is: in its library, not in the one every program links.
! has_depends "$runtime_depends" libsdl2-2.0-0 || fail "libqmcalendar1 depends on SDL2"
has_depends "$screen_depends" libsdl2-2.0-0 || fail "libqmcalendar-sdl1 does not depend on SDL2"
has_depends "$screen_depends" libqmcalendar1 || fail "libqmcalendar-sdl1 does not depend on libqmcalendar1"
# The bus library is loaded by the accessibility bridge when a bus is there, never linked: recommended by the
# packages whose windows have the bridge, depended on by none.
for package in libqmcalendar-sdl1 qmcal; do
  has_depends "$(dpkg-deb -f "${deb[$package]}" Recommends)" libdbus-1-3 || fail "$package does not recommend libdbus-1-3"
  ! has_depends "$(depends "$package")" libdbus-1-3 || fail "$package depends on libdbus-1-3"
done
# Each development package depends on exactly its own library, the headers under it and its toolkit's
# development package: a developer of the headless API gets no SDL, GTK or Qt.
[ "$(depends libqmcalendar-dev)" = "libqmcalendar1 (= 1.0.0-1)" ] ||
  fail "libqmcalendar-dev depends on $(depends libqmcalendar-dev), not on exactly libqmcalendar1"
[ "$(depends libqmcalendar-sdl-dev)" = "libqmcalendar-sdl1 (= 1.0.0-1), libqmcalendar-dev (= 1.0.0-1)" ] ||
  fail "libqmcalendar-sdl-dev depends on $(depends libqmcalendar-sdl-dev)"
# qmcal has the library linked in: it needs none of our libraries, but what it draws with and the faces it draws;
# it suggests the library of its own build, which `qmcal register` enters.
program_depends="$(depends qmcal)"
for ours in libqmcalendar1 libqmcalendar-sdl1; do
  ! has_depends "$program_depends" "$ours" || fail "qmcal depends on $ours"
done
for needed in libcairo2 libx11-6 libc6 fonts-dejavu-core fonts-liberation2; do
  has_depends "$program_depends" "$needed" || fail "qmcal does not depend on $needed"
done
[ "$(dpkg-deb -f "${deb[qmcal]}" Suggests)" = "libqmcalendar1 (= 1.0.0-1)" ] ||
  fail "qmcal suggests $(dpkg-deb -f "${deb[qmcal]}" Suggests), not the library of its build"

# contains PACKAGE FILE...: each file is in the package, and nothing of another package's is.
contents() { dpkg-deb -c "${deb[$1]}" | awk '{ print $6 }'; }
contains() {
  local package="$1" file
  shift
  for file in "$@"; do grep -qx -- "./$file" <<<"$(contents "$package")" || fail "$package lacks $file"; done
}
contains libqmcalendar1 "usr/$libdir/libqmcalendar.so.1.0.0" "usr/$libdir/libqmcalendar.so.1" \
  usr/share/doc/libqmcalendar1/copyright usr/share/doc/libqmcalendar1/changelog.Debian.gz
contains libqmcalendar-sdl1 "usr/$libdir/libqmcalendar-sdl.so.1.0.0" "usr/$libdir/libqmcalendar-sdl.so.1" \
  usr/share/doc/libqmcalendar-sdl1/copyright usr/share/doc/libqmcalendar-sdl1/changelog.Debian.gz
contains libqmcalendar-dev "usr/$libdir/libqmcalendar.so" usr/include/qm/Host.h usr/include/qm/Window.h \
  "usr/$libdir/cmake/qmcontrols/qmcontrolsConfig.cmake" "usr/$libdir/cmake/qmcontrols/qmcalendar-targets.cmake" \
  "usr/$libdir/pkgconfig/qmcalendar.pc" usr/share/doc/libqmcalendar-dev/copyright
contains libqmcalendar-sdl-dev "usr/$libdir/libqmcalendar-sdl.so" usr/include/qm/App.h \
  "usr/$libdir/cmake/qmcontrols/qmcalendar-sdl-targets.cmake" "usr/$libdir/pkgconfig/qmcalendar-sdl.pc"
! contents libqmcalendar-dev | grep -qE 'App\.h|Gtk3\.h|Gtk4\.h|Qt5\.h|Qt6\.h|-sdl|-gtk3|-gtk4|-qt5|-qt6' ||
  fail "libqmcalendar-dev holds files of another library's development package"
# The .pc files of the packages name the prefix itself: pkg-config leaves /usr/include out of the flags.
dpkg-deb -x "${deb[libqmcalendar-dev]}" "$scratch/dev"
grep -qx 'prefix=/usr' "$scratch/dev/usr/$libdir/pkgconfig/qmcalendar.pc" || fail "the packaged qmcalendar.pc: $(head -n 3 "$scratch/dev/usr/$libdir/pkgconfig/qmcalendar.pc")"
if [ "$docs" = yes ]; then
  contains libqmcalendar-doc usr/share/doc/libqmcalendar-doc/html/index.html usr/share/doc/libqmcalendar-doc/copyright
  [ "$(dpkg-deb -f "${deb[libqmcalendar-doc]}" Architecture)" = all ] || fail "libqmcalendar-doc is not for all architectures"
  # The section-3 manual pages go with the headers they describe, each in one development package: a page for each
  # header and each class; man reads them as they are packaged.
  pages_of() { contents "$1" | sed -n 's|^\./usr/share/man/man3/\(.*\)\.3qm\.gz$|\1|p'; }
  declare -A page_package=()
  for package in "${packages[@]}"; do
    for page in $(pages_of "$package"); do
      [ -z "${page_package[$page]:-}" ] || fail "$page(3qm) is in ${page_package[$page]} and $package"
      [[ $package == *-dev ]] || fail "$package holds the manual page $page(3qm)"
      page_package[$page]="$package"
    done
  done
  declare -A expected_page=([qm_Calendar]=libqmcalendar-dev [qm_Window]=libqmcalendar-dev [qm_Date]=libqmcalendar-dev
                            [qm_api_IDispatch]=libqmcalendar-dev [Window.h]=libqmcalendar-dev [qm_App]=libqmcalendar-sdl-dev
                            [App.h]=libqmcalendar-sdl-dev [qm_Gtk3Host]=libqmcalendar-gtk3-dev [Gtk3.h]=libqmcalendar-gtk3-dev)
  for page in "${!expected_page[@]}"; do
    [ -z "${deb[${expected_page[$page]}]:-}" ] || [ "${page_package[$page]:-}" = "${expected_page[$page]}" ] ||
      fail "$page(3qm) is in ${page_package[$page]:-no package}, not in ${expected_page[$page]}"
  done
  for header in $(for package in "${packages[@]}"; do contents "$package"; done | sed -n 's|^\./usr/include/qm/||p'); do
    [ -n "${page_package[$header]:-}" ] || fail "no package holds the manual page of qm/$header"
  done
  page="$(MANWIDTH=80 man -l "$scratch/dev/usr/share/man/man3/qm_Calendar.3qm.gz")" || fail "man -l qm_Calendar.3qm"
  grep -q '^ *qm::Calendar - A month calendar placed on a window' <<<"$page" || fail "the page of qm::Calendar: $page"
  grep -q 'void SetSelectedDate (Date date)' <<<"$page" || fail "the page of qm::Calendar lacks SetSelectedDate"
fi
contains qmcal usr/bin/qmcal usr/share/man/man1/qmcal.1.gz usr/share/bash-completion/completions/qmcal \
  usr/share/doc/qmcal/copyright usr/lib/qmcal/compat/zenity usr/lib/qmcal/compat/yad
# The links named after the toolkit picker and yad lie in a folder of the program's own, never where those
# programs' own packages put theirs.
! contents qmcal | grep -qE '^\./usr/(s?bin|games|local)/.*(zenity|yad)$' || fail "qmcal installs a zenity or yad in a folder of programs"
# Each adapter needs the library and its toolkit, never SDL2; its development package needs exactly the adapter,
# the headers under it and the toolkit's development package.
declare -A toolkit=([libqmcalendar-gtk3-1]=libgtk-3-0 [libqmcalendar-gtk4-1]=libgtk-4-1
                   [libqmcalendar-qt5-1]=libqt5widgets5 [libqmcalendar-qt6-1]=libqt6widgets6)
declare -A toolkit_dev=([libqmcalendar-gtk3-1]=libgtk-3-dev [libqmcalendar-gtk4-1]=libgtk-4-dev
                       [libqmcalendar-qt5-1]=qtbase5-dev [libqmcalendar-qt6-1]=qt6-base-dev)
for adapter in "${adapters[@]}"; do
  field="$(depends "$adapter")"
  has_depends "$field" libqmcalendar1 || fail "$adapter does not depend on libqmcalendar1"
  has_depends "$field" "${toolkit[$adapter]}" || fail "$adapter does not depend on ${toolkit[$adapter]}"
  ! has_depends "$field" libsdl2-2.0-0 || fail "$adapter depends on SDL2"
  library="${adapter%-1}"
  [ "$(depends "$library-dev")" = "$adapter (= 1.0.0-1), libqmcalendar-dev (= 1.0.0-1), ${toolkit_dev[$adapter]}" ] ||
    fail "$library-dev depends on $(depends "$library-dev")"
  contains "$adapter" "usr/$libdir/$library.so.1.0.0" "usr/$libdir/$library.so.1" "usr/share/doc/$adapter/copyright"
  contains "$library-dev" "usr/$libdir/$library.so" "usr/$libdir/pkgconfig/${library#lib}.pc"
done
[ "$(contents libqmcalendar1 | grep -c '^\./usr/bin/\|^\./usr/include/')" = 0 ] || fail "libqmcalendar1 holds programs or headers"
[ "$(contents qmcal | grep -c 'libqmcalendar')" = 0 ] || fail "qmcal carries a copy of the library"
# Each library's shlibs name its package; ldconfig runs by the trigger, and no package has maintainer scripts.
for package in libqmcalendar1 libqmcalendar-sdl1 "${adapters[@]}"; do
  library="${package%1}"
  library="${library%-}"
  dpkg-deb --ctrl-tarfile "${deb[$package]}" | tar -xO ./shlibs | grep -qx "$library 1 $package (>= 1.0.0-1)" ||
    fail "the shlibs of $package"
  dpkg-deb --ctrl-tarfile "${deb[$package]}" | tar -xO ./triggers | grep -qx "activate-noawait ldconfig" ||
    fail "$package has no ldconfig trigger"
  # Its symbols file: each version node of the library at the version that brought it.
  symbols="$(dpkg-deb --ctrl-tarfile "${deb[$package]}" | tar -xO ./symbols)" || fail "$package has no symbols file"
  [ "$(head -n 1 <<<"$symbols")" = "$library.so.1 $package #MINVER#" ] || fail "the symbols file of $package: $symbols"
  nodes="$(objdump -T "$build/$library.so.1" | awk '$NF ~ /^QMCALENDAR/ { print $(NF - 1) }' | sort -u)"
  [ "$(tail -n +2 <<<"$symbols" | sed -E 's/^ \(symver\)([^ ]*) .*/\1/' | sort)" = "$nodes" ] ||
    fail "the symbols file of $package names other version nodes than the library's: $symbols"
done
for package in "${packages[@]}"; do
  scripts="$(dpkg-deb --ctrl-tarfile "${deb[$package]}" | tar -t | grep -E 'inst$|rm$' || true)"
  [ -z "$scripts" ] || fail "$package has maintainer scripts: $scripts"
done
# The binaries are hardened: bound at start, read-only relocations.
for package in qmcal libqmcalendar1 libqmcalendar-sdl1; do dpkg-deb -x "${deb[$package]}" "$scratch/root"; done
for binary in "$scratch/root/usr/bin/qmcal" "$scratch/root/usr/$libdir"/libqmcalendar{,-sdl}.so.1.0.0; do
  readelf -d "$binary" | grep -q 'FLAGS.*BIND_NOW' || fail "$binary is not bound at start"
  readelf -lW "$binary" | grep -q GNU_RELRO || fail "$binary has no read-only relocations"
done

# The program unpacked alone into a root of its own runs from there: it loads no library of ours.
dpkg-deb -x "${deb[qmcal]}" "$scratch/program"
program="$scratch/program/usr/bin/qmcal"
! ldd "$program" | grep -q libqmcalendar || fail "qmcal loads a library of ours: $(ldd "$program" | grep libqmcalendar)"
version="$("$program" --version)"
# Each link leads to the packaged program, which answers to the link's name.
for name in zenity yad; do
  link="$scratch/program/usr/lib/qmcal/compat/$name"
  [ "$(readlink -f "$link")" = "$(readlink -f "$program")" ] || fail "$name leads to $(readlink -f "$link")"
  answer="$("$link" --version 2>&1)" && fail "$name --version was taken: $answer"
  grep -q "called as $name" <<<"$answer" || fail "$name does not answer to its name: $answer"
done
# With the folder first on PATH, a script's `zenity --calendar` is the packaged qmcal's dialog: on an X server of
# the test's own, it times out after a second and prints the date shown in the toolkit picker's default form.
command -v Xvfb >/dev/null || fail "the test needs Xvfb (scripts/install-deps.sh installs it)"
mkfifo "$scratch/displayfd"
Xvfb -displayfd 3 -screen 0 640x480x24 -nolisten tcp 3>"$scratch/displayfd" >/dev/null 2>&1 &
xvfb=$!
trap 'kill "$xvfb" 2>/dev/null || true; cleanup' EXIT
read -r number <"$scratch/displayfd" || fail "Xvfb did not start"
status=0
picked="$(DISPLAY=":$number" PATH="$scratch/program/usr/lib/qmcal/compat:$PATH" \
  zenity --calendar --day=15 --month=3 --year=2001 --timeout=1)" || status=$?
kill "$xvfb"
wait "$xvfb" 2>/dev/null || true
[ "$status $picked" = "5 03/15/01" ] || fail "zenity --calendar through the packaged link: status $status, $picked"
[ "$version" = "qmcal 1.0.0" ] || fail "qmcal --version from the package: $version"
"$program" render --date 2001-03-20 -o "$scratch/render.png" || fail "qmcal render from the package"
[ "$(png_size "$scratch/render.png")" = "280 x 240" ] || fail "qmcal render drew $(png_size "$scratch/render.png")"
# Beside the run-time package, which has no link for linking, qmcal register finds the packaged library.
registered="$("$scratch/root/usr/bin/qmcal" register --registry "$scratch/registry.json")" || fail "qmcal register: $registered"
[ "$registered" = "registered $(realpath "$scratch/root/usr/$libdir/libqmcalendar.so.1.0.0") in $scratch/registry.json" ] ||
  fail "qmcal register from the packages: $registered"

# Installed and purged by dpkg in a root of its own. The root's own database is empty, so dependencies on the
# machine's packages are not looked for there; ldconfig's trigger has no package interested in it there.
admin="$scratch/dpkg-root/var/lib/dpkg"
mkdir -p "$admin/info" "$admin/updates" "$admin/triggers"
: >"$admin/status"
: >"$admin/available"
in_root() {
  dpkg --root="$scratch/dpkg-root" --log=/dev/null --force-not-root --force-script-chrootless "$@" \
    >>"$scratch/dpkg.log" 2>&1 || { cat "$scratch/dpkg.log"; fail "dpkg $*"; }
}
in_root --force-depends -i "${deb[@]}"
for package in "${packages[@]}"; do
  [ "$(dpkg-query --admindir="$admin" -W -f='${Status}' "$package")" = "install ok installed" ] ||
    fail "dpkg did not install $package"
done
[ -x "$scratch/dpkg-root/usr/bin/qmcal" ] || fail "dpkg did not install qmcal"
[ -f "$scratch/dpkg-root/usr/$libdir/libqmcalendar.so.1.0.0" ] || fail "dpkg did not install the library"
in_root -P "${packages[@]}"
left="$(cd "$scratch/dpkg-root" && find . -mindepth 1 -not -path './var' -not -path './var/lib' -not -path './var/lib/dpkg*')"
[ -z "$left" ] || fail "purging left: $left"
echo "packages built, checked by lintian, unpacked, run, installed and purged: ${packages[*]}"
