// The designer's window on the headless screen: design mode, selection by click, property pages, about, saving.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>

#include "about/frmAbout.h"
#include "apps/qmcal/DesignForm.h"
#include "platform/backend/headless/HeadlessBackend.h"
#include "platform/container/CommandButton.h"
#include "platform/container/FontPage.h"
#include "platform/container/PageFrame.h"
#include "platform/core/Error.h"
#include "platform/core/Window.h"
#include "platform/draw/TextRenderer.h"
#include "propertypage/General.h"
#include "tests/support/ScreenPoints.h"

namespace qm::qmcal {
namespace {

using platform::HWND;
using platform::POINT;

using ::qm::test::CentreOf;

// Returns an empty string when the file can't be opened, so a form that was never saved shows up
// as a failed search in the text and not as an error here.
std::string ReadFile(const std::string& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// Gives each test its own screen and form file. The tests do most of their work inside a modal
// driver, which the backend calls with the window of each form shown modally, first the designer
// and then whatever the designer opens.
class DesignFormTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // With today fixed, a calendar's day doesn't depend on the machine's clock; the click test
    // relies on day 15.
    backend_.SetToday({15, 3, 2001});
    // The running test's name goes into the path, so no two tests of this fixture share a form
    // file.
    path_ = ::testing::TempDir() + "design-" + ::testing::UnitTest::GetInstance()->current_test_info()->name() +
            ".json";
    // A file left by an earlier run would be loaded, and the designer would not start with a new,
    // unsaved form.
    std::remove(path_.c_str());
  }
  void TearDown() override { std::remove(path_.c_str()); }

  // Writes a form file of two calendars side by side, the second in French, and under them a command
  // button that is the form's default and cancel button.
  void WriteTwoCalendarsAndAButton() {
    platform::RegisterCommandButtonClass();
    platform::FormHost host;
    // The first calendar ends at 4200 and the second starts at 4400, while the button at 3700 lies
    // below both, which end at 3600. Nothing overlaps, so a click on a control's centre can only
    // mean that control.
    host.Add(calendar::qmCalendar::Create(), "qmCalendar1", 0, 0, 4200, 3600);
    auto second = calendar::qmCalendar::Create();
    host.Add(second, "qmCalendar2", 4400, 0, 4200, 3600);
    // The first calendar keeps its default language, so the language shown on the General page
    // tells which of the two the pages were opened for.
    second->SetLanguage(2);
    auto button = platform::CommandButton::Create();
    host.Add(button, "Command1", 0, 3700, 1200, 375);
    button->SetCancel(true);
    button->SetDefault(true);
    host.Save(path_);
  }

  // The page frame the driver was handed, or nullptr for another form.
  static platform::PageFrame* FrameOf(HWND form) {
    return dynamic_cast<platform::PageFrame*>(platform::ControlFromWindow(form));
  }

