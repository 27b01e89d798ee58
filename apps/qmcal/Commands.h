// The subcommands of qmcal, each given its arguments after the subcommand's name and returning the exit status.
#pragma once
#include <iosfwd>
#include <string>
#include <vector>

#include "apps/qmcal/Usage.h"

namespace qm::qmcal {

// What each subcommand accepts and its help, beside the code that reads its options.
extern const CommandUsage PickUsage, RenderUsage, HostUsage, TypelibUsage, RegisterUsage, UnregisterUsage;
extern const CommandUsage DesignUsage;

int RunHost(const std::vector<std::string>& args, std::istream& in, std::ostream& out, std::ostream& err);
int RunPick(const std::vector<std::string>& args, std::istream& in, std::ostream& out, std::ostream& err);
int RunRender(const std::vector<std::string>& args, std::istream& in, std::ostream& out, std::ostream& err);
int RunDesign(const std::vector<std::string>& args, std::istream& in, std::ostream& out, std::ostream& err);
int RunTypelib(const std::vector<std::string>& args, std::istream& in, std::ostream& out, std::ostream& err);
int RunRegister(const std::vector<std::string>& args, std::istream& in, std::ostream& out, std::ostream& err);
int RunUnregister(const std::vector<std::string>& args, std::istream& in, std::ostream& out, std::ostream& err);

}  // namespace qm::qmcal
