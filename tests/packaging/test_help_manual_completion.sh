#!/usr/bin/env bash
# The manual page and the bash completion agree with --help: every command, option and script command that help
# shows is on the page (man -l), in its command's section, and every option completes in bash; every option help
# shows is one the program accepts, and one it does not show is refused.
. "$(dirname "$0")/lib.sh"

page="$build/packaging/qmcal.1"
completion="$build/packaging/qmcal.bash"
# What the build wrote is what the program writes now.
"$qmcal" --man | cmp -s - "$page" || fail "$page is not what qmcal --man writes"
"$qmcal" --bash-completion | cmp -s - "$completion" || fail "$completion is not what qmcal --bash-completion writes"
groff -man -ww -z "$page" 2>"$scratch/groff.log" || fail "groff cannot set the page"
[ ! -s "$scratch/groff.log" ] || { cat "$scratch/groff.log"; fail "groff warns about the page"; }
MANWIDTH=200 man -l "$page" >"$scratch/man.txt" 2>"$scratch/man.log" || { cat "$scratch/man.log"; fail "man -l"; }

# The terms of a help text: each line's start up to two spaces, on lines that start with two spaces and a word.
terms_of() { sed -nE 's/^  ([^ ].*)$/\1/p' | sed -E 's/  .*//'; }
# The option spellings in terms ("-o FILE.png, --output=FILE.png" gives -o and --output), with "value" after
# those that take one.
options_of() {
  grep -E '^-' | tr ',' '\n' | sed -E 's/^ +//' | sed -nE 's/^(-[a-zA-Z0-9]|--[a-z][a-z0-9-]*)([= ].+)?$/\1 \2/p' |
    awk '{ print $1, (NF > 1 ? "value" : "flag") }'
}
# A part of the rendered page: from the line that is `heading` (after its indent) to the next heading.
section() {
  awk -v heading="$1" '
    { line = $0; sub(/^ +/, "", line) }
    on && (/^[A-Z]/ || /^   [^ ]/) { exit }
    line == heading && (/^[A-Z]/ || /^   [^ ]/) { on = 1; next }
    on { print line }' "$scratch/man.txt"
}
# Whether a line of the section starts with the term.
term_in() { awk -v term="$1" 'index($0, term) == 1 { found = 1 } END { exit !found }' <<<"$2"; }
# What bash offers for the words given, the last being the word typed so far.
completions() {
  bash -c '. "$1"; shift; COMP_WORDS=("$@"); COMP_CWORD=$(($# - 1)); _qmcal; printf "%s\n" "${COMPREPLY[@]}"' \
    _ "$completion" "$@" | sort
}

help="$("$qmcal" --help)"
mapfile -t commands < <(awk '/^commands:/ { on = 1; next } /^$/ { on = 0 } on && /^  [a-z]/ { print $1 }' <<<"$help")
mapfile -t synopses < <(awk '/^commands:/ { on = 1; next } /^$/ { on = 0 } on && /^  [a-z]/ { sub(/^  /, ""); print }' <<<"$help")
[ "${#commands[@]}" -ge 6 ] || fail "qmcal --help lists ${#commands[@]} commands"
program_options="$(awk '/^options:/ { on = 1; next } /^$/ { on = 0 } on' <<<"$help" | terms_of | options_of)"

options_section="$(section OPTIONS)"
while read -r option _; do
  term_in "$option" "$options_section" || fail "the page's OPTIONS lack $option"
done <<<"$program_options"
expected="$( (printf '%s\n' "${commands[@]}"; awk '{ print $1 }' <<<"$program_options") | sort)"
[ "$(completions qmcal "")" = "$expected" ] || fail "bash offers for the command: $(completions qmcal "" | tr '\n' ' ')"

for i in "${!commands[@]}"; do
  command="${commands[$i]}"
  command_help="$("$qmcal" "$command" --help)"
  text="$(section "qmcal ${synopses[$i]}")"
  [ -n "$text" ] || fail "the page has no section \"qmcal ${synopses[$i]}\""
  # Every term of the command's help, options and script commands alike, starts a line of its section.
  while read -r term; do
    term_in "$term" "$text" || fail "the page's section of $command lacks \"$term\""
  done < <(terms_of <<<"$command_help")

  options="$(terms_of <<<"$command_help" | options_of)"
  [ -n "$options" ] || fail "qmcal $command --help shows no option"
  [ "$(completions qmcal "$command" -)" = "$(awk '{ print $1 }' <<<"$options" | sort)" ] ||
    fail "bash offers for $command: $(completions qmcal "$command" - | tr '\n' ' ')"
  # The program accepts each option shown: one that takes a value asks for it, a flag goes with --help.
  while read -r option kind; do
    if [ "$kind" = value ]; then
      message="$("$qmcal" "$command" "$option" 2>&1)" && fail "qmcal $command $option ran without its value"
      [ "$message" = "qmcal $command: option $option needs a value" ] || fail "qmcal $command $option: $message"
    else
      "$qmcal" "$command" "$option" --help | cmp -s - <(echo "$command_help") || fail "qmcal $command $option --help"
    fi
  done <<<"$options"
  message="$("$qmcal" "$command" --no-such-option 2>&1)" && fail "qmcal $command took --no-such-option"
  [ "$message" = "qmcal $command: unknown option --no-such-option" ] || fail "qmcal $command --no-such-option: $message"
done

# Path values complete as file names, in both spellings; other values complete as nothing.
touch "$scratch/picture.png"
[ "$(completions qmcal render -o "$scratch/pic")" = "$scratch/picture.png" ] || fail "no file name after -o"
[ "$(completions qmcal render --form = "$scratch/pic")" = "$scratch/picture.png" ] || fail "no file name after --form="
[ -z "$(completions qmcal render --date "")" ] || fail "bash offers a value for --date"
echo "${#commands[@]} commands: help, manual page, completion and parser agree"
