# Epoch seconds of a day whose midnight São Paulo's clocks skipped (summer time from 00:00, 2016-10-16) name
# that day, not the evening before.
# expect: 2016-10-16
s=$(TZ=America/Sao_Paulo zenity --calendar --day=16 --month=10 --year=2016 --date-format=%s) || exit 1
TZ=America/Sao_Paulo date -d "@$s" +%F
