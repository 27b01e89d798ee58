# The picker's title reaches the window system in the encoding each name's type says: _NET_WM_NAME holds the
# UTF-8 bytes; WM_NAME is STRING (Latin-1 bytes) for a title Latin-1 holds, and not STRING for one it does not.
source "$(dirname "$0")/lib.sh"
start_xvfb
trap stop_xvfb EXIT

# The bytes of a window's property as xprop prints them in hex: "0x44, 0x61, ...".
property_bytes() {
  xprop -id "$1" -notype -f "$2" 8x "$2" | sed 's/^[^=]*= //'
}
hex_of() {
  printf '%s' "$1" | od -An -tx1 -v | tr -s ' \n' ' ' | sed 's/^ //; s/ $//; s/\([0-9a-f][0-9a-f]\)/0x\1,/g; s/,$//'
}

# title | WM_NAME's bytes when STRING ("" when it must not be STRING)
cases=(
  "Datum wählen|0x44, 0x61, 0x74, 0x75, 0x6d, 0x20, 0x77, 0xe4, 0x68, 0x6c, 0x65, 0x6e"
  "日付を選ぶ|"
  "Pick|0x50, 0x69, 0x63, 0x6b"
)
for case in "${cases[@]}"; do
  title="${case%%|*}" latin1="${case#*|}"
  start_app pick --timeout=60 "--title=$title"
  id="$(wait_window "$title")"
  expect_eq "$(property_bytes "$id" _NET_WM_NAME)" "$(hex_of "$title")" "_NET_WM_NAME of \"$title\""
  type="$(xprop -id "$id" WM_NAME | sed -n 's/^WM_NAME(\([A-Z_0-9]*\)).*/\1/p')"
  if [ -n "$latin1" ]; then
    expect_eq "$type" STRING "WM_NAME's type for \"$title\""
    expect_eq "$(property_bytes "$id" WM_NAME)" "$latin1" "WM_NAME's Latin-1 bytes for \"$title\""
  else
    case "$type" in
      COMPOUND_TEXT | UTF8_STRING) ;;
      *) fail "WM_NAME of \"$title\" is typed \"$type\", which cannot hold it" ;;
    esac
  fi
  kill "$APP_PID"
  wait_app
done
