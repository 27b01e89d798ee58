// `qmcal typelib`, `qmcal register` and `qmcal unregister`: the published interface and the registry file.
#include <filesystem>
#include <ostream>

#include "apps/qmcal/Commands.h"
#include "apps/qmcal/Options.h"
#include "control/CalendarTypeLibrary.h"
#include "control/Registration.h"
#include "platform/core/Error.h"

namespace qm::qmcal {

namespace {

const char* const TypelibHelp =
    "usage: qmcal typelib\n"
    "Prints the calendar's type library (interfaces, events, languages, classes) as IDL-like text.\n";

const char* const RegisterHelp =
    "usage: qmcal register [--registry FILE] [--server LIBRARY]\n"
    "Enters the calendar's classes, type library and interfaces in the registry file, keeping other entries.\n\n"
    "  --registry FILE   the registry file (default $QM_REGISTRY_FILE, else\n"
    "                    $XDG_DATA_HOME/qmcontrols/registry.json, else ~/.local/share/qmcontrols/registry.json)\n"
    "  --server LIBRARY  the shared library to register (default libqmcalendar.so beside qmcal, in ../lib,\n"
    "                    or at the top of the build folder)\n";

const char* const UnregisterHelp =
    "usage: qmcal unregister [--registry FILE]\n"
    "Removes exactly the entries qmcal register makes from the registry file.\n\n"
    "  --registry FILE   the registry file (default as for qmcal register)\n";

struct ServerOptions {
  std::string registry;
  std::string server;
  bool help = false;
};

ServerOptions ReadOptions(const std::vector<std::string>& args, const std::vector<OptionSpec>& specs) {
  ParsedArgs parsed = ParseArgs(args, specs);
  if (!parsed.positional.empty()) throw UsageError("unexpected argument \"" + parsed.positional[0] + "\"");
  ServerOptions o;
  for (const ParsedOption& p : parsed.options) {
    if (p.name == "help") o.help = true;
    else if (p.name == "registry") o.registry = p.value;
    else if (p.name == "server") o.server = p.value;
  }
  return o;
}

std::string ServerLibrary(const std::string& given) {
  if (!given.empty()) {
    std::error_code error;
    std::filesystem::path found = std::filesystem::canonical(given, error);
    if (error) throw UsageError("--server " + given + ": no such file");
    return found.string();
  }
  std::error_code error;
  std::string found = control::FindServerLibrary(std::filesystem::read_symlink("/proc/self/exe", error).string());
  if (found.empty()) throw UsageError(std::string("no ") + control::ServerLibraryName + " found: name it with --server");
  return found;
}

// Runs one of the two registry commands with its usage and failure reporting.
int RunRegistryCommand(const char* name, const char* help, const std::vector<OptionSpec>& specs,
                       const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
                       void (*action)(const ServerOptions&, std::ostream&)) {
  try {
    ServerOptions o = ReadOptions(args, specs);
    if (o.help) {
      out << help;
      return ExitOk;
    }
    action(o, out);
    return ExitOk;
  } catch (const UsageError& e) {
    err << "qmcal " << name << ": " << e.what() << "\n";
    return ExitUsage;
  } catch (const Error& e) {
    err << "qmcal " << name << ": " << e.what() << "\n";
    return ExitFailed;
  }
}

void Register(const ServerOptions& o, std::ostream& out) {
  std::string server = ServerLibrary(o.server);
  std::string registry = o.registry.empty() ? control::RegistryPath() : o.registry;
  control::Register(registry, server);
  out << "registered " << server << " in " << registry << "\n";
}

void Unregister(const ServerOptions& o, std::ostream& out) {
  std::string registry = o.registry.empty() ? control::RegistryPath() : o.registry;
  control::Unregister(registry);
  out << "unregistered from " << registry << "\n";
}

}  // namespace

int RunTypelib(const std::vector<std::string>& args, std::istream&, std::ostream& out, std::ostream& err) {
  try {
    if (ReadOptions(args, {{"help", false}}).help) {
      out << TypelibHelp;
      return ExitOk;
    }
  } catch (const UsageError& e) {
    err << "qmcal typelib: " << e.what() << "\n";
    return ExitUsage;
  }
  out << platform::FormatTypeLibrary(control::CalendarTypeLibrary()) << "\n" << control::FormatRegistrationNotes();
  return ExitOk;
}

int RunRegister(const std::vector<std::string>& args, std::istream&, std::ostream& out, std::ostream& err) {
  return RunRegistryCommand("register", RegisterHelp, {{"registry"}, {"server"}, {"help", false}}, args, out, err,
                            Register);
}

int RunUnregister(const std::vector<std::string>& args, std::istream&, std::ostream& out, std::ostream& err) {
  return RunRegistryCommand("unregister", UnregisterHelp, {{"registry"}, {"help", false}}, args, out, err,
                            Unregister);
}

}  // namespace qm::qmcal
