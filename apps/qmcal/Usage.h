// What qmcal accepts, command by command: the one source of its option lists, --help, manual page and completion.
#pragma once
#include <array>
#include <cstddef>
#include <iosfwd>
#include <span>
#include <string>
#include <vector>

#include "apps/qmcal/Options.h"

namespace qm::qmcal {

// One option. A value named FILE, FILE.png or LIBRARY is a path (the shell completes file names for it).
struct OptionUsage {
  const char* name;             // without dashes: "date" for --date, "o" for -o
  const char* value;            // what the value stands for ("YYYY-MM-DD"); nullptr for a flag
  const char* text;             // what it does; each "\n" starts a continuation line
  const char* alias = nullptr;  // a second name of the same option ("output" beside "o")
};

// An option with what it does to the settings its command reads (Target): the one row that names the option.
template <class Target>
struct OptionRow {
  OptionUsage usage;
  void (*apply)(Target& target, const ParsedOption& option);
};

// The rows' usages, in their order, for a command's CommandUsage.
template <class Target, size_t N>
constexpr std::array<OptionUsage, N> UsagesOf(const OptionRow<Target> (&rows)[N]) {
  std::array<OptionUsage, N> usages{};
  for (size_t i = 0; i < N; ++i) usages[i] = rows[i].usage;
  return usages;
}

// The row of an option's name or alias, or nullptr (--help has none: every command takes it).
template <class Target, size_t N>
const OptionRow<Target>* RowOf(const OptionRow<Target> (&rows)[N], const std::string& name) {
  for (const OptionRow<Target>& row : rows)
    if (name == row.usage.name || (row.usage.alias && name == row.usage.alias)) return &row;
  return nullptr;
}

// Applies the options in the order given, each by the row of its name or alias. --help, which every command
// takes, sets `help`; the options after it still apply (and may still be refused).
template <class Target, size_t N>
void ApplyOptions(const std::vector<ParsedOption>& options, const OptionRow<Target> (&rows)[N], Target& target,
                  bool& help) {
  for (const ParsedOption& o : options) {
    if (o.name == "help") help = true;
    if (const OptionRow<Target>* row = RowOf(rows, o.name)) row->apply(target, o);
  }
}

// An item described beside the options, as a term and its text (the host's script commands, exit statuses).
struct TermUsage {
  const char* term;
  const char* text;
};

// One subcommand. Every subcommand also takes --help.
struct CommandUsage {
  const char* name;                           // "render"
  const char* synopsis;                       // what follows "qmcal render": "[OPTIONS] -o FILE.png"
  const char* summary;                        // one line for the list of commands
  const char* description;                    // the paragraph at the top of its help; "\n" breaks a line
  std::span<const OptionUsage> options = {};  // in the order its help lists them
  const char* termsTitle = nullptr;           // the heading of `terms`
  std::span<const TermUsage> terms = {};
  const char* notes = nullptr;  // a closing paragraph (output, exit statuses)
};

// The program as a whole: its own options, its commands and what they share.
struct ProgramUsage {
  const char* name;
  const char* version;
  const char* summary;  // the manual page's one line after the name
  const char* description;
  std::span<const OptionUsage> options;
  std::vector<const CommandUsage*> commands;
  std::span<const TermUsage> exitStatuses;
  std::span<const TermUsage> environment;
};

// The --help option every subcommand takes.
extern const OptionUsage HelpOption;

// An option's name as typed: "--date" for "date", "-o" for "o".
std::string DashedName(const char* name);
// A command's options with --help last, as its help, its manual section and its completion list them.
std::vector<OptionUsage> AllOptions(const CommandUsage& command);
// What the parser accepts for a command: every option and alias, and --help.
std::vector<OptionSpec> OptionSpecs(const CommandUsage& command);
// A command's option names as typed: "--date", "-o", "--output", ..., "--help".
std::vector<std::string> OptionSpellings(const CommandUsage& command);
// The term of an option in help text: "--date=YYYY-MM-DD", "-o FILE.png, --output=FILE.png", "--open-list".
std::string OptionTerm(const OptionUsage& option);
// Whether an option's value is a path.
bool TakesPath(const OptionUsage& option);

// `qmcal COMMAND --help`.
std::string FormatHelp(const CommandUsage& command);
// `qmcal --help`: the commands with their synopses and summaries, and the program's options.
std::string FormatProgramHelp(const ProgramUsage& program);
// `qmcal --man`: the manual page qmcal(1) in roff.
void WriteManPage(const ProgramUsage& program, std::ostream& out);
// `qmcal --bash-completion`: a bash script completing the commands, their options and path values.
void WriteBashCompletion(const ProgramUsage& program, std::ostream& out);

}  // namespace qm::qmcal
