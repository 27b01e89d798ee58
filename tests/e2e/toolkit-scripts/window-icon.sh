# The standard icons by the icon theme rules: a theme (Adwaita's layout) that keeps dialog-information only in its
# legacy folder still gives the window its icon.
# keys: none
# expect: icon 24 x 24, picked 03/15/01
share="$SCRIPT_WORK/share"
mkdir -p "$share/icons/Adwaita/24x24/legacy"
printf '[Icon Theme]\nName=Adwaita\nInherits=hicolor\nDirectories=24x24/legacy\n\n[24x24/legacy]\nSize=24\nType=Fixed\n' \
  >"$share/icons/Adwaita/index.theme"
convert -size 24x24 xc:'#3366cc' "$share/icons/Adwaita/24x24/legacy/dialog-information.png"
HOME="$SCRIPT_WORK" XDG_DATA_HOME="$share" XDG_DATA_DIRS="$share" \
  zenity --calendar --window-icon=info --day=15 --month=3 --year=2001 >"$SCRIPT_WORK/icon-picked" &
pid=$!
id=""
until [ -n "$id" ]; do id="$(xdotool search --onlyvisible --class zenity 2>/dev/null | head -n 1)"; sleep 0.05; done
# xprop shows the icon's size before its picture: "Icon (24 x 24):".
size="$(xprop -id "$id" _NET_WM_ICON | sed -nE 's/.*Icon \(([0-9]+ x [0-9]+)\).*/\1/p' | head -n 1)"
xdotool key Return
wait "$pid"
echo "icon ${size:-none}, picked $(cat "$SCRIPT_WORK/icon-picked")"
