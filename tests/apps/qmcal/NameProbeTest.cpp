// Asking a bus whether a name has an owner without the bus library: real buses with and without the accessibility
// service, and everything else it may meet answered as unknown, in time.
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>

#include "platform/access/detail/NameProbe.h"
#include "tests/apps/qmcal/AccessBus.h"

namespace qm::qmcal {
namespace {

using platform::detail::NameOwner;
using platform::detail::ProbeNameOwner;
using test::PrivateAccessibilityBus;

TEST(NameProbe, ASessionBusSaysWhetherTheAccessibilityServiceRuns) {
  for (const bool withAccessibility : {true, false}) {
    SCOPED_TRACE(withAccessibility ? "with the accessibility service" : "without it");
    PrivateAccessibilityBus bus(withAccessibility);
    if (!bus.Missing().empty()) GTEST_SKIP() << "needs " << bus.Missing();
    const std::string address = std::getenv("DBUS_SESSION_BUS_ADDRESS");
    const NameOwner expected = withAccessibility ? NameOwner::Owned : NameOwner::None;
    EXPECT_EQ(ProbeNameOwner(address, "org.a11y.Bus", 2000), expected);
    // An address list goes on past what it cannot reach or speak to the first bus that answers.
    EXPECT_EQ(ProbeNameOwner("tcp:host=127.0.0.1,port=1;unix:path=/nonexistent/qm-bus;" + address, "org.a11y.Bus", 2000),
              expected);
    EXPECT_EQ(ProbeNameOwner(address, "org.example.Nobody", 2000), NameOwner::None);
  }
}

// A socket of the test's own that takes one connection and answers it as `serve` says.
class FakeBus {
 public:
  explicit FakeBus(std::string answer) : answer_(std::move(answer)) {
    path_ = ::testing::TempDir() + "qm-fake-bus-" + std::to_string(getpid());
    unlink(path_.c_str());
    listener_ = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_un where{};
    where.sun_family = AF_UNIX;
    std::strncpy(where.sun_path, path_.c_str(), sizeof where.sun_path - 1);
    if (bind(listener_, reinterpret_cast<sockaddr*>(&where), sizeof where) != 0 || listen(listener_, 1) != 0)
      ADD_FAILURE() << "the fake bus could not listen at " << path_;
    server_ = std::thread([this] {
      const int client = accept(listener_, nullptr, nullptr);
      if (client < 0) return;
      char greeting[256];
      (void)!recv(client, greeting, sizeof greeting, 0);
      if (!answer_.empty()) (void)!send(client, answer_.data(), answer_.size(), MSG_NOSIGNAL);
      // Held open until the probe gives up, as a bus that stopped answering would.
      char rest[256];
      while (recv(client, rest, sizeof rest, 0) > 0) {
      }
      close(client);
    });
  }
  ~FakeBus() {
    shutdown(listener_, SHUT_RDWR);
    server_.join();
    close(listener_);
    unlink(path_.c_str());
  }
  std::string Address() const { return "unix:path=" + path_; }

 private:
  std::string answer_, path_;
  int listener_ = -1;
  std::thread server_;
};

TEST(NameProbe, WhatItCannotAskIsUnknown) {
  struct Case {
    const char* name;
    std::string address;
  };
  const Case cases[] = {
      {"no address", ""},
      {"a transport it does not speak", "tcp:host=127.0.0.1,port=1"},
      {"a launcher it does not start", "autolaunch:"},
      {"a broken escape", "unix:path=/tmp/qm%zzbus"},
      {"nobody at the path", "unix:path=/nonexistent/qm-bus"},
      {"a name too long for a socket", "unix:path=/" + std::string(200, 'x')},
  };
  for (const Case& c : cases) EXPECT_EQ(ProbeNameOwner(c.address, "org.a11y.Bus", 500), NameOwner::Unknown) << c.name;

  struct Served {
    const char* name;
    std::string answer;
  };
  const Served served[] = {
      {"a bus that refuses the handshake", "REJECTED EXTERNAL\r\n"},
      {"a bus that never answers", ""},
      {"an answer that is no message", std::string("OK 0123\r\n") + "garbage that is no message at all"},
  };
  for (const Served& s : served) {
    const FakeBus fake(s.answer);
    EXPECT_EQ(ProbeNameOwner(fake.Address(), "org.a11y.Bus", 300), NameOwner::Unknown) << s.name;
  }
}

}  // namespace
}  // namespace qm::qmcal
