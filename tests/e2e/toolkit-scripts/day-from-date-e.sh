# The initial date from date(1): %e pads days 1 to 9 with a space, %m keeps a leading zero.
# expect: 2001-03-05
base=2001-03-05
zenity --calendar --day="$(date -d "$base" +%e)" --month="$(date -d "$base" +%m)" --year="$(date -d "$base" +%Y)" \
  --date-format=%F
