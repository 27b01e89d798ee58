# Hands the picked date to date -d: the default output as it is, and an ISO pattern with arithmetic on it.
# expect: 2001-03-15 was a Thursday
# expect: the day after 2024-02-28 is 2024-02-29
picked=$(zenity --calendar --day=15 --month=3 --year=2001) || exit 1
echo "$(date -d "$picked" +%F) was a $(date -d "$picked" +%A)"
iso=$(zenity --calendar --date-format=%Y-%m-%d --day=28 --month=2 --year=2024) || exit 1
echo "the day after $iso is $(date -d "$iso + 1 day" +%F)"
