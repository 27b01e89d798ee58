// The page frame: loading the pages, the changed mark and Apply, OK and Cancel, tabs, and failing pages.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/backend/headless/HeadlessBackend.h"
#include "platform/container/PageFrame.h"
#include "platform/controls/CheckBox.h"
#include "platform/core/Window.h"
#include "tests/platform/container/pages/FakeControl.h"
#include "tests/support/ScreenPoints.h"

namespace qm::platform {
namespace {

using qm::testing::FakeControl;

// A page with one check box bound to a Boolean property of the first selected control; it logs its events.
class FlagPage : public PropertyPage {
 public:
  // The log is kept by reference and must outlive the page. The property name also serves as the
  // page's name in the log.
  FlagPage(std::u16string caption, std::string property, std::vector<std::string>& log)
      : PropertyPage(caption, 4000, 2000), property_(std::move(property)), log_(log) {
    chkFlag.Move(240, 240, 2400, 300);
    chkFlag.SetVisible(true);
    // Setting the value from code raises this too, so loading a ticked flag asks for the changed
    // mark; the frame has to disregard that request.
    chkFlag.onClick = [this] { Site().MarkPageChanged(); };
  }
  void PageInitialize() override { log_.push_back(Name() + " initialize"); }
  void PageSelectionChanged() override {
    log_.push_back(Name() + " selection");
    // Throws if nothing is selected or the property is missing; the frame is expected to catch it
    // and show the error.
    chkFlag.SetValue(GetProperty(*SelectedControl(), property_).ToBool() ? 1 : 0);
  }
  void PageApplyChanges() override {
    log_.push_back(Name() + " apply");
    // Puts the box's number, 0 or 1, and not a Boolean, so the tests read the property back with
    // ToBool.
    PutProperty(*SelectedControl(), property_, Variant(chkFlag.Value()));
  }
  std::string Name() const { return property_; }

  CheckBox chkFlag{hWnd(), u"Flag"};

 private:
  std::string property_;
  std::vector<std::string>& log_;
};

using ::qm::test::CentreOf;

// A frame with two flag pages over two selected controls, each control holding both flags true.
struct FrameFixture {
  HeadlessBackend backend;
  // Declared before the frame, since the pages the frame owns hold a reference to it.
  std::vector<std::string> log;
  std::shared_ptr<FakeControl> first = std::make_shared<FakeControl>();
  std::shared_ptr<FakeControl> second = std::make_shared<FakeControl>();
  PageFrame frame;
  FlagPage* alpha;
  FlagPage* beta;

