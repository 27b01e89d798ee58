# yad's calendar with its placement and week options; its default output is the locale's %x too.
# expect: 03/15/01
yad --calendar --center --on-top --show-weeks --day=15 --month=3 --year=2001
