// The table of qmcal's subcommands and its own options, and running a subcommand with its arguments.
#include "apps/qmcal/Cli.h"

#include <algorithm>
#include <exception>
#include <functional>
#include <new>
#include <ostream>

#include "apps/qmcal/Commands.h"
#include "apps/qmcal/Options.h"
#include "apps/qmcal/Report.h"
#include "platform/core/MessageText.h"

namespace qm::qmcal {

namespace {

// Turns a command line into one run of a subcommand and an exit status. RunProgram first looks at
// the name the program was called by: under another picker's name it goes straight to the date
// picker with a rewritten command line, else to RunQmcal, which tries the program's own options,
// then the subcommand names, then a leading --calendar. The table of subcommands serves both the
// lookup and the help texts, so a row added there appears in both. Output ends in CheckedOutput,
// which has the last word on the status.
struct Subcommand {
  const CommandUsage* usage;
  // Receives the arguments after the subcommand's name, except when the command line starts with
  // --calendar: then nothing is cut off.
  std::function<int(const std::vector<std::string>&, std::istream&, std::ostream&, std::ostream&)> run;
};

// Built on the first call and kept for the program's life, so references into it stay valid. The
// pick row must stay first: PickCommand takes the front, and another row there would receive every
// --calendar command line. The order of the rows is also their order in Program().commands.
const std::vector<Subcommand>& Subcommands() {
  static const std::vector<Subcommand> table = {
      {&PickUsage, &RunPick},
      {&RenderUsage, &RunRender},
      {&HostUsage, &RunHost},
      {&DesignUsage, &RunDesign},
      {&TypelibUsage, &RunTypelib},
      {&RegisterUsage, &RunRegister},
      {&UnregisterUsage, &RunUnregister},
  };
  return table;
}

// The date picker, the table's first command.
const Subcommand& PickCommand() { return Subcommands().front(); }

// Names stand without dashes; RunQmcal compares them through DashedName. A new row also needs its
// own branch in RunProgramOption, whose last branch prints the help for whatever it doesn't
// recognize.
constexpr OptionUsage ProgramOptions[] = {
    {"help", nullptr, "prints this help"},
    {"version", nullptr, "prints the program's name and version"},
    {"man", nullptr, "writes the manual page qmcal(1) in roff on standard output"},
    {"bash-completion", nullptr, "writes the bash completion script on standard output"},
};

// Text for the help only: the statuses themselves come from the commands, so a change there must
// be repeated here. For signals the sum is 128 plus the number: SIGINT is 2, giving 130, and
// SIGTERM is 15, giving 143.
constexpr TermUsage ExitStatuses[] = {
    {"0", "success; for pick, a date was picked"},
    {"1", "pick was cancelled, or an extra button of it pressed"},
    {"2", "a bad command line, option or script line"},
    {"3",
     "another failure: no display for pick or design, or its connection lost; standard output or a file that\n"
     "cannot be written (the date not printed is no pick); a script that cannot be read; an error of the control"},
    {"5", "pick timed out"},
    {"128 + n", "pick was ended by signal n (SIGINT 130, SIGTERM 143)"},
};

constexpr TermUsage Environment[] = {
    {"LC_ALL, LC_TIME, LANG", "the date locale of pick: the calendar's names and first weekday, and the printed names"},
    {"LANGUAGE, LC_MESSAGES", "the language of pick's title and buttons (with LC_ALL and LANG), from its catalogs"},
    {"XDG_CURRENT_DESKTOP",
     "the desktop whose button order pick follows (OK first under KDE, LXQt, Trinity), unless its settings\n"
     "manager publishes Gtk/AlternativeButtonOrder (on: OK first; off: Cancel first)"},
    {"QM_REGISTRY_FILE", "the registry file of register and unregister"},
    {"XDG_DATA_HOME", "where the registry file lies without QM_REGISTRY_FILE (qmcontrols/registry.json in it)"},
};

// Assembled once, by the lambda on the first call; the help, the manual page and the completion
// script all draw on this one object.
const ProgramUsage& Program() {
  static const ProgramUsage program = [] {
    ProgramUsage p{"qmcal",
                   QM_VERSION,
                   "a month calendar for people, shell scripts and programs",
                   "qmcal shows the qmCalendar month calendar as a date picker in a window and prints the date\n"
                   "picked, renders calendars into PNG pictures on a headless screen, runs scripted headless hosts\n"
                   "of the control, and prints and registers the calendar library's published interface.\n\n"
                   "Scripts written for the desktop toolkit's date picker run with qmcal in its place: qmcal\n"
                   "--calendar OPTIONS (or qmcal pick --calendar) takes its command line and prints its default\n"
                   "output, the locale's %x; called through a link named zenity or yad it answers their --calendar\n"
                   "with their window class. The package installs such links in /usr/lib/qmcal/compat, never\n"
                   "over the real programs: PATH=/usr/lib/qmcal/compat:$PATH gives a script qmcal in their place\n"
                   "(or ln -s /usr/bin/qmcal ~/.local/bin/zenity makes a link of one's own).",
                   ProgramOptions,
                   {},
                   ExitStatuses,
                   Environment};
    for (const Subcommand& s : Subcommands()) p.commands.push_back(s.usage);
    return p;
  }();
  return program;
}

// The program's own options, which stand alone on the command line.
int RunProgramOption(const std::string& option, std::ostream& out, const Reporter& report) {
  if (option == "--version") out << "qmcal " << QM_VERSION << "\n";
  else if (option == "--man") WriteManPage(Program(), out);
  else if (option == "--bash-completion") WriteBashCompletion(Program(), out);
  else out << FormatProgramHelp(Program());
  // Comes after the writing, so that the check covers the whole text.
  return CheckedOutput(out, report, ExitOk);
}

// Runs a subcommand. Running out of memory anywhere in it is a failure reported in one line, never an abort;
// each command's own errors are reported by the command. Its status stands once its output is written.
int RunSubcommand(const Subcommand& s, const std::vector<std::string>& args, std::istream& in, std::ostream& out,
                  std::ostream& err) {
  const Reporter report(err, s.usage->name);
  // Stands when the command throws, since the assignment below is then never reached.
  int status = ExitFailed;
  try {
    // Errors a command lets escape end in the handlers below; bad_alloc must be caught first,
    // because it is itself a std::exception.
    status = s.run(args, in, out, err);
  } catch (const std::bad_alloc&) {
    report.Line("out of memory");
  } catch (const std::exception& e) {
    report.Line(e.what());
  }
  return CheckedOutput(out, report, status);
}

}  // namespace

int RunQmcal(const std::vector<std::string>& args, std::istream& in, std::ostream& out, std::ostream& err) {
  const Reporter report(err, "");
  if (args.empty()) return report.Fail(ExitUsage, "a command is needed (qmcal --help lists the commands)");
  // Further words are ignored here, so "qmcal help pick" prints the program's help, while "--help
  // pick" is refused below.
  if (args[0] == "-h" || args[0] == "help") return RunProgramOption("--help", out, report);
  for (const OptionUsage& o : ProgramOptions) {
    if (args[0] != DashedName(o.name)) continue;
    if (args.size() > 1) return report.Fail(ExitUsage, args[0] + " stands alone (qmcal --help lists the commands)");
    return RunProgramOption(args[0], out, report);
  }
  // The subcommand's own name is dropped: "render a b" hands RunRender just "a" and "b".
  for (const Subcommand& s : Subcommands())
    if (args[0] == s.usage->name)
      return RunSubcommand(s, std::vector<std::string>(args.begin() + 1, args.end()), in, out, err);
  // The toolkit picker's command line as it is written: the calendar's option first, no command.
  if (args[0] == "--calendar") return RunSubcommand(PickCommand(), args, in, out, err);
  return report.Fail(ExitUsage,
                     "unknown command \"" + platform::PrintableText(args[0]) + "\" (qmcal --help lists the commands)");
}

int RunProgram(const std::string& calledAs, const std::vector<std::string>& args, std::istream& in, std::ostream& out,
               std::ostream& err) {
  // Without a slash rfind gives npos, and npos + 1 wraps to 0, so the whole name is kept;
  // "/usr/bin/yad" has its last slash at 8 and gives "yad".
  const std::string name = calledAs.substr(calledAs.rfind('/') + 1);
  if (name != "zenity" && name != "yad") return RunQmcal(args, in, out, err);
  // Called by another program's name, qmcal answers its calendar only: its windows grouped under that program's
  // class, which window rules and searches by class written for it look for.
  const bool calendar = std::find(args.begin(), args.end(), "--calendar") != args.end();
  // Help counts only as the first argument, whereas --calendar may stand anywhere. The prefix test
  // also accepts longer forms such as --help-all.
  const bool help = !args.empty() && args[0].starts_with("-") &&
                    (args[0] == "-h" || args[0] == "-?" || args[0].starts_with("--help"));
  if (!calendar && !help) {
    const Reporter report(err, "");
    return report.Fail(ExitUsage,
                       "called as " + name + ", qmcal offers its --calendar dialog only (qmcal pick --help)");
  }
  // The class goes before the caller's arguments, which follow unchanged: "zenity --calendar
  // --text=Hi" becomes "--calendar --class=zenity --calendar --text=Hi". The leading --calendar is
  // needed for a help request, which may come without one.
  std::vector<std::string> pick{"--calendar", "--class=" + name};
  pick.insert(pick.end(), args.begin(), args.end());
  return RunSubcommand(PickCommand(), pick, in, out, err);
}

}  // namespace qm::qmcal
