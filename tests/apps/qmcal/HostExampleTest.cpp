// The README's host example: docs/host-example.txt run through `qmcal host` prints docs/host-example.out.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "apps/qmcal/Cli.h"

namespace qm::qmcal {
namespace {

// Both tests compare against files read whole from the source tree, so a change in what the host
// prints has to reach the example's output file and the README together; a file that cannot be
// opened fails by its name and reads as empty text.
std::string SourceFile(const std::string& relative) {
  std::ifstream in(std::string(QM_SOURCE_DIR) + "/" + relative);
  EXPECT_TRUE(in.good()) << relative;
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

TEST(HostExample, TheScriptPrintsTheOutputBesideIt) {
  std::istringstream noInput;
  std::ostringstream out, err;
  const int status = RunQmcal({"host", "--script", std::string(QM_SOURCE_DIR) + "/docs/host-example.txt"}, noInput, out,
                              err);
  EXPECT_EQ(status, 0) << err.str();
  EXPECT_EQ(err.str(), "");
  EXPECT_EQ(out.str(), SourceFile("docs/host-example.out"));
}

TEST(HostExample, TheReadmeShowsTheScriptAndItsOutputAsTheyAre) {
  const std::string readme = SourceFile("README.md");
  // An empty text is found at position 0, so for a missing file it is the check in SourceFile that
  // fails.
  EXPECT_NE(readme.find(SourceFile("docs/host-example.txt")), std::string::npos)
      << "README.md does not hold docs/host-example.txt as it is";
  EXPECT_NE(readme.find(SourceFile("docs/host-example.out")), std::string::npos)
      << "README.md does not hold docs/host-example.out as it is";
}

}  // namespace
}  // namespace qm::qmcal
