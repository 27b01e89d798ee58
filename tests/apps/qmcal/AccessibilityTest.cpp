// The picker on a private accessibility bus: a screen reader's client finds the dialog, the calendar's table and
// its buttons, hears the selection move and presses OK.
#include <dlfcn.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <unistd.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <string>

#include "apps/qmcal/PickDialog.h"
#include "platform/controls/CheckBox.h"
#include "platform/controls/Form.h"
#include "platform/controls/Label.h"
#include "platform/controls/PushButton.h"
#include "platform/access/AtspiBridge.h"
#include "platform/backend/headless/HeadlessBackend.h"
#include "platform/core/Accessible.h"
#include "platform/core/Window.h"
#include "tests/apps/qmcal/AccessBus.h"

namespace qm::qmcal::test {
namespace {

// A desktop without assistive technologies: no session bus at all, or one without the accessibility bus. The
// bridge starts nothing, hears nothing and says nothing.
TEST(Accessibility, WithoutAnAccessibilityBusTheBridgeStaysAwaySilently) {
  PrivateAccessibilityBus bus(false);
  if (!bus.Missing().empty()) GTEST_SKIP() << "needs " << bus.Missing();
  platform::HeadlessBackend backend;
  const std::string session = std::getenv("DBUS_SESSION_BUS_ADDRESS");
  for (const char* address : {static_cast<const char*>(nullptr), session.c_str()}) {
    if (address) setenv("DBUS_SESSION_BUS_ADDRESS", address, 1);
    else unsetenv("DBUS_SESSION_BUS_ADDRESS");
    ::testing::internal::CaptureStderr();
    EXPECT_FALSE(platform::AtspiBridge::Start({"qmcal-test", ""})) << (address ? "session bus only" : "no bus");
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
    EXPECT_EQ(platform::GetAccessibilityObserver(), nullptr);
  }
}

// Whether this process has the bus library loaded (without loading it).
bool BusLibraryLoaded() {
  void* handle = dlopen("libdbus-1.so.3", RTLD_NOW | RTLD_NOLOAD);
  if (handle) dlclose(handle);
  return handle != nullptr;
}

// The bridge loads the bus library only when the environment names a bus: a program started without one never
// loads it. The test needs a process of its own (ctest runs each test alone).
TEST(Accessibility, WithoutABusNamedTheBusLibraryIsNeverLoaded) {
  if (BusLibraryLoaded()) GTEST_SKIP() << "the bus library was loaded before this test: run it alone";
  PrivateAccessibilityBus bus;
  if (!bus.Missing().empty()) GTEST_SKIP() << "needs " << bus.Missing();
  platform::HeadlessBackend backend;
  const std::string session = std::getenv("DBUS_SESSION_BUS_ADDRESS");
  for (const char* empty : {static_cast<const char*>(nullptr), ""}) {
    if (empty) setenv("DBUS_SESSION_BUS_ADDRESS", empty, 1);
    else unsetenv("DBUS_SESSION_BUS_ADDRESS");
    EXPECT_FALSE(platform::AtspiBridge::Start({"qmcal-test", ""}));
    EXPECT_FALSE(BusLibraryLoaded()) << (empty ? "an empty session bus address" : "no session bus address");
  }
  setenv("DBUS_SESSION_BUS_ADDRESS", session.c_str(), 1);
  EXPECT_TRUE(platform::AtspiBridge::Start({"qmcal-test", ""}));
  EXPECT_TRUE(BusLibraryLoaded());
}

// A desktop without assistive technologies has a session bus but no accessibility service on it: the bridge learns
// that on the wire and does not load the bus library either.
TEST(Accessibility, ASessionBusWithoutTheAccessibilityServiceNeverLoadsTheBusLibrary) {
  if (BusLibraryLoaded()) GTEST_SKIP() << "the bus library was loaded before this test: run it alone";
  PrivateAccessibilityBus bus(false);
  if (!bus.Missing().empty()) GTEST_SKIP() << "needs " << bus.Missing();
  platform::HeadlessBackend backend;
  EXPECT_FALSE(platform::AtspiBridge::Start({"qmcal-test", ""}));
  EXPECT_FALSE(BusLibraryLoaded());
}

// A bus library that cannot be loaded, or that lacks a function the bridge calls, is as no bus at all: the bridge
// does not start, says nothing and calls nothing of it (the incomplete one ends the process if it is called); the
// library that can be loaded works after them.
TEST(Accessibility, ABusLibraryMissingOrIncompleteLeavesTheBridgeAwaySilently) {
  if (BusLibraryLoaded()) GTEST_SKIP() << "the bus library was loaded before this test: run it alone";
  PrivateAccessibilityBus bus;
  if (!bus.Missing().empty()) GTEST_SKIP() << "needs " << bus.Missing();
  platform::HeadlessBackend backend;
  for (const char* library : {"/nonexistent/libdbus-1.so.3", QM_LACKING_DBUS}) {
    ::testing::internal::CaptureStderr();
    EXPECT_FALSE(platform::AtspiBridge::Start({"qmcal-test", "", library})) << library;
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "") << library;
    EXPECT_EQ(platform::GetAccessibilityObserver(), nullptr) << library;
  }
  EXPECT_FALSE(BusLibraryLoaded());
  const std::unique_ptr<platform::AtspiBridge> bridge = platform::AtspiBridge::Start({"qmcal-test", ""});
  ASSERT_TRUE(bridge);
  EXPECT_FALSE(bridge->UniqueName().empty());
  EXPECT_NE(platform::GetAccessibilityObserver(), nullptr);
}

// Both ways a bridge meets the picker: started before the dialog, or once it shows (as qmcal pick starts it, after
// its first frame), when the bridge must learn every window there already is.
TEST(Accessibility, AScreenReaderFindsThePickerHearsTheSelectionMoveAndPressesOk) {
  PrivateAccessibilityBus bus;
  if (!bus.Missing().empty()) GTEST_SKIP() << "needs " << bus.Missing();
  for (const bool startedOnceItShows : {false, true}) {
    SCOPED_TRACE(startedOnceItShows ? "the bridge started once the dialog shows" : "the bridge started before it");
    platform::HeadlessBackend backend;
    std::unique_ptr<platform::AtspiBridge> bridge;
    if (!startedOnceItShows) bridge = platform::AtspiBridge::Start({"qmcal-test", ""});
    ASSERT_TRUE(startedOnceItShows || bridge) << "the bridge did not connect to the private accessibility bus";

    PickOptions options;
    options.title = "Pick a date";
    options.date = Date{15, 3, 2001};
    PickDialog dialog(options);
    std::vector<std::string> said;
    int probeStatus = -2;
    backend.SetModalDriver([&](platform::HWND) {
      if (!bridge) bridge = platform::AtspiBridge::Start({"qmcal-test", ""});
      ASSERT_TRUE(bridge) << "the bridge did not connect to the private accessibility bus";
      bridge->Dispatch();
      Child probe = Spawn({"/usr/bin/python3", QM_SOURCE_DIR "/tests/apps/qmcal/accessibility_probe.py", "qmcal-test",
                           "Pick a date", "15 March 2001", "16 March 2001"});
      Converse(*bridge, probe, said, [&](const std::string& line) {
        if (line == "KEY Right") backend.Type(platform::VK_RIGHT);
      });
      probeStatus = Wait(probe);
    });
    const PickDialog::Outcome outcome = dialog.Run();
    EXPECT_EQ(probeStatus, 0);
    EXPECT_EQ(said, (std::vector<std::string>{"KEY Right", "DONE"}));
    ASSERT_EQ(outcome, PickDialog::Outcome::Picked);
    EXPECT_EQ(dialog.Picked().day, 16);
    EXPECT_EQ(dialog.Picked().month, 3);
    EXPECT_EQ(dialog.Picked().year, 2001);
    bridge.reset();
  }
}

// The plain controls: a label, a check box and two push buttons on a form, read by their roles, names, states
// and extents; the check box toggled by its action and the focus moved by the program, both heard as events.
TEST(Accessibility, ControlsReadWithTheirRolesNamesStatesAndExtentsAndTellTheirChanges) {
  PrivateAccessibilityBus bus;
  if (!bus.Missing().empty()) GTEST_SKIP() << "needs " << bus.Missing();
  platform::HeadlessBackend backend;
  std::unique_ptr<platform::AtspiBridge> bridge = platform::AtspiBridge::Start({"qmcal-test", ""});
  ASSERT_TRUE(bridge);
  platform::Form form;
  form.SetCaption(u"Controls");
  form.Move(1500, 1500, 4500, 3000);
  platform::Label label(form.hWnd(), u"Name of the day");
  platform::CheckBox box(form.hWnd(), u"Bold");
  platform::PushButton apply(form.hWnd(), u"Apply"), close(form.hWnd(), u"Close");
  label.Move(150, 150, 2000, 300);
  box.Move(150, 600, 2000, 300);
  apply.Move(150, 1200, 1200, 375);
  close.Move(1500, 1200, 1200, 375);
  box.SetTabIndex(0);
  apply.SetDefault(true);
  for (platform::Control* c : std::initializer_list<platform::Control*>{&label, &box, &apply, &close})
    c->SetVisible(true);
  form.Show();
  box.SetFocus();
  platform::RECT r;
  platform::GetWindowRect(box.hWnd(), &r);
  const std::string extents = std::to_string(r.left) + "," + std::to_string(r.top) + "," +
                              std::to_string(r.right - r.left) + "," + std::to_string(r.bottom - r.top);

  std::vector<std::string> said;
  Child probe = Spawn({"/usr/bin/python3", QM_SOURCE_DIR "/tests/apps/qmcal/accessibility_controls_probe.py",
                       "qmcal-test", "Controls", extents});
  Converse(*bridge, probe, said, [&](const std::string& line) {
    if (line == "FOCUS") close.SetFocus();
  });
  EXPECT_EQ(Wait(probe), 0);
  EXPECT_EQ(said, (std::vector<std::string>{"FOCUS", "DONE"}));
  EXPECT_EQ(box.Value(), 1);
}

}  // namespace
}  // namespace qm::qmcal::test
