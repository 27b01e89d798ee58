// `qmcal host`: the scripted headless host, reading commands from a file or standard input.
#include <fstream>
#include <iostream>

#include "apps/qmcal/Commands.h"
#include "apps/qmcal/HostSession.h"
#include "apps/qmcal/HostVerbs.h"
#include "apps/qmcal/Options.h"
#include "apps/qmcal/Values.h"
#include "platform/core/Error.h"
#include "platform/core/MessageText.h"

namespace qm::qmcal {

namespace {

struct HostArgs {
  std::string script;
  int32_t dpi = 96;
};

constexpr OptionRow<HostArgs> HostOptionRows[] = {
    {{"script", "FILE", "the commands to run, one a line (default: standard input)"},
     [](HostArgs& h, const ParsedOption& o) { h.script = o.value; }},
    {{"dpi", "N", "the screen's dots per inch (default 96)"},
     [](HostArgs& h, const ParsedOption& o) {
       h.dpi = static_cast<int32_t>(ParseInteger(o.value, o.Spelling(), 48, 960));
     }},
};

constexpr auto HostOptions = UsagesOf(HostOptionRows);

}  // namespace

// The script commands' help comes from the verb table; this is initialised before main, after nothing that reads
// it (the table of subcommands takes its address only).
const CommandUsage HostUsage = {
    "host", "[OPTIONS]",
    "a scripted headless host: properties, methods, input, events and pictures of one calendar",
    "A headless host with one form holding one calendar granted 3600 x 4200 twips (height x width), on\n"
    "today's date. It reads one command a line from FILE, else from standard input; blank lines and lines\n"
    "starting with # are skipped.",
    HostOptions,
    "script commands",
    HostVerbHelp(),
    "Output: event NAME V1 V2 V3, changed NAME, NAME = VALUE, repaints N, error N TEXT (the script goes on);\n"
    "a line that is no command prints error: line N: ... and the exit status is 2; else a save, load or\n"
    "snapshot that failed makes it 3."};

int RunHost(const std::vector<std::string>& args, std::istream& in, std::ostream& out, std::ostream& err) {
  HostArgs given;
  try {
    ParsedArgs parsed = ParseArgs(args, OptionSpecs(HostUsage));
    if (!parsed.positional.empty()) throw UsageError("unexpected argument \"" + parsed.positional[0] + "\"");
    // --help answers at once: the options after it are not read.
    for (const ParsedOption& o : parsed.options) {
      if (o.name == "help") {
        out << FormatHelp(HostUsage);
        return ExitOk;
      }
      if (const OptionRow<HostArgs>* row = RowOf(HostOptionRows, o.name)) row->apply(given, o);
    }
  } catch (const UsageError& e) {
    err << "qmcal host: " << platform::PrintableText(e.what(), platform::MessageLineMaxBytes) << "\n";
    return ExitUsage;
  }
  const std::string& script = given.script;
  std::ifstream file;
  if (!script.empty()) {
    file.open(script);
    if (!file) {
      err << "qmcal host: --script " << platform::PrintableText(script) << ": cannot read the file\n";
      return ExitUsage;
    }
  }
  try {
    HostSession session(out, given.dpi);
    return session.RunScript(script.empty() ? in : file);
  } catch (const Error& e) {
    err << "qmcal host: " << platform::PrintableText(e.what(), platform::MessageLineMaxBytes) << "\n";
    return ExitFailed;
  }
}

}  // namespace qm::qmcal
