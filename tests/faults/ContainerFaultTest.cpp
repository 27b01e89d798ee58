// The container failing at the k-th stored-property read, write or change notification, for every k: the
// keys before it kept, nothing repainted, the form file on disk as it was.
#include <gtest/gtest.h>

#include "platform/container/FormFile.h"
#include "platform/core/Error.h"
#include "platform/draw/CairoPtr.h"
#include "platform/draw/Compositor.h"
#include "tests/faults/FaultFixture.h"
#include "tests/support/SaveTemporaries.h"

namespace qm::faults::test {
namespace {

using platform::SiteService;

using Entries = std::vector<std::pair<std::string, platform::Variant>>;

// The same keys in the same order with equal values.
bool Same(const Entries& a, const Entries& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (a[i].first != b[i].first || !a[i].second.Equals(b[i].second)) return false;
  return true;
}

class ContainerFaultTest : public FaultTest {
 protected:
  // A calendar whose settings all differ from the defaults, so that every key is stored.
  void Customise(calendar::qmCalendar& c) {
    c.SetSelectedForeColor(0x0000FF);
    c.SetSelectedBackColor(0x00FFFF);
    c.SetDblClckEvent(false);
    c.SetSnglClckEvent(true);
    c.SetReturnkeyEvent(false);
    c.SetLanguage(3);
    c.SetFirstDayOfWeek(2);
    c.SetToolTipText(u"tip");
  }
  // The form as it shows, as PNG bytes.
  std::string Shown() {
    const qm::platform::CairoSurfacePtr shot(platform::SnapshotWindow(host->GetForm().hWnd()));
    std::string png = platform::EncodePng(shot.get());
    return png;
  }
  // How many calls of the service `action` makes, counted with a fault that never fires.
  int CallsOf(SiteService service, const std::function<void()>& action) {
    SiteFault count(service, -1);
    action();
    return count.Calls();
  }
};

// Loading a stored form fails at each read in turn: the form keeps its calendar and settings, that calendar does
// not repaint (the half-loaded one's window coming and going may invalidate the form) and shows as it did (its
// picture, packed during the load, comes back to the bit), and the file is unchanged.
TEST_F(ContainerFaultTest, LoadFailingAtEveryReadChangesNothing) {
  calendar = PlaceCalendar();
  Customise(*calendar);
  const std::string path = PathOf("stored.form");
  host->Save(path);
  const std::string bytes = ReadAll(path);
  calendar->SetLanguage(5);
  const std::string shown = Shown();
  const int reads = CallsOf(SiteService::ReadStoredProperty, [&] {
    platform::FormHost other;
    other.Load(path);
  });
  ASSERT_GE(reads, 8);
  for (int k = 1; k <= reads; ++k) {
    SCOPED_TRACE("read " + std::to_string(k));
    Quiet();
    {
      SiteFault fault(SiteService::ReadStoredProperty, k);
      EXPECT_THROW(host->Load(path), Error);
      EXPECT_TRUE(fault.Fired());
    }
    EXPECT_TRUE(log.empty()) << "the calendar on the form repainted";
    ASSERT_EQ(host->Sites().size(), 1u);
    EXPECT_EQ(&host->Sites()[0]->Control(), calendar.get());
    EXPECT_EQ(calendar->Language(), 5);
    EXPECT_EQ(Shown(), shown);
    EXPECT_EQ(ReadAll(path), bytes);
  }
  host->Load(path);  // and with no fault it loads
  EXPECT_EQ(dynamic_cast<calendar::qmCalendar&>(host->Sites()[0]->Control()).Language(), 3);
}

// Saving fails at each write in turn: the file keeps the last good save, every site keeps the keys it stored
// before, and nothing repaints.
TEST_F(ContainerFaultTest, SaveFailingAtEveryWriteKeepsTheStoredKeysAndTheFile) {
  calendar = PlaceCalendar();
  auto second = PlaceCalendar("qmCalendar2");
  Customise(*calendar);
  const int writes = CallsOf(SiteService::WriteStoredProperty, [&] { host->Save(PathOf("count.form")); });
  const std::string path = PathOf("kept.form");
  host->Save(path);
  const std::string bytes = ReadAll(path);
  const auto firstStored = host->Sites()[0]->Stored().Entries();
  const auto secondStored = host->Sites()[1]->Stored().Entries();
  calendar->SetLanguage(7);
  second->SetFirstDayOfWeek(4);
  ASSERT_GE(writes, 16);
  for (int k = 1; k <= writes; ++k) {
    SCOPED_TRACE("write " + std::to_string(k));
    Quiet();
    {
      SiteFault fault(SiteService::WriteStoredProperty, k);
      EXPECT_THROW(host->Save(path), Error);
      EXPECT_TRUE(fault.Fired());
    }
    EXPECT_FALSE(Repainted());
    EXPECT_EQ(ReadAll(path), bytes);
    // The site that failed keeps what it stored before; the first may hold its newer save when the second failed.
    const bool secondFailed = k > writes / 2;
    if (!secondFailed) {
      EXPECT_TRUE(Same(host->Sites()[0]->Stored().Entries(), firstStored));
    }
    EXPECT_TRUE(Same(host->Sites()[1]->Stored().Entries(), secondStored));
    EXPECT_TRUE(qm::test::SaveTemporaries(dir).empty());
  }
}

// Each property set with its change notification failing: the error reaches the caller, the value set stays,
// the calendar does not repaint for it, and the keys the site stored are untouched. (FirstDayOfWeek and the
// selected date notify nobody, so there is nothing to fail.)
TEST_F(ContainerFaultTest, AFailedNotificationRepaintsNothing) {
  calendar = PlaceCalendar();
  host->Sites()[0]->SaveProperties();
  const auto stored = host->Sites()[0]->Stored().Entries();
  struct Row {
    const char* name;
    std::function<void(calendar::qmCalendar&)> set;
    std::function<bool(const calendar::qmCalendar&)> holds;
  };
  const Row rows[] = {
      {"SelectedForeColor", [](auto& c) { c.SetSelectedForeColor(0x0000FF); },
       [](const auto& c) { return c.SelectedForeColor() == 0x0000FFu; }},
      {"SelectedBackColor", [](auto& c) { c.SetSelectedBackColor(0x00FFFF); },
       [](const auto& c) { return c.SelectedBackColor() == 0x00FFFFu; }},
      {"DblClckEvent", [](auto& c) { c.SetDblClckEvent(false); }, [](const auto& c) { return !c.DblClckEvent(); }},
      {"SnglClckEvent", [](auto& c) { c.SetSnglClckEvent(true); }, [](const auto& c) { return c.SnglClckEvent(); }},
      {"ReturnkeyEvent", [](auto& c) { c.SetReturnkeyEvent(false); },
       [](const auto& c) { return !c.ReturnkeyEvent(); }},
      {"Language", [](auto& c) { c.SetLanguage(3); }, [](const auto& c) { return c.Language() == 3; }},
      {"ToolTipText", [](auto& c) { c.SetToolTipText(u"tip"); },
       [](const auto& c) { return c.ToolTipText() == u"tip"; }},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    Quiet();
    {
      SiteFault fault(SiteService::NotifyPropertyChanged, 1);
      EXPECT_THROW(row.set(*calendar), Error);
      EXPECT_TRUE(fault.Fired());
    }
    EXPECT_FALSE(Repainted());
    EXPECT_TRUE(row.holds(*calendar));
    EXPECT_TRUE(Same(host->Sites()[0]->Stored().Entries(), stored));
  }
}

}  // namespace
}  // namespace qm::faults::test
