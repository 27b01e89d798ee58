// One private X server for the whole test program: started by the first test that needs it, stopped after the
// program's last test.
#include "tests/platform/backend/x11/ProgramXServer.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

#include "tests/support/PrivateXServer.h"

namespace qm::test {
namespace {

std::unique_ptr<PrivateXServer> server;
std::string problem;

class StopProgramXServer : public ::testing::Environment {
 public:
  void TearDown() override { server.reset(); }
};

[[maybe_unused]] ::testing::Environment* const environment = ::testing::AddGlobalTestEnvironment(
    new StopProgramXServer);

}  // namespace

std::string StartProgramXServer() {
  if (!server && problem.empty()) {
    try {
      server = std::make_unique<PrivateXServer>();
    } catch (const std::runtime_error& e) {
      problem = e.what();
    }
  }
  return problem;
}

}  // namespace qm::test
