# Under Russian, Japanese, Polish, Turkish and Arabic locales (compiled here into the test's own folder) the dialog
# speaks that language: the title and buttons from the program's catalogs, the calendar's month and weekday names
# from the locale, and with --calendar the date printed as the locale's %x. The screenshots stay in the test's
# folder (QM_E2E_SHOTS names another) to be looked at.
source "$(dirname "$0")/lib.sh"
command -v localedef >/dev/null || fail "the test needs localedef (libc-bin)"
shots="${QM_E2E_SHOTS:-$WORK}"
mkdir -p "$shots"
export LOCPATH="$WORK/locale"
unset LC_ALL LC_MESSAGES LC_TIME LANGUAGE
start_xvfb
trap stop_xvfb EXIT

# locale, the title the catalog gives, and %x of 15 March 2001 as the locale's d_fmt writes it.
while IFS='|' read -r locale title printed; do
  # localedef may end with status 1 over warnings of the sources while the locale it wrote is whole.
  bash "$(dirname "$0")/../../scripts/make-test-locale.sh" "$locale" "$LOCPATH" >/dev/null 2>&1 ||
    [ -e "$LOCPATH/$locale/LC_CTYPE" ] || fail "could not make $locale (the locales package)"
  LANG="$locale" start_app pick --calendar --timeout=60 --day=15 --month=3 --year=2001
  id="$(wait_window "$title")"
  wait_colour "$WORK/shot.png" "#0000FF" >/dev/null
  read -r x y w h <<<"$(window_geometry "$id")"
  convert "$WORK/shot.png" -crop "${w}x${h}+${x}+${y}" +repage "$shots/pick-${locale%%.*}.png"
  xdotool key Return
  wait_app
  expect_eq "$STATUS $(cat "$WORK/out")" "0 $printed" "the date picked under $locale"
done <<'LOCALES'
ru_RU.UTF-8|Выберите дату|15.03.2001
ja_JP.UTF-8|日付を選択|2001年03月15日
pl_PL.UTF-8|Wybierz datę|15.03.2001
tr_TR.UTF-8|Bir tarih seçin|15-03-2001
ar_EG.UTF-8|اختر تاريخًا|15 مار, 2001
LOCALES
