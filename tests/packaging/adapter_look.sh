# The theme option in the adapter examples, shared by the GTK and Qt tests: under a dark theme (GTK_THEME=
# Adwaita:dark for GTK, a dark style sheet for Qt) the calendar with --toolkit-look shows the theme's dark
# background, light text and selection colour, and without the option the calendar's own look (white days, black
# text, the blue selection), pixels measured in the day cell left of the selected one. Sourced by
# adapter_example.sh with the program built; QM_TEST_SHOTS, if set, is a folder that keeps the screenshots.

case "$example" in
  gtk*)
    dark_env=(GTK_THEME=Adwaita:dark)
    dark_args=()
    dark_selection="#15539E"  # Adwaita's dark selection
    ;;
  *)
    printf '%s\n' "QWidget { background-color: #2b2b2b; color: #e8e8e8; selection-background-color: #2f6fbf;" \
      "selection-color: #ffffff; } QWidget:disabled { color: #7a7a7a; }" >"$WORK/dark.qss"
    dark_env=()
    dark_args=(-stylesheet "$WORK/dark.qss")
    dark_selection="#2F6FBF"
    ;;
esac

# Prints "BACKGROUND DARKEST LIGHTEST" of the day cell left of a selected cell LEFT TOP RIGHT BOTTOM in a PNG: its
# commonest colour and the least and greatest grey level (0..255) of its pixels.
cell_left_of() {
  local png="$1" left="$2" top="$3" right="$4" bottom="$5" width=$(($4 - $2 + 1))
  convert "$png" -crop "${width}x$((bottom - top + 1))+$((left - width))+$top" -depth 8 txt:- | awk '
    NR > 1 {
      count[$3]++
      split($2, c, "[(),]"); grey = (c[2] * 299 + c[3] * 587 + c[4] * 114) / 1000
      if (NR == 2 || grey < low) low = grey; if (NR == 2 || grey > high) high = grey
    }
    END { for (k in count) if (count[k] > most) { most = count[k]; back = k }; printf "%s %d %d\n", back, low, high }'
}

# Runs the example with the dark theme (and further arguments), finds its selected cell by COLOUR, and prints what
# cell_left_of measures; NAME names the screenshot.
measure_look() {
  local name="$1" colour="$2" left top right bottom
  shift 2
  env "${dark_env[@]}" "$program" "$@" 15 3 2001 "${dark_args[@]}" >"$WORK/out" 2>"$WORK/err" &
  APP_PID=$!
  wait_window "$window" >/dev/null
  read -r left top right bottom <<<"$(wait_colour "$WORK/$name.png" "$colour")"
  kill "$APP_PID"
  wait "$APP_PID" 2>/dev/null || true
  APP_PID=""
  if [ -n "${QM_TEST_SHOTS:-}" ]; then cp "$WORK/$name.png" "$QM_TEST_SHOTS/$example-$name.png"; fi
  cell_left_of "$WORK/$name.png" "$left" "$top" "$right" "$bottom"
}

start_xvfb
read -r background darkest lightest <<<"$(measure_look dark "$dark_selection" --toolkit-look)"
[ "$background" != "#FFFFFF" ] && [ "$darkest" -lt 80 ] && [ "$lightest" -gt 180 ] ||
  fail "the $toolkit example in the dark theme's look shows a day cell in $background, grey $darkest..$lightest"
dark="$background"
read -r background darkest lightest <<<"$(measure_look own "#0000FF")"
[ "$background" = "#FFFFFF" ] && [ "$darkest" -lt 60 ] ||
  fail "the $toolkit example in its own look shows a day cell in $background, grey $darkest..$lightest"
stop_xvfb
echo "the $toolkit example under a dark theme: days on $dark in the toolkit's look, on $background in its own"
