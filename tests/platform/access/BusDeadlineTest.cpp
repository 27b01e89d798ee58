// The bridge against buses that do not behave: each costs the start at most its deadline and leaves the program
// without accessibility, said once on standard error; the bus library goes again with the bus.
#include <dlfcn.h>
#include <gtest/gtest.h>
#include <poll.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/access/AtspiBridge.h"
#include "platform/backend/headless/HeadlessBackend.h"
#include "platform/core/Accessible.h"
#include "platform/core/Window.h"
#include "tests/platform/access/FakeBus.h"

namespace qm::test {
namespace {

constexpr int DeadlineMs = 300;
constexpr const char* Said = "going on without accessibility";

bool BusLibraryLoaded() {
  void* handle = dlopen("libdbus-1.so.3", RTLD_NOW | RTLD_NOLOAD);
  if (handle) dlclose(handle);
  return handle != nullptr;
}

size_t Count(const std::string& text, const std::string& part) {
  size_t n = 0;
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
  return n;
}

std::unique_ptr<platform::AtspiBridge> StartOn(const FakeBus& bus, int deadlineMs = DeadlineMs) {
  platform::AtspiOptions options;
  options.appName = "qm-test";
  options.busAddress = bus.Address();
  options.deadlineMs = deadlineMs;
  return platform::AtspiBridge::Start(options);
}

// The process says its one line at the first bus that fails it; this test comes first in its program.
TEST(BusDeadline, APeerThatNeverRegistersTheBridgeCostsTheDeadlineAndIsToldOnce) {
  if (BusLibraryLoaded()) GTEST_SKIP() << "the bus library was loaded before this test: run it alone";
  platform::HeadlessBackend backend;
  const struct {
    const char* name;
    Peer peer;
  } peers[] = {{"silent", Peer::Silent},
               {"a flood at the handshake", Peer::FloodsHandshake},
               {"truncated", Peer::Truncates},
               {"garbage", Peer::Garbage},
               {"refusing", Peer::Rejects}};
  ::testing::internal::CaptureStderr();
  for (const auto& p : peers) {
    const FakeBus bus(p.peer);
    EXPECT_FALSE(StartOn(bus)) << p.name;
    EXPECT_EQ(platform::GetAccessibilityObserver(), nullptr) << p.name;
    EXPECT_FALSE(BusLibraryLoaded()) << p.name << ": the bus library stayed without a bus";
  }
  const std::string said = ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(Count(said, Said), 1u) << said;
}

// Nobody at the address is no bus, not a broken one: nothing to say.
TEST(BusDeadline, NobodyAtTheAddressIsSilent) {
  platform::HeadlessBackend backend;
  ::testing::internal::CaptureStderr();
  for (const char* address : {"unix:path=/nonexistent/qm-bus", "tcp:host=127.0.0.1,port=1", "autolaunch:", "unix:"}) {
    platform::AtspiOptions options;
    options.busAddress = address;
    options.deadlineMs = DeadlineMs;
    EXPECT_FALSE(platform::AtspiBridge::Start(options)) << address;
  }
  EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
}

// A bus that registers the bridge and then takes nothing more of what the bridge sends (here: the answers to its
// own endless calls) is let go of once it has taken nothing for the deadline, as one that went away. (Whether it
// says so depends on whether the process said its line before: the picker's tests see that line.)
TEST(BusDeadline, ABusThatStopsReadingIsLetGoOf) {
  platform::HeadlessBackend backend;
  const FakeBus bus(Peer::StopsReading);
  // Time enough to register also on a loaded machine or under valgrind.
  std::unique_ptr<platform::AtspiBridge> bridge = StartOn(bus, 2000);
  ASSERT_TRUE(bridge);
  EXPECT_EQ(bridge->UniqueName(), ":1.7");
  // A bound on the turns, not on time: a bridge that never lets go fails the test instead of holding the suite.
  for (int turn = 0; turn < 5000 && bridge->Fd() >= 0; ++turn) {
    pollfd in{bridge->Fd(), POLLIN, 0};
    poll(&in, 1, 10);
    bridge->Dispatch();
  }
  EXPECT_EQ(bridge->Fd(), -1) << "the bridge still holds the bus";
  EXPECT_EQ(platform::GetAccessibilityObserver(), nullptr);
}

// Keys while the registry hangs: each key waits a bounded time for the listeners' verdict and then reaches the
// window all the same, and so do the keys after it (the suite's time-out catches a wait without end).
TEST(BusDeadline, KeysReachTheWindowWhileTheRegistryHangs) {
  platform::HeadlessBackend backend;
  const FakeBus bus(Peer::HangsAfterHello);
  std::unique_ptr<platform::AtspiBridge> bridge = StartOn(bus, 2000);
  ASSERT_TRUE(bridge);
  static std::vector<platform::WPARAM> keys;
  keys.clear();
  platform::RegisterClassA("qmKeyCounter",
                           [](platform::HWND hwnd, platform::UINT msg, platform::WPARAM wParam,
                              platform::LPARAM lParam) -> platform::LRESULT {
                             if (msg == platform::WM_KEYDOWN) keys.push_back(wParam);
                             return platform::DefWindowProcA(hwnd, msg, wParam, lParam);
                           });
  const platform::HWND window = platform::CreateWindowExA(0, "qmKeyCounter", "Keys", platform::WS_VISIBLE, 0, 0, 100,
                                                          100, 0);
  platform::SetFocus(window);
  for (const int16_t key : {platform::VK_RIGHT, platform::VK_LEFT, platform::VK_HOME}) backend.KeyDown(key);
  EXPECT_EQ(keys, (std::vector<platform::WPARAM>{platform::VK_RIGHT, platform::VK_LEFT, platform::VK_HOME}));
  platform::DestroyWindow(window);
}

}  // namespace
}  // namespace qm::test
