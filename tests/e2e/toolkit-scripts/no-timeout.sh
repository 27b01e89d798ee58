# A negative timeout is none: the picker waits for the user.
# expect: picked 01/02/03
if d=$(zenity --calendar --timeout=-1 --day=2 --month=1 --year=2003); then echo "picked $d"; else echo "status $?"; fi
