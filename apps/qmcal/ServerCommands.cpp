// `qmcal typelib`, `qmcal register` and `qmcal unregister`: the published interface and the registry file.
#include <filesystem>
#include <ostream>

#include "apps/qmcal/Commands.h"
#include "apps/qmcal/Options.h"
#include "apps/qmcal/Report.h"
#include "control/CalendarTypeLibrary.h"
#include "control/Registration.h"
#include "platform/core/Error.h"
#include "platform/core/MessageText.h"

namespace qm::qmcal {

namespace {

// Carries out the commands that print the type library and that edit the registry file. Options
// are parsed into this struct, by table rows where the command has options of its own.
// RunRegistryCommand then hands it to Register or Unregister, which settle the paths and call the
// control library. Failures travel as exceptions up to the Run functions' handlers, which turn
// them into one message and an exit status.
struct ServerOptions {
  std::string registry;  // "" for the default place
  // Tells a file named by the user from the default; Register also takes from it whether missing
  // folders may be made.
  bool registryGiven = false;
  std::string server;
  bool help = false;
};

void ApplyRegistry(ServerOptions& o, const ParsedOption& p) {
  // An empty name would quietly mean the default file, which the user did not name.
  if (p.value.empty()) throw UsageError(p.Spelling() + ": the registry file needs a name");
  o.registry = p.value;
  o.registryGiven = true;
}

// Each row ties an option's help text to the function that stores its value, so a new option needs
// a new row and a field in ServerOptions.
constexpr OptionRow<ServerOptions> RegisterOptionRows[] = {
    {{"registry", "FILE",
      "the registry file (default $QM_REGISTRY_FILE, else\n"
      "$XDG_DATA_HOME/qmcontrols/registry.json, else ~/.local/share/qmcontrols/registry.json)"},
     ApplyRegistry},
    {{"server", "LIBRARY",
      "the shared library to register (default the one qmcal runs with, else\n"
      "libqmcalendar.so or .so.1 beside qmcal, in the installed library folder,\n"
      "in ../lib, or at the top of the build folder)"},
     [](ServerOptions& o, const ParsedOption& p) { o.server = p.value; }},
};

constexpr OptionRow<ServerOptions> UnregisterOptionRows[] = {
    {{"registry", "FILE", "the registry file (default as for qmcal register)"}, ApplyRegistry},
};

// Copied out of the rows at compile time. The CommandUsage objects below keep a span over these
// arrays, not a copy, so the arrays must live as long as the program.
constexpr auto RegisterOptions = UsagesOf(RegisterOptionRows);
constexpr auto UnregisterOptions = UsagesOf(UnregisterOptionRows);

}  // namespace

constinit const CommandUsage TypelibUsage = {
    "typelib",
    "",
    "prints the published interface: the type library as IDL-like text",
    "Prints the calendar's type library (interfaces, events, languages, classes) as IDL-like text.",
    {}};

constinit const CommandUsage RegisterUsage = {
    "register", "[OPTIONS]", "enters the library's classes and type library in the registry file",
    "Enters the calendar's classes, type library and interfaces in the registry file, keeping other entries.",
    RegisterOptions};

constinit const CommandUsage UnregisterUsage = {
    "unregister", "[OPTIONS]", "removes the library's entries from the registry file",
    "Removes exactly the entries qmcal register makes from the registry file.", UnregisterOptions};

namespace {

// The command line of a command without options of its own: only --help.
ServerOptions ReadOptions(const std::vector<std::string>& args, const CommandUsage& usage) {
  ParsedArgs parsed = ParseArgs(args, OptionSpecs(usage));
  if (!parsed.positional.empty()) throw UsageError("unexpected argument \"" + parsed.positional[0] + "\"");
  ServerOptions o;
  // Once seen, --help stays set whatever option follows it.
  for (const ParsedOption& p : parsed.options) o.help = o.help || p.name == "help";
  return o;
}

// A command's options, each applied by its row.
template <size_t N>
ServerOptions ReadOptions(const std::vector<std::string>& args, const CommandUsage& usage,
                          const OptionRow<ServerOptions> (&rows)[N]) {
  ParsedArgs parsed = ParseArgs(args, OptionSpecs(usage));
  if (!parsed.positional.empty()) throw UsageError("unexpected argument \"" + parsed.positional[0] + "\"");
  ServerOptions o;
  // Rows run in the order typed, and --help does not stop them: an empty --registry beside it
  // still throws.
  ApplyOptions(parsed.options, rows, o, o.help);
  return o;
}

// Settles the file to register in three steps: the one named with --server, else the shared
// library this process runs with, else a search of the usual folders.
std::string ServerLibrary(const std::string& given) {
  if (!given.empty()) {
    std::error_code error;
    // Makes the path absolute and resolves links, so that the entry does not depend on the folder
    // qmcal was started in. It also fails for a file that does not exist, and the error code form
    // lets that become a message naming --server.
    std::filesystem::path found = std::filesystem::canonical(given, error);
    if (error) throw UsageError("--server " + platform::PrintableText(given) + ": " + error.message());
    return found.string();
  }
  // qmcal linked against the shared library registers that very file; qmcal with the library inside the
  // program looks for it in the places a build or an installed tree puts it.
  std::error_code error;
  const std::filesystem::path program = std::filesystem::canonical("/proc/self/exe", error);
  const std::string loaded = control::LoadedFromPath();
  // A loaded path equal to the program's own means the library is linked into qmcal, and the
  // executable is not what should be registered; the search follows instead.
  if (!loaded.empty() && loaded != program.string()) return loaded;
  std::string found = control::FindServerLibrary(std::filesystem::read_symlink("/proc/self/exe", error).string(),
                                                 QM_INSTALLED_LIBRARY_FOLDER);
  // A UsageError, since the user can settle it on the command line; it ends in ExitUsage.
  if (found.empty())
    throw UsageError(std::string("no ") + control::ServerLibraryName + " found: name it with --server");
  return found;
}

// Runs one of the two registry commands with its usage, its option rows and failure reporting.
template <size_t N>
int RunRegistryCommand(const CommandUsage& usage, const OptionRow<ServerOptions> (&rows)[N],
                       const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
                       void (*action)(const ServerOptions&, std::ostream&)) {
  const Reporter report(err, usage.name);
  try {
    ServerOptions o = ReadOptions(args, usage, rows);
    // Help is answered before the action runs, so asking for it leaves the registry file
    // untouched.
    if (o.help) {
      out << FormatHelp(usage);
      return ExitOk;
    }
    // The action returns nothing and signals failure by throwing, so coming back from it means
    // success.
    action(o, out);
    return ExitOk;
  } catch (const UsageError& e) {
    // Covers more than parsing: a --server file that ServerLibrary cannot resolve also arrives
    // here, from inside the action.
    return report.Fail(ExitUsage, e.what());
  } catch (const Error& e) {
    return report.Fail(ExitFailed, e.what());
  } catch (const std::filesystem::filesystem_error& e) {
    // Put together from the path and the code's message because what() has the library's own
    // wording and would show the path without PrintableText.
    return report.Fail(ExitFailed, platform::PrintableText(e.path1().string()) + ": " + e.code().message());
  }
}

void Register(const ServerOptions& o, std::ostream& out) {
  // Found before the registry is touched: when there is no library, the exception leaves the file
  // as it was.
  std::string server = ServerLibrary(o.server);
  std::string registry = o.registryGiven ? o.registry : control::RegistryPath();
  // The default place is made when missing; a file named on the command line must be in a folder that exists.
  control::Register(registry, server,
                    o.registryGiven ? control::MissingFolders::Refuse : control::MissingFolders::Create);
  // PrintableText is for the display alone; control::Register was given the names unchanged.
  out << "registered " << platform::PrintableText(server) << " in " << platform::PrintableText(registry) << "\n";
}

void Unregister(const ServerOptions& o, std::ostream& out) {
  // The same choice as in Register, so that both commands without --registry reach the same file
  // in the same environment.
  std::string registry = o.registryGiven ? o.registry : control::RegistryPath();
  // A false result means there was no file. It is raised as an Error, so the command ends with
  // ExitFailed and not as a usage mistake.
  if (!control::Unregister(registry))
    throw Error(ErrorNumber::FileNotFound,
                platform::PrintableText(registry) + ": no such registry file; nothing was removed");
  out << "unregistered from " << platform::PrintableText(registry) << "\n";
}

}  // namespace

int RunTypelib(const std::vector<std::string>& args, std::istream&, std::ostream& out, std::ostream& err) {
  const Reporter report(err, "typelib");
  try {
    // Picks the overload without rows, as this command has no options to apply besides --help.
    if (ReadOptions(args, TypelibUsage).help) {
      out << FormatHelp(TypelibUsage);
      return ExitOk;
    }
  } catch (const UsageError& e) {
    return report.Fail(ExitUsage, e.what());
  }
  out << platform::FormatTypeLibrary(control::CalendarTypeLibrary()) << "\n" << control::FormatRegistrationNotes();
  return ExitOk;
}

int RunRegister(const std::vector<std::string>& args, std::istream&, std::ostream& out, std::ostream& err) {
  // The usage and the rows must belong together: an option listed in the usage but without a row
  // would be accepted by the parser and then ignored by ApplyOptions.
  return RunRegistryCommand(RegisterUsage, RegisterOptionRows, args, out, err, Register);
}

int RunUnregister(const std::vector<std::string>& args, std::istream&, std::ostream& out, std::ostream& err) {
  return RunRegistryCommand(UnregisterUsage, UnregisterOptionRows, args, out, err, Unregister);
}

}  // namespace qm::qmcal
