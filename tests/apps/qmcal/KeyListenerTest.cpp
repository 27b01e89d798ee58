// Keys through the accessibility registry: a screen reader's key listener hears each key of the picker before the
// calendar does, and a key it consumes never reaches the calendar.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "apps/qmcal/PickDialog.h"
#include "platform/access/AtspiBridge.h"
#include "platform/backend/headless/HeadlessBackend.h"
#include "platform/core/Messages.h"
#include "tests/apps/qmcal/AccessBus.h"

namespace qm::qmcal::test {
namespace {

// Right is consumed by the listener (the date stays), Left passes (the date moves back a day), and once the
// listener is gone Return confirms: the picker picks 14 March 2001.
TEST(KeyListener, AKeyConsumedByARegisteredListenerNeverReachesTheCalendar) {
  PrivateAccessibilityBus bus;
  if (!bus.Missing().empty()) GTEST_SKIP() << "needs " << bus.Missing();
  platform::HeadlessBackend backend;
  std::unique_ptr<platform::AtspiBridge> bridge = platform::AtspiBridge::Start({"qmcal-test", ""});
  ASSERT_TRUE(bridge);
  PickOptions options;
  options.date = Date{15, 3, 2001};
  PickDialog dialog(options);
  std::vector<std::string> said, dates;
  int status = -2;
  backend.SetModalDriver([&](platform::HWND) {
    bridge->Dispatch();
    Child probe = Spawn(
        {"/usr/bin/python3", QM_SOURCE_DIR "/tests/apps/qmcal/key_listener_probe.py", "Right:consume", "Left:pass"});
    Converse(*bridge, probe, said, [&](const std::string& line) {
      if (line == "KEY Right") backend.Type(platform::VK_RIGHT);
      if (line == "KEY Left") backend.Type(platform::VK_LEFT);
      if (line.rfind("KEY ", 0) == 0) dates.push_back(std::to_string(dialog.Form().Calendar().SelectedDateDay()));
    });
    status = Wait(probe);
    backend.Type(platform::VK_RETURN);
  });
  ASSERT_EQ(dialog.Run(), PickDialog::Outcome::Picked);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(said, (std::vector<std::string>{"KEY Right", "HEARD Right 65363 consumed", "KEY Left",
                                            "HEARD Left 65361 passed", "DONE"}));
  EXPECT_EQ(dates, (std::vector<std::string>{"15", "14"}));
  EXPECT_EQ(dialog.Picked().day, 14);
  EXPECT_EQ(dialog.Picked().month, 3);
}

}  // namespace
}  // namespace qm::qmcal::test
