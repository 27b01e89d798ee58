# A cron or sudo job: no DISPLAY in its environment, the desktop's display named on the command line.
# no-display-variable
# expect: status 0, 2001-03-15
when=$(zenity --display="$DESKTOP_DISPLAY" --calendar --date-format=%F --day=15 --month=3 --year=2001)
echo "status $?, $when"
