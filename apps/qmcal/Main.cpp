// The qmcal program's entry point.
#include <iostream>
#include <string>
#include <vector>

#include "apps/qmcal/Cli.h"

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  return qm::qmcal::RunQmcal(args, std::cin, std::cout, std::cerr);
}
