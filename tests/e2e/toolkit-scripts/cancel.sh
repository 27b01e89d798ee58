# Escape cancels: status 1 and nothing printed.
# keys: Escape
# expect: cancelled (1) []
d=$(zenity --calendar --title=Holiday)
echo "cancelled ($?) [$d]"
