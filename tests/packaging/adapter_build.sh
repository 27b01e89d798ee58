# Installs the build into the scratch folder's prefix and builds an adapter's example against it, in $program;
# the example must load the installed adapter and never SDL. The caller sets toolkit and example as the adapter
# example tests do.
build_example "$example" example
program="$scratch/example/$example-calendar"
[ "$(loads "$program" libqmcalendar-$example.so.1)" = "$prefix/$libdir/libqmcalendar-$example.so.1.0.0" ] ||
  fail "the example does not load the installed $toolkit adapter"
# The adapter draws through the run time alone: it never loads SDL.
! ldd "$program" | grep -q libSDL2 || fail "the $toolkit example loads SDL2"

