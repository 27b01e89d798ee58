// The subcommand table of qmcal: help for each, and running one with its arguments.
#include "apps/qmcal/Cli.h"

#include <functional>
#include <ostream>

#include "apps/qmcal/Commands.h"
#include "apps/qmcal/Options.h"

namespace qm::qmcal {

namespace {

struct Subcommand {
  const char* name;
  const char* usage;
  const char* summary;
  std::function<int(const std::vector<std::string>&, std::istream&, std::ostream&, std::ostream&)> run;
};

const std::vector<Subcommand>& Subcommands() {
  static const std::vector<Subcommand> table = {
      {"pick", "pick [--title=TEXT] [--text=TEXT] [--day=N] [--month=N] [--year=N] [--date-format=PATTERN] ...",
       "a date picker in a window; prints the confirmed date (exit 0), 1 cancelled, 5 timed out", &RunPick},
      {"render",
       "render [--date YYYY-MM-DD] [--language N] [--first-day N] [--height TWIPS] [--dpi N] [--mark ...]\n"
       "         [--form FILE] [--open-list] -o FILE.png",
       "renders a calendar on a headless screen into a PNG", &RunRender},
      {"host", "host [--script FILE] [--dpi N]",
       "a scripted headless host: properties, methods, input, events and pictures of one calendar", &RunHost},
      {"typelib", "typelib", "prints the published interface: the type library as IDL-like text", &RunTypelib},
      {"register", "register [--registry FILE] [--server LIBRARY]",
       "enters the library's classes and type library in the registry file", &RunRegister},
      {"unregister", "unregister [--registry FILE]", "removes the library's entries from the registry file",
       &RunUnregister},
  };
  return table;
}

void PrintHelp(std::ostream& out) {
  out << "usage: qmcal COMMAND [OPTIONS]\n\ncommands:\n";
  for (const Subcommand& s : Subcommands()) out << "  " << s.usage << "\n      " << s.summary << "\n";
  out << "\n'qmcal COMMAND --help' describes a command's options.\n";
}

}  // namespace

int RunQmcal(const std::vector<std::string>& args, std::istream& in, std::ostream& out, std::ostream& err) {
  if (args.empty()) {
    PrintHelp(err);
    return ExitUsage;
  }
  if (args[0] == "--help" || args[0] == "-h" || args[0] == "help") {
    PrintHelp(out);
    return ExitOk;
  }
  for (const Subcommand& s : Subcommands())
    if (args[0] == s.name) return s.run(std::vector<std::string>(args.begin() + 1, args.end()), in, out, err);
  err << "qmcal: unknown command \"" << args[0] << "\" (qmcal --help lists the commands)\n";
  return ExitUsage;
}

}  // namespace qm::qmcal
