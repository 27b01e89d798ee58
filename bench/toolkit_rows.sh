# bench/run's toolkit rows: each adapter's example (examples/gtk3, examples/qt5 built for Qt 5 and Qt 6, and
# examples/gtk4 where built) beside the same program with the toolkit's own calendar (bench/peers/*ExamplePeer.cpp):
# start to first frame and peak memory, then 60 Right and Left presses through XTest with the CPU time of the
# program and of the X server per press, each run's load average taken beside it. Every run of a key row prints
# the day changes the program saw (a press that moved no day moves no row) and keeps a picture of the window after
# its first press. Sourced by bench/run, which has started the X server ($xvfb_pid) and set build, out, rounds,
# startup_runs and keys.

toolkit_pairs=()
for toolkit in gtk3 qt5 qt6 gtk4; do
  if [ -x "$build/bench/example_$toolkit" ] && [ -x "$build/bench/peer_example_$toolkit" ]; then
    toolkit_pairs+=("$toolkit")
  fi
done

# The program of a row: ours (example) or the toolkit's calendar (peer).
toolkit_program() {
  if [ "$1" = example ]; then echo "$build/bench/example_$2"; else echo "$build/bench/peer_example_$2"; fi
}

toolkit_rows() {
  local round run toolkit program probe frame peak load moved
  local -a cmd
  if [ ${#toolkit_pairs[@]} -eq 0 ]; then
    echo "bench/run: no toolkit examples built; their rows stay empty" >&2
    return
  fi
  echo "bench/run: toolkit examples beside their toolkits' calendars (${toolkit_pairs[*]}), $rounds rounds" >&2
  for round in $(seq "$rounds"); do
    for toolkit in "${toolkit_pairs[@]}"; do
      for program in example peer; do
        cmd=("$(toolkit_program "$program" "$toolkit")")
        read -r load _ </proc/loadavg
        probe=$(QT_QPA_PLATFORM=xcb "$build/bench/key_to_damage" --keys "$keys" --server-pid "$xvfb_pid" \
          --shot "$out/toolkit-$toolkit-$program-$round.ppm" -- "${cmd[@]}" 15 3 2001 2>/dev/null) || true
        moved=$(grep -c '^changed ' <<<"$probe" || true)
        echo "toolkitkey $toolkit $program $(awk '/^key_ms/ {print $2}' <<<"$probe" | grep . || echo nan)" \
          "$(awk '/^client_us_per_key/ {print $2}' <<<"$probe" | grep . || echo nan)" \
          "$(awk '/^server_us_per_key/ {print $2}' <<<"$probe" | grep . || echo nan) $moved $load" \
          >>"$out/toolkit.txt"
        echo "toolkitchanged $toolkit $program $(awk '/^key_changed/ {$1 = ""; print}' <<<"$probe")" \
          >>"$out/toolkit-changed.txt"
      done
    done
  done
  echo "bench/run: toolkit examples' start-up, $startup_runs runs each" >&2
  for run in $(seq "$startup_runs"); do
    for toolkit in "${toolkit_pairs[@]}"; do
      for program in example peer; do
        cmd=("$(toolkit_program "$program" "$toolkit")")
        read -r load _ </proc/loadavg
        rm -f "$out/time.txt"
        frame=$("$build/bench/first_frame" -- /usr/bin/time -v -o "$out/time.txt" "${cmd[@]}" 15 3 2001 \
          2>/dev/null | awk '/^frame_ms/ {print $2}') || true
        peak=$(awk -F: '/Maximum resident set size/ {gsub(/ /, "", $2); print $2}' "$out/time.txt" 2>/dev/null || true)
        echo "toolkitstart $toolkit $program ${frame:-nan} ${peak:-nan} $load" >>"$out/toolkit.txt"
      done
    done
  done
}
