# Installs the build into the scratch folder's prefix and builds an adapter's example against it, in $program;
# the example must load the installed adapter and never SDL. The caller sets toolkit and example as the adapter
# example tests do.
cmake --install "$build" --prefix "$scratch/prefix" >/dev/null
prefix="$scratch/prefix"
cmake -S "$source_dir/examples/$example" -B "$scratch/example" -G Ninja -DCMAKE_PREFIX_PATH="$prefix" >/dev/null
cmake --build "$scratch/example" >/dev/null
program="$scratch/example/$example-calendar"
[ "$(loads "$program" libqmcalendar-$example.so.1)" = "$prefix/$libdir/libqmcalendar-$example.so.1.0.0" ] ||
  fail "the example does not load the installed $toolkit adapter"
# The adapter draws through the run time alone: it never loads SDL.
! ldd "$program" | grep -q libSDL2 || fail "the $toolkit example loads SDL2"

