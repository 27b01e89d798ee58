// The qmcal program's subcommands and its help.
#pragma once
#include <iosfwd>
#include <string>
#include <vector>

namespace qm::qmcal {

// Runs `qmcal ARGS...` and returns the exit status.
int RunQmcal(const std::vector<std::string>& args, std::istream& in, std::ostream& out, std::ostream& err);

}  // namespace qm::qmcal
