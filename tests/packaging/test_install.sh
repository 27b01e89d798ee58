#!/usr/bin/env bash
# Installs into a temporary prefix, moves the tree elsewhere, and builds and runs the embedding example against
# it through the CMake package and through pkg-config; the installed library, program and pages are in place.
. "$(dirname "$0")/lib.sh"

cmake --install "$build" --prefix "$scratch/staged" >/dev/null
# The tree must work wherever it lies: nothing in it may hold the prefix it was installed under.
mv "$scratch/staged" "$scratch/prefix"
prefix="$scratch/prefix"
if grep -rl "$scratch/staged" "$prefix"; then fail "the files above name the prefix they were installed under"; fi

for file in bin/qmcal include/qm/{Unknown,Dispatch,TypeInfo,Server,Calendar,PropertyPage,Host,Window,App}.h \
  "$libdir"/libqmcalendar.so.1.0.0 "$libdir"/libqmcalendar-sdl.so.1.0.0 "$libdir"/pkgconfig/qmcalendar-sdl.pc "$libdir"/cmake/qmcontrols/qmcontrolsConfig.cmake \
  "$libdir"/cmake/qmcontrols/qmcontrolsConfigVersion.cmake "$libdir"/pkgconfig/qmcalendar.pc \
  share/man/man1/qmcal.1.gz share/bash-completion/completions/qmcal; do
  [ -f "$prefix/$file" ] || fail "$file is not installed"
done
[ "$(readlink "$prefix/$libdir/libqmcalendar.so.1")" = libqmcalendar.so.1.0.0 ] || fail "no soname link"
[ "$(readlink "$prefix/$libdir/libqmcalendar.so")" = libqmcalendar.so.1 ] || fail "no link for linking"
readelf -d "$prefix/$libdir/libqmcalendar.so.1.0.0" | grep -q 'Library soname: \[libqmcalendar.so.1\]' ||
  fail "the library's soname is not libqmcalendar.so.1"
# What the library shows is the published interface and its private node (test_exported_names.sh): here, that
# the installed library is the one built, with both version nodes.
nodes="$(objdump -T "$prefix/$libdir/libqmcalendar.so.1.0.0" | awk '$NF ~ /^QMCALENDAR/ { print $(NF - 1) }' | sort -u | tr '\n' ' ')"
[ "$nodes" = "QMCALENDAR_1.0 QMCALENDAR_PRIVATE " ] || fail "the installed library's version nodes: $nodes"
for file in include/qm/Gtk3.h include/qm/Qt5.h "$libdir"/pkgconfig/qmcalendar-gtk3.pc "$libdir"/pkgconfig/qmcalendar-qt5.pc; do
  [ -f "$prefix/$file" ] || fail "$file is not installed"
done

# The program from the moved tree, which has the library linked in: its version, and the installed library
# found in the library folder and registered.
! ldd "$prefix/bin/qmcal" | grep -q libqmcalendar || fail "qmcal loads a library of ours: $(ldd "$prefix/bin/qmcal")"
[ "$("$prefix/bin/qmcal" --version)" = "qmcal 1.0.0" ] || fail "qmcal --version: $("$prefix/bin/qmcal" --version)"
registered="$("$prefix/bin/qmcal" register --registry "$scratch/registry.json")"
[ "$registered" = "registered $(realpath "$prefix/$libdir/libqmcalendar.so.1.0.0") in $scratch/registry.json" ] ||
  fail "qmcal register: $registered"
man -l "$prefix/share/man/man1/qmcal.1.gz" 2>&1 | grep -q "qmcal - a month calendar" || fail "the installed manual page"
cmp -s "$prefix/share/bash-completion/completions/qmcal" "$build/packaging/qmcal.bash" || fail "the installed completion"

# The embedding example through the CMake package; its build path points it at the installed library.
cmake -S "$source_dir/examples/embed" -B "$scratch/with-cmake" -G Ninja -DCMAKE_PREFIX_PATH="$prefix" >/dev/null
cmake --build "$scratch/with-cmake" >/dev/null
[ "$(loads "$scratch/with-cmake/embed" libqmcalendar.so.1)" = "$prefix/$libdir/libqmcalendar.so.1.0.0" ] ||
  fail "the example through the CMake package does not load the installed library"
check_embed "$scratch/with-cmake/embed"

# The same source through pkg-config.
export PKG_CONFIG_PATH="$prefix/$libdir/pkgconfig"
[ "$(pkg-config --modversion qmcalendar)" = 1.0.0 ] || fail "pkg-config --modversion qmcalendar"
# shellcheck disable=SC2046 # the flags are words
c++ -std=c++17 -Wall -Wextra -Werror -o "$scratch/with-pkg-config" "$source_dir/examples/embed/main.cpp" \
  $(pkg-config --cflags --libs qmcalendar)
LD_LIBRARY_PATH="$prefix/$libdir" check_embed "$scratch/with-pkg-config"
echo "installed, moved, and built against both ways"
