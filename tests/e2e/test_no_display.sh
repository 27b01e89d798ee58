# Without a display the windowed commands say so and end with status 3 at once, instead of showing their
# windows nowhere and waiting for ever.
source "$(dirname "$0")/lib.sh"

for command in "pick --day=15 --month=3 --year=2001" "design $WORK/form.json"; do
  status=0
  # The bound turns a program that waits into a failure of this test rather than of the whole suite.
  env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER timeout 20 "$QMCAL" $command >"$WORK/out" 2>"$WORK/err" || status=$?
  expect_eq "$status" 3 "status of $command without a display"
  grep -q "needs a display" "$WORK/err" || fail "$command: no word of the display: $(cat "$WORK/err")"
  expect_eq "$(cat "$WORK/out")" "" "output of $command without a display"
done
[ ! -e "$WORK/form.json" ] || fail "design wrote its form without a display"