  FrameFixture() {
    // The list holds copies of the shared pointers, but they lead to the same two controls, so
    // both get the properties.
    for (auto& control : {first, second}) {
      control->AddValue("Alpha", Variant::Boolean(true));
      control->AddValue("Beta", Variant::Boolean(true));
    }
    alpha = static_cast<FlagPage*>(&frame.AddPage(std::make_unique<FlagPage>(u"Alpha", "Alpha", log)));
    beta = static_cast<FlagPage*>(&frame.AddPage(std::make_unique<FlagPage>(u"Beta", "Beta", log)));
    frame.SetSelection({first, second});
  }
  // Shows the frame modally with `user` at the keyboard and mouse; returns whether the frame was still
  // open when the user was done.
  bool Run(const std::function<void()>& user) {
    // Read inside the driver, straight after the user's actions, so the answer tells what those
    // actions did and not how the modal loop ended.
    bool open = false;
    backend.SetModalDriver([&](HWND) {
      user();
      open = frame.Loaded();
    });
    frame.ShowModal();
    return open;
  }
  void Click(Control& c) { backend.Click(CentreOf(c.hWnd())); }
};

TEST(PageFrame, LoadsEveryPageFromTheFirstControlWithoutMarkingItChanged) {
  FrameFixture f;
  f.first->AddValue("Gamma", Variant::Boolean(false));
  bool open = f.Run([&] {
    EXPECT_EQ(f.log,
              (std::vector<std::string>{"Alpha initialize", "Alpha selection", "Beta initialize", "Beta selection"}));
    EXPECT_EQ(f.alpha->chkFlag.Value(), 1);
    // Loading ticked the box, which raised its click: that is no edit, and Apply stays off.
    EXPECT_FALSE(f.frame.HasChanges());
    EXPECT_FALSE(f.frame.ApplyButton().Enabled());
    EXPECT_TRUE(f.alpha->Visible());
    EXPECT_FALSE(f.beta->Visible());
  });
  EXPECT_TRUE(open);
  f.log.clear();
  // Shown again: the pages are loaded again but initialised only once.
  f.Run([] {});
  EXPECT_EQ(f.log, (std::vector<std::string>{"Alpha selection", "Beta selection"}));
}

TEST(PageFrame, AnEditEnablesApplyWhichWritesOnlyTheFirstControlAndStaysOpen) {
  FrameFixture f;
  bool open = f.Run([&] {
    f.Click(f.alpha->chkFlag);
    EXPECT_TRUE(f.frame.ApplyButton().Enabled());
    // Drops the entries from loading, so that only what Apply causes is compared.
    f.log.clear();
    f.Click(f.frame.ApplyButton());
    EXPECT_EQ(f.log, std::vector<std::string>{"Alpha apply"});  // the unchanged page is not applied
    EXPECT_FALSE(f.frame.ApplyButton().Enabled());
  });
  EXPECT_TRUE(open);
  EXPECT_FALSE(f.first->Value("Alpha").ToBool());
  // The log holds writes made through the dispatch table only; the initial values from AddValue
  // are not in it.
  EXPECT_EQ(f.first->writes, std::vector<std::string>{"put Alpha"});
  EXPECT_TRUE(f.second->writes.empty());
  EXPECT_TRUE(f.second->Value("Alpha").ToBool());
}

TEST(PageFrame, OkAppliesAndClosesCancelAndClosingTheWindowDoNotApply) {
  struct Row {
    const char* name;
    // Takes the fixture as an argument because each row runs on a fresh one, made inside the loop.
    std::function<void(FrameFixture&)> close;
    bool applies;
  };
  const Row rows[] = {
      {"OK", [](FrameFixture& f) { f.Click(f.frame.OkButton()); }, true},
      {"Return", [](FrameFixture& f) { f.backend.Type(VK_RETURN); }, true},
      {"Cancel", [](FrameFixture& f) { f.Click(f.frame.CancelButton()); }, false},
      {"Escape", [](FrameFixture& f) { f.backend.Type(VK_ESCAPE); }, false},
      {"window closed", [](FrameFixture& f) { SendMessageA(f.frame.hWnd(), WM_CLOSE, 0, 0); }, false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    FrameFixture f;
    bool open = f.Run([&] {
      // The edit is made on the second page, so OK must apply a page other than the one the frame
      // opened with.
      f.frame.SetActivePage(1);
      f.Click(f.beta->chkFlag);
      EXPECT_EQ(f.beta->chkFlag.Value(), 0);
      row.close(f);
    });
    EXPECT_FALSE(open);
    // Beta starts true and the click clears the box: an applied edit leaves false, a dropped one
    // leaves true.
    EXPECT_EQ(f.first->Value("Beta").ToBool(), !row.applies);
    EXPECT_EQ(f.first->writes.size(), row.applies ? 1u : 0u);
  }
}

TEST(PageFrame, TabsAndCtrlTabTurnThePagesAndTheFocusLeavesAHiddenPage) {
  FrameFixture f;
  f.Run([&] {
    RECT strip;
    GetWindowRect(f.frame.Tabs().hWnd(), &strip);
    RECT second = f.frame.Tabs().TabRect(1);
    // TabRect is relative to the tab strip, so the strip's screen position is added to reach the
    // middle of the second tab.
    f.backend.Click({strip.left + (second.left + second.right) / 2, strip.top + (second.top + second.bottom) / 2});
    EXPECT_EQ(f.frame.ActivePage(), 1);
    EXPECT_TRUE(f.beta->Visible());
    EXPECT_FALSE(f.alpha->Visible());

    // Puts the focus on a control of the page about to be hidden. Ctrl+Tab on the last of the two
    // pages wraps round to the first, and the focus must move to the tabs and not stay on a hidden
    // box.
    f.beta->chkFlag.SetFocus();
    f.backend.KeyDown(VK_TAB, CtrlMask);
    EXPECT_EQ(f.frame.ActivePage(), 0);
    EXPECT_TRUE(f.alpha->Visible());
    EXPECT_EQ(GetFocus(), f.frame.Tabs().hWnd());
    // Backwards from the first page wraps to the last, unlike the arrow keys below.
    f.backend.KeyDown(VK_TAB, CtrlMask | ShiftMask);
    EXPECT_EQ(f.frame.ActivePage(), 1);
    // With the focus on the tabs the arrow keys turn the pages, stopping at either end.
    f.backend.KeyDown(VK_LEFT);
    EXPECT_EQ(f.frame.ActivePage(), 0);
    f.backend.KeyDown(VK_LEFT);
    EXPECT_EQ(f.frame.ActivePage(), 0);
    f.backend.KeyDown(VK_RIGHT);
    EXPECT_EQ(f.frame.ActivePage(), 1);
  });
}

TEST(PageFrame, AFailingApplyKeepsTheFrameOpenWithTheErrorAndTheMark) {
  FrameFixture f;
  // The fake control throws before it stores or logs the value, so Alpha keeps its initial true.
  f.first->FailPutOf("Alpha");
  bool open = f.Run([&] {
    f.Click(f.alpha->chkFlag);
    f.Click(f.frame.OkButton());
    // The text must carry both the message of the error and the name Alpha, so the user can tell
    // where it arose.
    EXPECT_NE(f.frame.ErrorText().find(u"Invalid property value"), std::u16string::npos);
    EXPECT_NE(f.frame.ErrorText().find(u"Alpha"), std::u16string::npos);
    // The edit still counts as not applied, so it can be tried again.
    EXPECT_TRUE(f.frame.ApplyButton().Enabled());
  });
  EXPECT_TRUE(open);
  EXPECT_TRUE(f.first->Value("Alpha").ToBool());
}

TEST(PageFrame, AnEmptySelectionShowsAnErrorInsteadOfFailing) {
  FrameFixture f;
  // With nothing selected, asking for the selected control fails while each page loads; the frame
  // turns that into error text and still opens.
  f.frame.SetSelection({});
  f.Run([&] { EXPECT_NE(f.frame.ErrorText().find(u"Subscript out of range"), std::u16string::npos); });
}

TEST(PageFrame, ANewSelectionReloadsThePagesAndDropsEditsNotApplied) {
  FrameFixture f;
  f.Run([&] {
    f.Click(f.alpha->chkFlag);
    EXPECT_TRUE(f.frame.HasChanges());
    f.second->AddValue("Unused", Variant::Boolean(false));
    PutProperty(*f.second, "Alpha", Variant::Boolean(false));
    // Done while the frame is open and an edit is pending: the pages reload from the new control
    // at once, and the changed mark goes without anything being applied.
    f.frame.SetSelection({f.second});
    EXPECT_EQ(f.alpha->chkFlag.Value(), 0);
    EXPECT_FALSE(f.frame.HasChanges());
  });
}

}  // namespace
}  // namespace qm::platform
