// The bash completion of qmcal, written from the same descriptions as --help: commands, options, path values.
#include <ostream>
#include <string>

#include "apps/qmcal/Usage.h"

namespace qm::qmcal {

namespace {

// Writes a bash script to a stream, building each part from the program's usage tables.
// WriteBashCompletion puts out the reply helper and the start of the completion function, then has
// WriteCommand add one case arm per command, then the common tail. The order matters in the
// script: the start sets cur, prev and valueOnly, an arm reads them and sets options, and the tail
// offers those options.
std::string Joined(const std::vector<std::string>& words) {
  std::string s;
  for (const std::string& w : words) s += (s.empty() ? "" : " ") + w;
  return s;
}

// The spellings of a command's options whose value is a path (wantPath) or another value.
std::string ValueOptions(const CommandUsage& c, bool wantPath) {
  std::vector<std::string> names;
  for (const OptionUsage& o : AllOptions(c)) {
    if (!o.value || TakesPath(o) != wantPath) continue;
    names.push_back(DashedName(o.name));
    if (o.alias) names.push_back(DashedName(o.alias));
  }
  std::string pattern;
  // Bash separates the alternatives of a case pattern with "|", so names x and y give x|y. No
  // names give an empty string, which makes WriteCommand leave that line out.
  for (const std::string& n : names) pattern += (pattern.empty() ? "" : "|") + n;
  return pattern;
}

// The case arm of one command: values after its options, else its option names.
void WriteCommand(std::ostream& out, const CommandUsage& c) {
  out << "    " << c.name << ")\n";
  const std::string paths = ValueOptions(c, true), others = ValueOptions(c, false);
  // An empty pattern would be a syntax error in the script. A value that is not a path returns
  // with no suggestions, so option names are not offered in its place.
  if (!paths.empty() || !others.empty()) {
    out << "      case $prev in\n";
    if (!paths.empty()) out << "        " << paths << ") _qmcal_reply -f \"$cur\"; return 0 ;;\n";
    if (!others.empty()) out << "        " << others << ") return 0 ;;\n";
    out << "      esac\n";
  }
  out << "      options=\"" << Joined(OptionSpellings(c)) << "\" ;;\n";
}

}  // namespace

void WriteBashCompletion(const ProgramUsage& p, std::ostream& out) {
  std::vector<std::string> first;
  for (const CommandUsage* c : p.commands) first.push_back(c->name);
  for (const OptionUsage& o : p.options) first.push_back(DashedName(o.name));
  std::string fn = "_";
  fn += p.name;
  // For the words `qmcal cmd --name = va`, COMP_CWORD is 4 and prev is "=", so prev becomes word
  // 2, --name.
  out << "# bash completion for " << p.name << ", written by `" << p.name
      << " --bash-completion` from the program's own table of commands.\n"
      << "_qmcal_reply() {\n"
      << "  if [ \"$1\" = -f ]; then\n"
      << "    compopt -o filenames 2>/dev/null\n"
      << "    mapfile -t COMPREPLY < <(compgen -f -- \"$2\")\n"
      << "  else\n"
      << "    mapfile -t COMPREPLY < <(compgen -W \"$1\" -- \"$2\")\n"
      << "  fi\n"
      << "}\n"
      << fn << "() {\n"
      << "  local cur=${COMP_WORDS[COMP_CWORD]} prev=${COMP_WORDS[COMP_CWORD-1]} options valueOnly=\n"
      << "  COMPREPLY=()\n"
      << "  if ((COMP_CWORD == 1)); then\n"
      << "    _qmcal_reply \"" << Joined(first) << "\" \"$cur\"\n"
      << "    return 0\n"
      << "  fi\n"
      << "  # Bash splits --name=value at the \"=\": the option is then the word before it.\n"
      << "  if [ \"$cur\" = \"=\" ]; then\n"
      << "    cur= valueOnly=1\n"
      << "  elif [ \"$prev\" = \"=\" ] && ((COMP_CWORD > 2)); then\n"
      << "    prev=${COMP_WORDS[COMP_CWORD-2]} valueOnly=1\n"
      << "  fi\n"
      << "  case ${COMP_WORDS[1]} in\n";
  for (const CommandUsage* c : p.commands) WriteCommand(out, *c);
  // With valueOnly still set here, no arm took the value, and option names would be wrong after
  // "=".
  out << "    *) return 0 ;;\n"
      << "  esac\n"
      << "  [ -n \"$valueOnly\" ] && return 0\n"
      << "  _qmcal_reply \"$options\" \"$cur\"\n"
      << "}\n"
      << "complete -F " << fn << " " << p.name << "\n";
}

}  // namespace qm::qmcal
