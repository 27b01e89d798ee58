// `qmcal host`: the scripted headless host, reading commands from a file or standard input.
#include <filesystem>
#include <fstream>
#include <iostream>

#include "apps/qmcal/Commands.h"
#include "apps/qmcal/HostSession.h"
#include "apps/qmcal/HostVerbs.h"
#include "apps/qmcal/Options.h"
#include "apps/qmcal/Report.h"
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
    "host",
    "[OPTIONS]",
    "a scripted headless host: properties, methods, input, events and pictures of one calendar",
    "A headless host with one form holding one calendar granted 3600 x 4200 twips (height x width), on\n"
    "today's date. It reads one command a line from FILE, else from standard input; blank lines and lines\n"
    "starting with # are skipped.",
    HostOptions,
    "script commands",
    HostVerbHelp(),
    "Output: event NAME V1 V2 V3, changed NAME, NAME = VALUE, repaints N, error N TEXT (the script goes on);\n"
    "a line that is no command prints error: line N: ... and the exit status is 2 (also for a FILE that is\n"
    "no regular file); else a save, load or snapshot that failed, a script that cannot be read to its end or\n"
    "standard output that cannot be written makes it 3."};

int RunHost(const std::vector<std::string>& args, std::istream& in, std::ostream& out, std::ostream& err) {
  const Reporter report(err, "host");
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
    return report.Fail(ExitUsage, e.what());
  }
  const std::string& script = given.script;
  std::ifstream file;
  if (!script.empty()) {
    // A folder, a device or a process's memory is no script: refused before anything is read from it.
    std::error_code error;
    const auto type = std::filesystem::status(script, error).type();
    if (!error && type != std::filesystem::file_type::regular)
      return report.Fail(ExitUsage, "--script " + platform::PrintableText(script) + ": not a regular file");
    file.open(script);
    if (!file) return report.Fail(ExitUsage, "--script " + platform::PrintableText(script) + ": cannot read the file");
  }
  try {
    HostSession session(out, given.dpi);
    std::istream& lines = script.empty() ? in : file;
    const int status = session.RunScript(lines);
    // A script that could not be read to its end (/proc/self/mem, a device's error) ran only in part.
    if (lines.bad())
      return report.Fail(ExitFailed, (script.empty() ? std::string("standard input")
                                                     : "--script " + platform::PrintableText(script)) +
                                         ": could not read the script");
    return status;
  } catch (const Error& e) {
    return report.Fail(ExitFailed, e.what());
  }
}

}  // namespace qm::qmcal
