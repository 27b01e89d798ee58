#!/usr/bin/env bash
# Builds the calendar API's examples (examples/calendar) from the development packages as a developer has them,
# and runs each on a private X server: what each prints, the colours its window shows, and the events real keys
# and the wheel give. The packages are made by CPack and unpacked into a root of the test's own, where pkg-config
# finds them by its sysroot rules: no root privileges, nothing on the machine read or changed. The locales outside
# the calendar's ten are compiled by the test.
. "$(dirname "$0")/lib.sh"
use_private_display
cpack --config "$build/CPackConfig.cmake" -G DEB -B "$scratch/debs" -D 'CPACK_COMPONENTS_ALL=Runtime;RuntimeDev;Screen;ScreenDev' \
  >"$scratch/cpack.log" 2>&1 || { cat "$scratch/cpack.log"; fail "cpack -G DEB"; }
root="$scratch/root"
for package in libqmcalendar1 libqmcalendar-dev libqmcalendar-sdl1 libqmcalendar-sdl-dev; do
  dpkg-deb -x "$(ls "$scratch"/debs/"$package"_1.0.0-1_*.deb)" "$root" || fail "no package $package"
done
export PKG_CONFIG_SYSROOT_DIR="$root" PKG_CONFIG_LIBDIR="$root/usr/$libdir/pkgconfig"
flags="$(pkg-config --cflags --libs qmcalendar-sdl)" && flags="${flags% }" || fail "pkg-config finds no qmcalendar-sdl in the packages"
expect_eq "$flags" "-I$root/usr/include -L$root/usr/$libdir -lqmcalendar-sdl -lqmcalendar" "pkg-config's flags"
mkdir -p "$scratch/examples"
for example in values locale navigation extras; do
  # shellcheck disable=SC2086 # the flags are words
  c++ -std=c++17 -Wall -Wextra -Werror "$source_dir/examples/calendar/$example.cpp" $flags -o "$scratch/examples/$example" ||
    fail "the $example example does not build from the packages"
done
export LD_LIBRARY_PATH="$root/usr/$libdir"
for library in libqmcalendar.so.1 libqmcalendar-sdl.so.1; do
  [ "$(loads "$scratch/examples/values" "$library")" = "$(realpath "$root/usr/$libdir/$library")" ] ||
    fail "the examples load $library from $(loads "$scratch/examples/values" "$library"), not from the packages"
done

start_xvfb
# start NAME TITLE: starts example NAME and waits until its window TITLE shows the calendar's header band.
start() {
  "$scratch/examples/$1" >"$WORK/out" 2>"$WORK/err" &
  APP_PID=$!
  WINDOW="$(wait_window "$2")"
  wait_colour "$WORK/$1.png" "#C0C0C0" >/dev/null
}
# finish NAME: Return closes the example; its status must be 0.
finish() {
  xdotool key Return
  wait_app
  expect_eq "$STATUS" 0 "$1's exit status"
}

# Typed values: the refusals name the values; the selection is orange and two days green; Right then Return.
start values Values
wait_colour "$WORK/values.png" "#FF8000" >/dev/null
[ -n "$(colour_box "$WORK/values.png" "#008000")" ] || fail "the marked days do not show green"
xdotool key Right
finish values
expect_eq "$(cat "$WORK/out")" "refused: no such date: 31.2.2001 (day.month.year, years 100..9999)
refused: no such language: 42 (0..9)
refused: no such weekday: 0 (1..7)
refused: no such colour: 0x01000000 (0x00BBGGRR or 0x80000000 plus an index)
März, week from Mo, 2 marks
changed 2001-03-16
selected 2001-03-16" "what the values example printed"

# Locales: Russian and Japanese are none of the ten; German is, with Monday first; the C locale keeps the
# control's English and Sunday.
locales="$WORK/locales"
for name in ru_RU.UTF-8 ja_JP.UTF-8 de_DE.UTF-8; do
  bash "$source_dir/scripts/make-test-locale.sh" "$name" "$locales" >/dev/null 2>&1 || [ -e "$locales/$name/LC_TIME" ] ||
    fail "localedef could not make $name"
done
expect_locale() {
  LOCPATH="$locales" LC_ALL="$1" start locale Locale
  cp "$WORK/locale.png" "$WORK/locale-$1.png"
  finish locale
  expect_eq "$(cat "$WORK/out")" "$2" "what the calendar showed in $1"
}
expect_locale ru_RU.UTF-8 "locale ru_RU.UTF-8, its own names, right to left no
months Январь Февраль Март
week from Пн"
expect_locale ja_JP.UTF-8 "locale ja_JP.UTF-8, its own names, right to left no
months 1月 2月 3月
week from 日"
expect_locale de_DE.UTF-8 "locale de_DE.UTF-8, built-in names, right to left no
months Januar Februar März
week from Mo"
expect_locale C "locale C, built-in names, right to left no
months January February March
week from Su"

# Quick navigation from 31 January 2001: keys on the focused calendar, then two notches of the wheel over it.
start navigation Navigation
xdotool key Next key shift+Next key shift+Prior key Home key End key Prior
read -r x y w h < <(window_geometry "$WINDOW")
xdotool mousemove $((x + w / 2)) $((y + h / 2)) click 5 click 4
sleep 0.3
finish navigation
expect_eq "$(cat "$WORK/out")" "changed 2001-02-28
changed 2002-02-28
changed 2001-02-28
changed 2001-02-01
changed 2001-02-28
changed 2001-01-28
changed 2001-02-28
changed 2001-01-28" "the dates quick navigation gave"

# The range ends today: Right is refused; today's frame is magenta and the days outside are drawn disabled.
start extras Extras
wait_colour "$WORK/extras.png" "#FF00FF" >/dev/null
[ -n "$(colour_box "$WORK/extras.png" "#F0F0F0")" ] || fail "no day shows disabled"
xdotool key Right
finish extras
grep -q '^changed' "$WORK/out" && fail "a day past the range was selected: $(cat "$WORK/out")"
expect_eq "$(grep -c '^selected ' "$WORK/out")" 1 "the dates the extras example chose"
[ -z "${QM_KEEP_SHOTS:-}" ] || cp "$WORK"/*.png "$QM_KEEP_SHOTS"/
echo "the calendar API's examples, built from the development packages, showed and announced what they set"
