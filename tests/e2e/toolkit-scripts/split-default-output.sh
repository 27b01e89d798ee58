# Splits the toolkit picker's default output, the locale's %x (%m/%d/%y in the C locale), on its slashes.
# expect: month=03 day=15 year=01
d=$(zenity --calendar --title="Due date" --day=15 --month=3 --year=2001) || exit 1
IFS=/ read -r m dd y <<<"$d"
echo "month=$m day=$dd year=$y"
