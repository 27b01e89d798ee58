// The command line of a subcommand: options as --name=value, --name value or --flag, and plain arguments.
#pragma once
#include <stdexcept>
#include <string>
#include <vector>

namespace qm::qmcal {

// A bad command line. The message names the option; the program prints it on one line and exits with 2.
class UsageError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Exit statuses shared by the subcommands.
constexpr int ExitOk = 0;
constexpr int ExitCancelled = 1;
constexpr int ExitUsage = 2;
constexpr int ExitFailed = 3;
constexpr int ExitTimeout = 5;

struct OptionSpec {
  std::string name;  // without dashes: "date" for --date, "o" for -o
  bool takesValue = true;
};

struct ParsedOption {
  std::string name;
  std::string value;  // empty for a flag
  bool hasValue = false;
  bool inlineValue = false;  // written as --name=value
  // The option as the user wrote it, for messages: "--day=32", "--day 32" or "-o out.png".
  std::string Spelling() const;
};

struct ParsedArgs {
  std::vector<ParsedOption> options;  // in the order given; an option may repeat
  std::vector<std::string> positional;
};

// Reads the arguments after the subcommand. Options are --name=value, --name value, -o value (one-letter
// names) and --flag; "--" ends the options. An unknown option, a missing value, or a value given to a flag
// throws UsageError naming it.
ParsedArgs ParseArgs(const std::vector<std::string>& args, const std::vector<OptionSpec>& specs);

}  // namespace qm::qmcal
