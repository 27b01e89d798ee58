// The qmcal program's subcommands and its help.
#pragma once
#include <iosfwd>
#include <string>
#include <vector>

namespace qm::qmcal {

// Runs `qmcal ARGS...` and returns the exit status. `qmcal --calendar ...` is `qmcal pick --calendar ...`.
int RunQmcal(const std::vector<std::string>& args, std::istream& in, std::ostream& out, std::ostream& err);

// Runs the program as it was called: by a name of the toolkit picker or yad (a link named zenity or yad, the
// path's last part), their calendar's command line with that program's window class; else as qmcal.
int RunProgram(const std::string& calledAs, const std::vector<std::string>& args, std::istream& in, std::ostream& out,
               std::ostream& err);

}  // namespace qm::qmcal