  // Created before the test body runs and destroyed after it, so the backend outlives every
  // designer a test makes.
  platform::HeadlessBackend backend_;
  std::string path_;
};

TEST_F(DesignFormTest, ANewFormInDesignModeGetsItsLanguageFromTheGeneralPageAndSaveWritesIt) {
  DesignForm designer(path_);
  ASSERT_EQ(designer.Calendars().size(), 1u);
  platform::ControlSite& site = designer.Selected();
  EXPECT_EQ(site.Name(), "qmCalendar1");
  EXPECT_FALSE(site.AmbientUserMode());
  EXPECT_EQ(site.Width(), 4200);
  EXPECT_EQ(site.Height(), 3600);
  EXPECT_TRUE(designer.HasUnsavedChanges()) << "a form never saved is unsaved work";
  EXPECT_EQ(designer.Status().Caption(), u"qmCalendar1 selected, unsaved changes");

  int frames = 0;
  // The driver is entered again while it is still running: F4 in the designer's branch opens the
  // pages, the nested call works through them below, and only then does the key press return to
  // the designer's branch.
  backend_.SetModalDriver([&](HWND form) {
    if (form == designer.GetForm().hWnd()) {
      // F4 reaches the form's preview wherever the focus is on it; the pages open for the selected calendar.
      backend_.KeyDown(PropertiesKey);
      // Shows that the nested call took place; without it the checks on the page would be skipped
      // silently.
      EXPECT_EQ(frames, 1);
      EXPECT_TRUE(designer.HasUnsavedChanges());
      EXPECT_EQ(designer.Status().Caption(), u"qmCalendar1 selected, unsaved changes");
      EXPECT_FALSE(std::ifstream(path_).good()) << "nothing is written before Save";
      backend_.Click(CentreOf(designer.SaveButton().hWnd()));
      EXPECT_FALSE(designer.HasUnsavedChanges());
      // Escape comes after Save because closing with unsaved changes asks a question first, and
      // that form would reach the page frame branch and fail there.
      backend_.KeyDown(platform::VK_ESCAPE);
      return;
    }
    platform::PageFrame* frame = FrameOf(form);
    // A fatal assertion inside the lambda leaves only the lambda; the test itself goes on after
    // Run.
    ASSERT_NE(frame, nullptr);
    ++frames;
    EXPECT_EQ(platform::GetWindowTextA(form), "qmCalendar1 Properties");
    // The cast is unchecked and depends on the page order: General is page 0 and the font page is
    // page 1.
    auto& general = static_cast<propertypage::General&>(frame->Page(0));
    EXPECT_EQ(general.LanguageCombo.Text(), u"English");
    // From "Return/Enter key", where the focus starts, five tab stops on is the language list.
    for (int i = 0; i < 5; ++i) backend_.KeyDown(platform::VK_TAB);
    EXPECT_TRUE(general.LanguageCombo.HasFocus());
    // One step down from English, which is language 0, gives the 1 that the saved file is searched
    // for at the end.
    backend_.KeyDown(platform::VK_DOWN);
    backend_.KeyDown(platform::VK_RETURN);
    EXPECT_FALSE(frame->Loaded()) << "Return pressed OK";
  });
  designer.Run();
  EXPECT_FALSE(designer.GetForm().Loaded()) << "Escape closed the designer";
  const std::string saved = ReadFile(path_);
  EXPECT_NE(saved.find("\"Language\": 1"), std::string::npos) << saved;
}

TEST_F(DesignFormTest, AClickSelectsACalendarWithoutReachingItAndThePagesAndAboutAreForIt) {
  WriteTwoCalendarsAndAButton();
  DesignForm designer(path_);
  ASSERT_EQ(designer.Calendars().size(), 2u);
  platform::ControlSite* button = designer.Host().Find("Command1");
  ASSERT_NE(button, nullptr);
  EXPECT_EQ(designer.Selected().Name(), "qmCalendar1");
  auto& second = static_cast<calendar::qmCalendar&>(designer.Calendars()[1]->Control());
  int events = 0;
  // Counts events from any control on the form, so a count of zero covers both calendars and the
  // button.
  designer.Host().onEvent = [&](platform::ControlSite&, int32_t, std::vector<platform::Variant>&) { ++events; };

  bool pagesShown = false, aboutShown = false;
  backend_.SetModalDriver([&](HWND form) {
    if (form == designer.GetForm().hWnd()) {
      // A double click on a day of the second calendar: a designer's click selects, it picks no date.
      backend_.DoubleClick(CentreOf(second.picCalendar().hWnd()));
      EXPECT_EQ(designer.Selected().Name(), "qmCalendar2");
      EXPECT_EQ(designer.Status().Caption(), u"qmCalendar2 selected");
      EXPECT_EQ(events, 0);
      EXPECT_EQ(second.SelectedDateDay(), 15);
      // The form's own button is being designed too: a click presses nothing and selects no calendar.
      backend_.Click(CentreOf(button->hWnd()));
      EXPECT_EQ(events, 0);
      EXPECT_EQ(designer.Selected().Name(), "qmCalendar2");
      backend_.Click(CentreOf(designer.PropertiesButton().hWnd()));
      backend_.Click(CentreOf(designer.AboutButton().hWnd()));
      // Return and Escape are the tool bar's, not the form's default and cancel button's.
      platform::SetFocus(designer.SaveButton().hWnd());
      backend_.KeyDown(platform::VK_RETURN);
      EXPECT_EQ(events, 0);
      backend_.KeyDown(platform::VK_ESCAPE);
      EXPECT_EQ(events, 0);
      EXPECT_FALSE(designer.GetForm().Loaded()) << "Escape closed the designer";
      return;
    }
    if (platform::PageFrame* frame = FrameOf(form)) {
      pagesShown = true;
      auto& general = static_cast<propertypage::General&>(frame->Page(0));
      // French is the second calendar's language 2, so the pages follow the selection made by the
      // double click.
      EXPECT_EQ(general.LanguageCombo.Text(), u"French");
      return;
    }
    aboutShown = dynamic_cast<about::frmAbout*>(platform::ControlFromWindow(form)) != nullptr;
  });
  designer.Run();
  // The flags are checked after Run because a form that never opened would never have reached its
  // branch in the driver.
  EXPECT_TRUE(pagesShown);
  EXPECT_TRUE(aboutShown);
  EXPECT_FALSE(designer.HasUnsavedChanges()) << "pages closed without edits change nothing";
}

TEST_F(DesignFormTest, BoldFromTheFontPageIsAppliedSavedAndLoadedBackBold) {
  {
    // The inner scope destroys the first designer before the file is opened again, so the bold
    // font can only come from what was saved.
    DesignForm designer(path_);
    backend_.SetModalDriver([&](HWND form) {
      if (form == designer.GetForm().hWnd()) {
        backend_.KeyDown(PropertiesKey);
        EXPECT_TRUE(designer.Save());
        backend_.KeyDown(platform::VK_ESCAPE);
        return;
      }
      platform::PageFrame* frame = FrameOf(form);
      ASSERT_NE(frame, nullptr);
      // The click below is aimed at a point on the screen, so the font page has to be the one
      // showing.
      frame->SetActivePage(1);
      auto& page = static_cast<platform::FontPage&>(frame->Page(1));
      EXPECT_EQ(page.chkBold.Value(), 0);
      backend_.Click(CentreOf(page.chkBold.hWnd()));
      EXPECT_EQ(page.chkBold.Value(), 1);
      backend_.Click(CentreOf(frame->OkButton().hWnd()));
      EXPECT_FALSE(frame->Loaded());
    });
    designer.Run();
    // The calendar has painted since: its day numbers and title set their own boldness while drawing.
    auto& calendar = static_cast<calendar::qmCalendar&>(designer.Selected().Control());
    EXPECT_TRUE(calendar.Font()->Bold());
  }
  const std::string saved = ReadFile(path_);
  EXPECT_NE(saved.find("\"bold\": true"), std::string::npos) << saved;
  DesignForm reopened(path_);
  auto& calendar = static_cast<calendar::qmCalendar&>(reopened.Selected().Control());
  EXPECT_TRUE(calendar.Font()->Bold());
  EXPECT_FALSE(reopened.HasUnsavedChanges());
}

TEST_F(DesignFormTest, ASaveThatFailsKeepsTheChangesUnsavedAndSaysWhy) {
  // A missing file means a new form, even in a missing folder, so the designer opens normally and
  // only writing fails.
  path_ = ::testing::TempDir() + "no-such-folder/form.json";
  DesignForm designer(path_);
  std::string reported;
  designer.onError = [&](const std::string& message) { reported = message; };
  // Sets the property by name through the control's dispatch interface, so no page has to be
  // shown.
  platform::PutProperty(designer.Selected().Control().Dispatch(), "Language", platform::Variant(int32_t{3}));
  ASSERT_TRUE(designer.HasUnsavedChanges());
  // Save reports failure by returning false and passing the reason to onError; it doesn't throw.
  EXPECT_FALSE(designer.Save());
  EXPECT_TRUE(designer.HasUnsavedChanges());
  EXPECT_NE(reported.find("no-such-folder"), std::string::npos) << reported;
  EXPECT_EQ(designer.Status().Caption(), platform::ToUtf16("Not saved: " + reported));
}

TEST_F(DesignFormTest, AFormFileThatDoesNotLoadOrHoldsNoCalendarIsRefused) {
  { std::ofstream(path_) << "{\"format\": \"qmcontrols-form\", \"version\": 1, \"controls\": []}\n"; }
  // Caught by hand because both the error's number and its text are examined, and the text must
  // name the file.
  try {
    DesignForm designer(path_);
    FAIL() << "a form without a calendar was opened";
  } catch (const Error& e) {
    EXPECT_EQ(e.Number(), ErrorNumber::BadFileFormat);
    EXPECT_NE(std::string(e.what()).find(path_), std::string::npos) << e.what();
  }
  { std::ofstream(path_) << "not a form"; }
  // The variable needs its name: DesignForm(path_) alone as a statement would declare a new
  // variable called path_.
  EXPECT_THROW(DesignForm designer(path_), Error);
}

}  // namespace
}  // namespace qm::qmcal
