// The subcommands of qmcal, each given its arguments after the subcommand's name and returning the exit status.
#pragma once
#include <iosfwd>
#include <string>
#include <vector>

namespace qm::qmcal {

int RunHost(const std::vector<std::string>& args, std::istream& in, std::ostream& out, std::ostream& err);
int RunPick(const std::vector<std::string>& args, std::istream& in, std::ostream& out, std::ostream& err);
int RunRender(const std::vector<std::string>& args, std::istream& in, std::ostream& out, std::ostream& err);
int RunTypelib(const std::vector<std::string>& args, std::istream& in, std::ostream& out, std::ostream& err);
int RunRegister(const std::vector<std::string>& args, std::istream& in, std::ostream& out, std::ostream& err);
int RunUnregister(const std::vector<std::string>& args, std::istream& in, std::ostream& out, std::ostream& err);

}  // namespace qm::qmcal
