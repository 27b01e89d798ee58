// The qmcal program's entry point.
#include <iostream>
#include <string>
#include <vector>

#include "apps/qmcal/Cli.h"
#include "platform/draw/TextRenderer.h"

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  int status = qm::qmcal::RunQmcal(args, std::cin, std::cout, std::cerr);
  // Fonts and fontconfig's caches go before exit, so that a leak checker sees nothing of ours.
  qm::platform::ShutdownTextRenderer();
  return status;
}
