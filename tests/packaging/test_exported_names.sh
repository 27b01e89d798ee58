#!/usr/bin/env bash
# Each shared library shows only documented names: every name it exports carries its version node; the names of
# the published node are the server exports and the classes and members of include/qm; the run time's private
# node of libqmcalendar.so holds only what the other libraries of the build call.
. "$(dirname "$0")/lib.sh"

headers="$(cat "$source_dir"/include/qm/*.h)"
# The words of the headers, once each, for looking names up.
words="$(grep -oE '[A-Za-z_][A-Za-z0-9_]*' <<<"$headers" | sort -u)"
documented() { grep -qx -- "$1" <<<"$words"; }

# exported LIBRARY: "name node" per defined dynamic symbol, demangled (the node symbols themselves left out).
exported() {
  nm -D --defined-only "$1" | awk '$2 != "A" { print $3 }' | c++filt | sed -E 's/@@?([A-Z0-9_.]+)$/ \1/'
}
# The class or function path of a demangled name: no "vtable for" and such, no arguments, no return type.
path_of() {
  sed -E 's/^(typeinfo name for|typeinfo for|vtable for|VTT for|guard variable for|non-virtual thunk to|virtual thunk to) //; s/\[abi:[a-z0-9]*\]//g; s/\(.*$//; s/^.* //' <<<"$1"
}

libraries=("$build/libqmcalendar.so.1")
for library in "$build"/libqmcalendar-*.so.1; do libraries+=("$library"); done
needed="$(for library in "${libraries[@]:1}"; do nm -D --undefined-only "$library" | awk '{ print $2 }'; done | c++filt |
  sed -E 's/@.*$//' | sort -u)"
for library in "${libraries[@]}"; do
  name="$(basename "$library" .so.1)"
  public="$(tr 'a-z-' 'A-Z_' <<<"${name#lib}")_1.0"
  count=0
  while read -r line; do
    symbol="${line% *}"
    node="${line##* }"
    count=$((count + 1))
    [ "$node" != "$line" ] || fail "$name exports $symbol without a version node"
    case "$node" in
      "$public")
        path="$(path_of "$symbol")"
        if [[ $path == *::* ]]; then
          [[ $path == qm::* ]] || fail "$name exports $symbol, outside namespace qm"
          IFS=':' read -ra parts <<<"${path#qm::}"
          for part in "${parts[@]}"; do
            [ -z "$part" ] || [ "${part#\~}" = "" ] || documented "${part#\~}" ||
              fail "$name exports $symbol: $part is in no header of include/qm"
          done
        else
          documented "$path" || fail "$name exports $symbol, which no header of include/qm declares"
        fi
        ;;
      QMCALENDAR_PRIVATE)
        [ "$name" = libqmcalendar ] || fail "$name exports $symbol in the run time's private node"
        grep -qxF -- "$symbol" <<<"$needed" ||
          fail "libqmcalendar's private node holds $symbol, which no library of the build calls"
        ;;
      *) fail "$name exports $symbol in the node $node, not $public" ;;
    esac
  done < <(exported "$library")
  [ "$count" -gt 0 ] || fail "$name exports nothing"
  echo "$name: $count names, each documented"
done
