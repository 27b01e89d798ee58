// The qmcal program's entry point.
#include <csignal>
#include <cerrno>
#include <iostream>
#include <string>
#include <vector>

#include "apps/qmcal/Cli.h"
#include "apps/qmcal/Options.h"
#include "apps/qmcal/Report.h"
#include "platform/core/MessageText.h"
#include "platform/draw/TextRenderer.h"

int main(int argc, char** argv) {
  // A reader that went away is a write error the command reports (status 3), not a silent end by SIGPIPE that a
  // script could not tell from a date printed. Programs the commands start get SIGPIPE back at its default.
  std::signal(SIGPIPE, SIG_IGN);
  std::vector<std::string> args(argv + 1, argv + argc);
  int status = qm::qmcal::RunProgram(argc > 0 ? argv[0] : "qmcal", args, std::cin, std::cout, std::cerr);
  // Standard output closed, checked: a write the closing reports failed is a failure too (one the command's own
  // flush already reported is not said twice).
  if (std::cout.good() && !qm::qmcal::CloseStandardOutput()) {
    std::cerr << "qmcal: could not write standard output: " << qm::platform::SystemErrorText(errno) << "\n";
    status = qm::qmcal::ExitFailed;
  }
  // Fonts and fontconfig's caches go before exit, so that a leak checker sees nothing of ours.
  qm::platform::ShutdownTextRenderer();
  return status;
}
