# The same split under en_US, whose %x is %m/%d/%Y: the year comes whole.
# locale: en_US.UTF-8
# expect: due 2001-03-15
d=$(zenity --calendar --day=15 --month=3 --year=2001) || exit 1
IFS=/ read -r m dd y <<<"$d"
echo "due $y-$m-$dd"
