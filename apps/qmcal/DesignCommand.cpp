// `qmcal design`: a form file's calendars in a real window in design mode, with their property pages and Save.
#include <memory>
#include <ostream>

#include "apps/qmcal/Commands.h"
#include "apps/qmcal/DesktopSession.h"
#include "apps/qmcal/DesignForm.h"
#include "apps/qmcal/Options.h"
#include "apps/qmcal/Values.h"
#include "platform/core/Error.h"
#include "platform/core/MessageText.h"

namespace qm::qmcal {

// The command line: the form file and the density, or help.
struct DesignArgs {
  std::string form;
  // Stays 0 when the option is not given, and goes to the desktop options as it is.
  int32_t dpi = 0;
  bool help = false;
};

constexpr OptionRow<DesignArgs> DesignOptionRows[] = {
    {{"dpi", "N", "the screen's dots per inch (default: the desktop's, or the display's up to 192)"},
     [](DesignArgs& d, const ParsedOption& o) {
       d.dpi = static_cast<int32_t>(ParseInteger(o.value, o.Spelling(), 48, 960));
     }},
};

// Derived from the rows above, so the help text and the code that applies an option come from one
// table.
constexpr auto DesignOptions = UsagesOf(DesignOptionRows);

constexpr TermUsage DesignControls[] = {
    {"Properties..., F4", "the property pages of the selected calendar: General, then Font"},
    {"About...", "the about box, through the selected calendar's About method"},
    {"Save", "writes the form file (a new file renamed over the old one)"},
    {"Close, Escape", "ends the program; with unsaved changes it asks first: Save, Discard or Cancel"},
};

// Serves both sides of the command: ParseDesignArgs takes its option specs from here and RunDesign
// prints it as help. Being constinit, it is ready before any dynamic initialization runs.
constinit const CommandUsage DesignUsage = {
    "design",
    "[OPTIONS] FORM",
    "edits a form file's calendars in a window through their property pages, and saves it",
    "Opens the form file FORM in design mode, a new form with one calendar granted 3600 x 4200 twips when\n"
    "there is no such file. A click on a calendar selects it (the first one is selected at the start); the\n"
    "calendars take no other input while they are designed.",
    DesignOptions,
    "the tool bar",
    DesignControls,
    "Ending with changes neither saved nor discarded (a new form is unsaved until saved; the display lost, a\n"
    "signal) puts \"unsaved changes in FORM\" on standard error. Exit status: 0 when closed, 2 for a bad command line "
    "or a form file that does not load,\n"
    "3 without a display or when its connection is lost."};

namespace {

// Parses the command line. Throws UsageError.
DesignArgs ParseDesignArgs(const std::vector<std::string>& args) {
  DesignArgs parsed;
  ParsedArgs given = ParseArgs(args, OptionSpecs(DesignUsage));
  ApplyOptions(given.options, DesignOptionRows, parsed, parsed.help);
  // Help returns before the form file is checked, so asking for it needs no FORM; the form field
  // is then empty.
  if (parsed.help) return parsed;
  if (given.positional.empty()) throw UsageError("missing the form file (qmcal design FORM)");
  if (given.positional.size() > 1) throw UsageError("unexpected argument \"" + given.positional[1] + "\"");
  parsed.form = given.positional[0];
  return parsed;
}

// The desktop is opened before the designer makes its windows, and is declared first so that it
// outlives them on every return.
int ShowDesigner(const DesignArgs& args, const Reporter& report) {
  const std::unique_ptr<DesktopSession> desktop = DesktopSession::Open(
      platform::DesktopOptions{args.dpi}, report,
      "qmcal design needs a display; without one, run it on a virtual X server (xvfb-run qmcal design ...).\n");
  // Open has already reported the reason and the advice, so only the exit status is left to give.
  if (!desktop) return ExitFailed;
  std::unique_ptr<DesignForm> designer;
  try {
    designer = std::make_unique<DesignForm>(args.form);
  } catch (const Error& e) {
    // Only the opening of the form is covered here: a file that does not load ends the command
    // before a window is shown.
    return report.Fail(ExitUsage, e.what());
  }
  designer->onError = [report](const std::string& message) { report.Line(message); };
  designer->Run();
  // Reached with unsaved changes when the window closed without an answer, as on a quit request.
  // After Discard the unsaved flag is still set, so the second test is what keeps the message
  // away; after Save the first one does.
  if (designer->HasUnsavedChanges() && !designer->ChangesDiscarded())
    report.Stream() << "unsaved changes in " << platform::PrintableText(args.form) << "\n";
  // Destroys the designer's windows while the backend still exists, ahead of the connection check.
  // A lost connection with unsaved changes therefore gives both messages, the unsaved one first.
  designer.reset();
  if (desktop->Backend().ConnectionLost()) return report.Fail(ExitFailed, "lost the connection to the display");
  return ExitOk;
}

}  // namespace

// Parses before any display is opened, so help and command line errors work without one. Help goes
// to the output stream with a success status, and errors go to the error stream.
int RunDesign(const std::vector<std::string>& args, std::istream&, std::ostream& out, std::ostream& err) {
  const Reporter report(err, "design");
  DesignArgs parsed;
  try {
    parsed = ParseDesignArgs(args);
  } catch (const UsageError& e) {
    return report.Fail(ExitUsage, e.what());
  }
  if (parsed.help) {
    out << FormatHelp(DesignUsage);
    return ExitOk;
  }
  return ShowDesigner(parsed, report);
}

}  // namespace qm::qmcal
