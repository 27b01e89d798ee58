// The fault-injection fixture: the headless form, the placed calendar and the container's failing seam.
#include "tests/faults/FaultFixture.h"

#include <stdlib.h>

#include <fstream>
#include <iterator>

#include "platform/core/Error.h"
#include "platform/core/Screen.h"
#include "platform/core/Window.h"

namespace qm::faults::test {

// Calls are counted before the test, so with failAt 3 the first two return, the third throws and
// later ones pass; -1 never matches and only counts. The hook holds this object's address, so the
// object must stay where it is.
SiteFault::SiteFault(platform::SiteService service, int failAt) : service_(service), failAt_(failAt) {
  platform::ControlSite::faultHook = [this](platform::SiteService s, const std::string& key) {
    if (s != service_) return;
    if (++calls_ != failAt_) return;
    fired_ = true;
    throw Error(ErrorNumber::DeviceIoError, "Device I/O error at " + key);
  };
}

// Clears the one shared hook instead of restoring an earlier one, so two faults cannot be nested.
SiteFault::~SiteFault() { platform::ControlSite::faultHook = nullptr; }

void FaultTest::SetUp() {
  platform::ScreenMetrics screen;
  screen.dpi = 96;
  backend = std::make_unique<platform::HeadlessBackend>(screen);
  backend->SetToday({15, 3, 2001});
  calendar::RegisterCalendarClass();
  host = std::make_unique<platform::FormHost>();
  // 96 dpi makes a pixel 15 twips, which puts the form at 1500, 1500.
  const float t = platform::GetScreen().TwipsPerPixelX();
  host->GetForm().Move(100 * t, 100 * t, 6000, 5000);
  host->GetForm().Show();
  // A folder of this run's own: the same test of another build may run at the same time.
  std::filesystem::create_directories(std::filesystem::path(::testing::TempDir()) / "faults");
  std::string pattern = (std::filesystem::path(::testing::TempDir()) / "faults" /
                         ::testing::UnitTest::GetInstance()->current_test_info()->name())
                            .string() +
                        "-XXXXXX";
  // mkdtemp overwrites the X's in place, so pattern then holds the real folder name.
  ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
  dir = pattern;
}

// Also called by hand in mid-test, and after a handler has already reset the host; resetting an
// empty pointer does nothing.
void FaultTest::TearDown() {
  platform::ControlSite::faultHook = nullptr;
  calendar.reset();
  hook.reset();
  host.reset();
  backend.reset();
  platform::ResetWindowLayer();
  std::error_code ignored;
  if (!dir.empty()) std::filesystem::remove_all(dir, ignored);
}

// Every calendar placed records into the same log. The caller must store the result, as the
// calendar member is not set here.
std::shared_ptr<calendar::qmCalendar> FaultTest::PlaceCalendar(const std::string& name) {
  auto c = calendar::qmCalendar::Create();
  host->Add(c, name, 0, 0, 4200, 3600);
  c->picCalendar().Surface().SetRecorder(&log);
  return c;
}

std::string FaultTest::PathOf(const std::string& file) const { return (dir / file).string(); }

// A file that cannot be opened reads as an empty string.
std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

}  // namespace qm::faults::test
