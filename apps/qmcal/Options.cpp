// Reading a subcommand's options and plain arguments.
#include "apps/qmcal/Options.h"

#include <algorithm>

namespace qm::qmcal {

namespace {

// The pointer leads into the caller's vector and holds only while that stays unchanged.
const OptionSpec* FindSpec(const std::vector<OptionSpec>& specs, const std::string& name) {
  auto it = std::find_if(specs.begin(), specs.end(), [&](const OptionSpec& s) { return s.name == name; });
  return it == specs.end() ? nullptr : &*it;
}

std::string Dashed(const std::string& name) { return (name.size() == 1 ? "-" : "--") + name; }

}  // namespace

std::string ParsedOption::Spelling() const {
  // Asks hasValue, not whether the value is empty: "--title=" is spelled back with its "=".
  if (!hasValue) return Dashed(name);
  return Dashed(name) + (inlineValue ? "=" : " ") + value;
}

ParsedArgs ParseArgs(const std::vector<std::string>& args, const std::vector<OptionSpec>& specs) {
  ParsedArgs parsed;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    if (arg == "--") {
      // Everything after "--" is plain, dashes or not; the "--" itself is dropped.
      parsed.positional.insert(parsed.positional.end(), args.begin() + static_cast<long>(i) + 1, args.end());
      break;
    }
    bool longOption = arg.size() > 2 && arg.compare(0, 2, "--") == 0;
    // A lone "-" is no option and ends up among the plain arguments.
    bool shortOption = !longOption && arg.size() == 2 && arg[0] == '-' && arg[1] != '-';
    if (!longOption && !shortOption) {
      // Letters cannot be bundled or joined to a value: "-ofile" is refused whole.
      if (arg.size() > 1 && arg[0] == '-') throw UsageError("unknown option " + arg);
      parsed.positional.push_back(arg);
      continue;
    }
    std::string body = arg.substr(longOption ? 2 : 1);
    // The first "=" splits, so "--title=a=b" gives the value "a=b". With npos the name below is
    // the whole body.
    size_t eq = longOption ? body.find('=') : std::string::npos;
    std::string name = body.substr(0, eq);
    const OptionSpec* spec = FindSpec(specs, name);
    // The dashes must suit the name's length: "--o" is refused even where "o" is known.
    if (!spec || (spec->name.size() == 1) != shortOption)
      throw UsageError(std::string("unknown option ") + (longOption ? "--" : "-") + name);
    ParsedOption option{name, "", spec->takesValue};
    if (!spec->takesValue) {
      if (eq != std::string::npos) throw UsageError("option " + Dashed(name) + " takes no value");
    } else if (eq != std::string::npos) {
      option.value = body.substr(eq + 1);
      option.inlineValue = true;
    } else {
      if (i + 1 >= args.size()) throw UsageError("option " + Dashed(name) + " needs a value");
      // The next argument is the value whatever it looks like, "-5" or "--" included; stepping i
      // keeps the loop from reading it again.
      option.value = args[++i];
    }
    parsed.options.push_back(std::move(option));
  }
  return parsed;
}

}  // namespace qm::qmcal
