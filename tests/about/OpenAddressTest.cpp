// Opening an address: the address reaches the opener unchanged as its one argument, and nothing waits.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>

#include "platform/controls/OpenAddress.h"
#include "tests/about/FakeOpener.h"

namespace qm::platform {
namespace {

// Checks that OpenAddress starts the configured opener with the address as a single untouched
// argument, returns its process id without waiting, and returns 0 when nothing was started.
// FakeOpener redirects QM_OPEN_COMMAND to a script and restores it on destruction, so tests may
// override the variable after creating one. WaitForOpeners collects the started processes and
// tells how many there were.
struct CraftedAddress {
  const char* name;
  std::string address;
};

TEST(OpenAddress, CraftedAddressesArriveUnchangedAsOneArgument) {
  const CraftedAddress cases[] = {
      {"plain", "https://qmcontrols.example/"},
      {"spaces", "https://example.test/a b  c"},
      {"quotes", "https://example.test/?q=\"x\"&r='y'"},
      {"semicolon", "https://example.test/; touch /tmp/qm-open-injected"},
      {"command substitution", "https://example.test/$(touch /tmp/qm-open-injected)"},
      {"backticks", "https://example.test/`touch /tmp/qm-open-injected`"},
      {"newlines", "https://example.test/\nsecond line\n"},
      {"glob and pipe", "https://example.test/* | cat > /tmp/qm-open-injected"},
      {"non-ascii", "https://b\xC3\xA4r.example/\xE2\x82\xAC"},
      {"a scheme in capitals", "HTTP://example.test/"},
      {"mail", "mailto:someone@example.test?subject=-x"},
  };
  std::remove("/tmp/qm-open-injected");
  for (const CraftedAddress& c : cases) {
    SCOPED_TRACE(c.name);
    qm::testing::FakeOpener opener("crafted");
    EXPECT_GT(OpenAddress(c.address), 0);
    int count = 0;
    std::string received;
    ASSERT_TRUE(opener.Received(count, received));
    EXPECT_EQ(count, 1);
    EXPECT_EQ(received, c.address);
  }
  FILE* injected = std::fopen("/tmp/qm-open-injected", "r");
  EXPECT_EQ(injected, nullptr) << "a part of an address ran as a command";
  if (injected) std::fclose(injected);
}

// What is no web or mail address never reaches the opener: another scheme, none, or an option's dash.
TEST(OpenAddress, OtherAddressesAreNotOpened) {
  qm::testing::FakeOpener opener("refused");
  for (const char* address : {"-n", "--help", "-https://example.test/", "file:///etc/passwd", "FILE:/etc/passwd",
                              "javascript:alert(1)", "ftp://example.test/", "example.test", "/usr/bin/xterm",
                              " https://example.test/", "https//example.test", ":"}) {
    SCOPED_TRACE(address);
    EXPECT_EQ(OpenAddress(address), 0);
  }
  EXPECT_EQ(WaitForOpeners(), 0);
}

TEST(OpenAddress, AMissingOpenerAnEmptyAddressAndANulAreIgnored) {
  qm::testing::FakeOpener opener("missing");
  EXPECT_EQ(OpenAddress(""), 0);
  // The explicit length keeps the NUL inside the string: 18 characters, the NUL and 4 more make
  // 23.
  EXPECT_EQ(OpenAddress(std::string("https://a.example/\0tail", 23)), 0);
  setenv("QM_OPEN_COMMAND", "/nonexistent/qm-opener", 1);
  EXPECT_EQ(OpenAddress("https://qmcontrols.example/"), 0);
  setenv("QM_OPEN_COMMAND", "qm-no-such-opener-on-path", 1);
  EXPECT_EQ(OpenAddress("https://qmcontrols.example/"), 0);
  // The failed starts above must leave no process to collect.
  EXPECT_EQ(WaitForOpeners(), 0);
}

// An opener found only through an empty or relative entry of PATH is a file planted in (or under) the working
// folder: it is never run, whichever way PATH names that folder.
TEST(OpenAddress, RelativeEntriesOfThePathAreNotSearched) {
  const std::string folder = std::string(QM_BINARY_DIR) + "/planted-opener";
  mkdir(folder.c_str(), 0700);
  mkdir((folder + "/sub").c_str(), 0700);
  const std::string ran = folder + "/ran";
  for (const char* place : {"/qm-planted-opener", "/sub/qm-planted-opener"})
    std::ofstream(folder + place) << "#!/bin/sh\ntouch \"" << ran << "\"\n";
  chmod((folder + "/qm-planted-opener").c_str(), 0755);
  chmod((folder + "/sub/qm-planted-opener").c_str(), 0755);
  char saved[4096];
  ASSERT_NE(getcwd(saved, sizeof saved), nullptr);
  ASSERT_EQ(chdir(folder.c_str()), 0);
  const char* savedPath = std::getenv("PATH");
  const std::string keepPath = savedPath ? savedPath : "";
  qm::testing::FakeOpener opener("planted");
  setenv("QM_OPEN_COMMAND", "qm-planted-opener", 1);
  for (const char* path :
       {".", "/nonexistent:.", "sub", "./sub:/usr/bin", ":/usr/bin", "/usr/bin:", "/usr/bin::/bin"}) {
    SCOPED_TRACE(path);
    setenv("PATH", path, 1);
    EXPECT_EQ(OpenAddress("https://qmcontrols.example/"), 0);
  }
  EXPECT_EQ(WaitForOpeners(), 0);
  setenv("PATH", keepPath.c_str(), 1);
  ASSERT_EQ(chdir(saved), 0);
  EXPECT_NE(access(ran.c_str(), F_OK), 0) << "an opener in the working folder ran";
}

TEST(OpenAddress, TheOpenerDefaultsToXdgOpen) {
  const char* saved = std::getenv("QM_OPEN_COMMAND");
  // Copied because changing the environment may invalidate the pointer; afterwards `saved` only
  // tells whether the variable was set.
  std::string keep = saved ? saved : "";
  unsetenv("QM_OPEN_COMMAND");
  EXPECT_EQ(AddressOpener(), "xdg-open");
  setenv("QM_OPEN_COMMAND", "", 1);
  EXPECT_EQ(AddressOpener(), "xdg-open");
  if (saved) setenv("QM_OPEN_COMMAND", keep.c_str(), 1);
  else unsetenv("QM_OPEN_COMMAND");
}

// The opener here holds until the test writes a line into its gate: OpenAddress and ReapOpeners must both
// return while it still runs, and the opener is collected once it has ended.
TEST(OpenAddress, ReturnsWithoutWaitingForTheOpener) {
  // Its script is replaced below; its destructor still puts QM_OPEN_COMMAND back.
  qm::testing::FakeOpener opener("gated");
  std::string gate = std::string(QM_BINARY_DIR) + "/fake-opener-gate";
  std::remove(gate.c_str());
  ASSERT_EQ(mkfifo(gate.c_str(), 0600), 0);
  int gateFd = open(gate.c_str(), O_RDWR);  // read-write: opening never blocks, and the opener's read does
  ASSERT_GE(gateFd, 0);
  std::string script = std::string(QM_BINARY_DIR) + "/fake-opener-gated.sh";
  std::ofstream(script) << "#!/bin/sh\nread line < \"" << gate << "\"\n";
  chmod(script.c_str(), 0755);
  setenv("QM_OPEN_COMMAND", script.c_str(), 1);

  int32_t pid = OpenAddress("https://qmcontrols.example/");
  ASSERT_GT(pid, 0);
  ReapOpeners();
  // Signal 0 delivers nothing and only asks whether the process id still exists.
  EXPECT_EQ(kill(pid, 0), 0) << "the opener should still be running";
  ASSERT_EQ(write(gateFd, "go\n", 3), 3);
  // The line just written lets the script end, so this wait finishes and counts one opener; the
  // second finds none left.
  EXPECT_EQ(WaitForOpeners(), 1);
  EXPECT_EQ(WaitForOpeners(), 0);
  close(gateFd);
  std::remove(gate.c_str());
}

}  // namespace
}  // namespace qm::platform
