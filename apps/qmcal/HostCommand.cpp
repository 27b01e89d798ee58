// `qmcal host`: the scripted headless host, reading commands from a file or standard input.
#include <fstream>
#include <iostream>

#include "apps/qmcal/Commands.h"
#include "apps/qmcal/HostSession.h"
#include "apps/qmcal/Options.h"
#include "apps/qmcal/Values.h"
#include "platform/core/Error.h"

namespace qm::qmcal {

namespace {

const char* const HostHelp =
    "usage: qmcal host [--script FILE] [--dpi N]\n"
    "A headless host with one form holding one calendar granted 3600 x 4200 twips (height x width), on\n"
    "today's date. It reads one command a line from FILE, else from standard input; blank lines and lines\n"
    "starting with # are skipped.\n\n"
    "  new [HEIGHT [WIDTH]]          a fresh form and calendar granted that size in twips\n"
    "  resize HEIGHT [WIDTH]         the container grants a new size (the width first, when given)\n"
    "  set NAME VALUE                a property through dispatch: 12, 0xFF0000, true, false, \"text\"\n"
    "  get NAME                      prints NAME = VALUE\n"
    "  font FACE [bold] [italic] [underline]   sets Font by reference\n"
    "  call NAME [ARG ...]           MarkDate, UnMarkDate, UnMarkAll\n"
    "  press BUTTON [X Y]            left, right or middle at X Y twips on the drawing surface, else at the pointer\n"
    "  release BUTTON [X Y]\n"
    "  click [X Y], dblclick [X Y]   a left click, a left double click\n"
    "  move DX DY                    the pointer moves by screen pixels; the buttons stay as they are\n"
    "  keydown CODE [SHIFT]          a key (37..40 arrows, 13 Return) with shift 1, ctrl 2, alt 4\n"
    "  keypress CODE                 a character\n"
    "  tick MS                       the virtual clock moves on\n"
    "  on EVENT ARG = VALUE          the handler of EVENT assigns VALUE to ARG from now on\n"
    "  on EVENT clear                the handler assigns nothing\n"
    "  save FILE, load FILE          the form file\n"
    "  snapshot [--screen] FILE      a PNG of the calendar, or of the whole screen\n"
    "  repaints                      prints the number of full repaints so far\n\n"
    "Output: event NAME V1 V2 V3, changed NAME, NAME = VALUE, repaints N, error N TEXT (the script goes on);\n"
    "a line that is no command prints error: line N: ... and the exit status is 2.\n";

const std::vector<OptionSpec> Specs = {{"script"}, {"dpi"}, {"help", false}};

}  // namespace

int RunHost(const std::vector<std::string>& args, std::istream& in, std::ostream& out, std::ostream& err) {
  std::string script;
  int32_t dpi = 96;
  try {
    ParsedArgs parsed = ParseArgs(args, Specs);
    if (!parsed.positional.empty()) throw UsageError("unexpected argument \"" + parsed.positional[0] + "\"");
    for (const ParsedOption& o : parsed.options) {
      if (o.name == "help") {
        out << HostHelp;
        return ExitOk;
      }
      if (o.name == "script") script = o.value;
      if (o.name == "dpi") dpi = static_cast<int32_t>(ParseInteger(o.value, o.Spelling(), 48, 960));
    }
  } catch (const UsageError& e) {
    err << "qmcal host: " << e.what() << "\n";
    return ExitUsage;
  }
  std::ifstream file;
  if (!script.empty()) {
    file.open(script);
    if (!file) {
      err << "qmcal host: --script " << script << ": cannot read the file\n";
      return ExitUsage;
    }
  }
  try {
    HostSession session(out, dpi);
    return session.RunScript(script.empty() ? in : file);
  } catch (const Error& e) {
    err << "qmcal host: " << e.what() << "\n";
    return ExitFailed;
  }
}

}  // namespace qm::qmcal
