// Controls used by keys alone while a screen reader's client listens on a private accessibility bus: what it hears
// after each key.
#include <cairo.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "apps/qmcal/CalendarForm.h"
#include "apps/qmcal/DesignForm.h"
#include "apps/qmcal/PickDialog.h"
#include "colorbutton/ColorButton.h"
#include "platform/container/PageFrame.h"
#include "platform/draw/CairoPtr.h"
#include "platform/draw/Compositor.h"
#include "propertypage/General.h"
#include "platform/access/AtspiBridge.h"
#include "platform/backend/headless/HeadlessBackend.h"
#include "platform/container/FormHost.h"
#include "platform/core/Messages.h"
#include "platform/core/Window.h"
#include "tests/apps/qmcal/AccessBus.h"

namespace qm::qmcal::test {
namespace {

const std::map<std::string, int16_t> KeyCodes{{"Right", platform::VK_RIGHT},   {"Left", platform::VK_LEFT},
                                              {"Up", platform::VK_UP},         {"Down", platform::VK_DOWN},
                                              {"Home", platform::VK_HOME},     {"End", platform::VK_END},
                                              {"Return", platform::VK_RETURN}, {"space", platform::VK_SPACE},
                                              {"Escape", platform::VK_ESCAPE}, {"Tab", platform::VK_TAB},
                                              {"F4", platform::VK_F4}};

// Runs the keys probe over the steps, pressing each key it asks for; returns what it said.
std::vector<std::string> Hear(platform::AtspiBridge& bridge, platform::HeadlessBackend& backend,
                              const std::vector<std::string>& steps, int& status) {
  std::vector<std::string> argv{"/usr/bin/python3", QM_SOURCE_DIR "/tests/apps/qmcal/accessibility_keys_probe.py",
                                "qmcal-test"};
  argv.insert(argv.end(), steps.begin(), steps.end());
  Child probe = Spawn(argv);
  std::vector<std::string> said;
  Converse(bridge, probe, said, [&](const std::string& line) {
    if (line.rfind("KEY ", 0) != 0) return;
    const auto key = KeyCodes.find(line.substr(4));
    ASSERT_NE(key, KeyCodes.end()) << line;
    backend.KeyDown(key->second);
  });
  status = Wait(probe);
  return said;
}

// A screen reader's bus of the test's own, the headless backend and the bridge on that bus; skipped where the
// bus's programs are not installed.
class KeyboardAccess : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!bus.Missing().empty()) GTEST_SKIP() << "needs " << bus.Missing();
    bridge = platform::AtspiBridge::Start({"qmcal-test", ""});
    ASSERT_TRUE(bridge);
  }
  // What the keys probe said over the steps (Hear), its exit status in `status`.
  std::vector<std::string> Heard(const std::vector<std::string>& steps, int& status) {
    return Hear(*bridge, backend, steps, status);
  }

  PrivateAccessibilityBus bus;
  platform::HeadlessBackend backend;
  std::unique_ptr<platform::AtspiBridge> bridge;
};

// The palette walked by arrows, each swatch heard as the focused object by its colour, "Other..." too, and a
// colour chosen with Return: the button is then heard by the new colour's name.
TEST_F(KeyboardAccess, ThePaletteIsWalkedAndAColourChosenByKeysAlone) {
  platform::FormHost host;
  host.GetForm().SetCaption(u"Colours");
  host.GetForm().Move(1500, 1500, 4500, 3000);
  host.GetForm().Show();
  auto control = colorbutton::ColorButton::Create();
  platform::ControlSite& site = host.Add(control, "ctlColor", 150, 150, 735, 255);
  control->SetSelectedColor(0x000000FF);
  platform::SetFocus(site.hWnd());
  backend.KeyDown(platform::VK_SPACE);
  ASSERT_TRUE(control->PopupOpen());
  bridge->Dispatch();

  int status = -2;
  const std::vector<std::string> said =
      Heard({"Down:object:state-changed:focused:red", "Down:object:state-changed:focused:green",
             "Right:object:state-changed:focused:dark green", "End:object:state-changed:focused:Other...",
             "Up:object:state-changed:focused:pale green", "Return:object:property-change:accessible-name:pale green"},
            status);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(said, (std::vector<std::string>{"KEY Down", "HEARD object:state-changed:focused red", "KEY Down",
                                            "HEARD object:state-changed:focused green", "KEY Right",
                                            "HEARD object:state-changed:focused dark green", "KEY End",
                                            "HEARD object:state-changed:focused Other...", "KEY Up",
                                            "HEARD object:state-changed:focused pale green", "KEY Return",
                                            "HEARD object:property-change:accessible-name pale green", "DONE"}));
  EXPECT_FALSE(control->PopupOpen());
  EXPECT_EQ(control->SelectedColor(), 0x00C0DCC0u);
}

// One focused object (the selected day, not the calendar beside it), the calendar's weekday headers, then the month
// list opened by F4, its items in the tree, moved and chosen by keys.
TEST_F(KeyboardAccess, TheMonthListIsOpenedMovedAndChosenByKeysWithItsItemsInTheTree) {
  CalendarForm form;
  form.GetForm().SetCaption(u"Months");
  form.PlaceNew(0, 0, DefaultCalendarHeight, DefaultCalendarWidth);
  form.SetSelectedDate(Date{15, 3, 2001});
  form.GetForm().Show();
  platform::SetFocus(form.SurfaceWindow());
  bridge->Dispatch();

  int status = -2;
  const std::vector<std::string> said = Heard({"=focused", "=headers", "F4:object:state-changed:focused:March 2001",
                                               "=list:March 2001", "Down:object:state-changed:focused:April 2001",
                                               "Down:object:state-changed:focused:May 2001",
                                               "Return:object:state-changed:focused:15 May 2001"},
                                              status);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(said, (std::vector<std::string>{
                      "FOCUSED 15 March 2001", "HEADERS Sunday|Monday|Tuesday|Wednesday|Thursday|Friday|Saturday",
                      "KEY F4", "HEARD object:state-changed:focused March 2001",
                      "FOUND list March 2001: December 2000|January 2001|February 2001|March 2001|April 2001|"
                      "May 2001|June 2001",
                      "KEY Down", "HEARD object:state-changed:focused April 2001", "KEY Down",
                      "HEARD object:state-changed:focused May 2001", "KEY Return",
                      "HEARD object:state-changed:focused 15 May 2001", "DONE"}));
  EXPECT_EQ(form.Calendar().SelectedDateMonth(), 5);
  EXPECT_FALSE(form.Calendar().MonthYearCombo().DroppedDown());
}

// The General page: every control named by its label (the lists by their frames, the colour buttons by their
// captions) with its items or its colour; Down in Language is heard as the list's new choice.
TEST_F(KeyboardAccess, EveryPageControlIsNamedByItsLabelAndALanguageChangeIsHeard) {
  CalendarForm form;
  form.PlaceNew(0, 0, DefaultCalendarHeight, DefaultCalendarWidth);
  std::shared_ptr<calendar::qmCalendar> calendar = form.Calendar().shared_from_this();
  platform::PageFrame frame;
  auto& page = static_cast<propertypage::General&>(frame.AddPage(std::make_unique<propertypage::General>()));
  frame.SetSelection({std::shared_ptr<platform::IDispatch>(calendar, &calendar->Dispatch())});
  std::vector<std::string> said;
  int status = -2;
  backend.SetModalDriver([&](platform::HWND) {
    page.LanguageCombo.SetFocus();
    bridge->Dispatch();
    said = Heard({"=combo box:Language", "=combo box:First day of the week", "=push button:Background",
                  "=push button:Foreground", "=check box:SingleClick", "Down:object:selection-changed:Language",
                  "=combo box:Language"},
                 status);
    frame.Unload();
  });
  frame.ShowModal();
  EXPECT_EQ(status, 0);
  const std::string languages = "English|Spanish|French|German|Swedish|Norwegian|Danish|Dutch|Italian|Portuguese";
  EXPECT_EQ(said, (std::vector<std::string>{
                      "FOUND combo box Language (English) labelled by Language: " + languages,
                      "FOUND combo box First day of the week (Sunday) labelled by First day of the week: "
                      "Sunday|Monday|Tuesday|Wednesday|Thursday|Friday|Saturday",
                      "FOUND push button Background (blue) labelled by Background:: ",
                      "FOUND push button Foreground (white) labelled by Foreground:: ", "FOUND check box SingleClick: ",
                      "KEY Down", "HEARD object:selection-changed Language",
                      "FOUND combo box Language (Spanish) labelled by Language: " + languages, "DONE"}));
}

// The designer by keys alone: Tab takes the keyboard from the first calendar of a two-calendar form to the second,
// which is selected and framed, the status line telling it; F4 opens that calendar's pages.
TEST_F(KeyboardAccess, TheDesignersSecondCalendarIsChosenAndItsPagesOpenedByKeys) {
  const std::string path = ::testing::TempDir() + "keyboard-design-" + std::to_string(::getpid()) + ".form";
  std::ofstream(path) << R"({"format": "qmcontrols-form", "version": 1, "controls": [
      {"class": "qmCalendar", "name": "qmCalendar1", "left": 120, "top": 120, "width": 2800, "height": 2400},
      {"class": "qmCalendar", "name": "qmCalendar2", "left": 3100, "top": 120, "width": 2800, "height": 2400}]})";
  DesignForm designer(path);
  std::vector<std::string> said, opened;
  int status = -2, depth = 0;
  uint32_t frameBefore = 0, frameAfter = 0;
  backend.SetModalDriver([&](platform::HWND modal) {
    if (depth > 0) {  // the property pages F4 opened
      opened.push_back(platform::GetWindowTextA(modal));
      bridge->Dispatch();
      platform::UnloadForm(*dynamic_cast<platform::Form*>(platform::ControlFromWindow(modal)));
      return;
    }
    ++depth;
    EXPECT_EQ(&designer.Selected(), designer.Calendars().at(0));
    const platform::HWND second = designer.Calendars().at(1)->hWnd();
    platform::RECT r{};
    platform::GetWindowRect(second, &r);
    platform::POINT origin{0, 0};
    platform::ClientToScreen(designer.GetForm().hWnd(), &origin);
    auto frameAt = [&] {
      const platform::CairoSurfacePtr shot(platform::SnapshotWindow(designer.GetForm().hWnd()));
      const auto* row = cairo_image_surface_get_data(shot.get()) +
                        static_cast<ptrdiff_t>(r.top - origin.y + 20) * cairo_image_surface_get_stride(shot.get());
      return reinterpret_cast<const uint32_t*>(row)[r.left - origin.x - 4] & 0xFFFFFFu;
    };
    frameBefore = frameAt();
    bridge->Dispatch();
    said = Heard({"Tab:object:property-change:accessible-name:qmCalendar2 selected", "F4"}, status);
    frameAfter = frameAt();
    designer.GetForm().Unload();
  });
  designer.Run();
  std::remove(path.c_str());
  EXPECT_EQ(status, 0);
  EXPECT_EQ(said,
            (std::vector<std::string>{"KEY Tab", "HEARD object:property-change:accessible-name qmCalendar2 selected",
                                      "KEY F4", "DONE"}));
  EXPECT_EQ(&designer.Selected(), designer.Calendars().at(1));
  EXPECT_EQ(opened, (std::vector<std::string>{"qmCalendar2 Properties"}));
  EXPECT_NE(frameBefore, frameAfter) << "the selection frame is not drawn around the second calendar";
}

// The picker's text above the calendar is a label with the Text interface: its whole text, its length in
// characters (the accented one counted once) and its words.
TEST_F(KeyboardAccess, ThePickersTextIsReadThroughTheTextInterface) {
  PickOptions options;
  options.text = "Choose the day of the réunion";
  PickDialog dialog(options);
  std::vector<std::string> said;
  int status = -2;
  backend.SetModalDriver([&](platform::HWND) {
    bridge->Dispatch();
    said = Heard({"=label:Choose the day of the réunion"}, status);
    backend.Type(platform::VK_ESCAPE);
  });
  dialog.Run();
  EXPECT_EQ(status, 0);
  EXPECT_EQ(said, (std::vector<std::string>{"FOUND label Choose the day of the réunion text \"Choose the day of the "
                                            "réunion\" of 29, word at 4 \"Choose \": ",
                                            "DONE"}));
}

// The designer's status line is a live region with the Text interface: Save, reached by Tab and pressed with
// Space, is heard as the new text inserted in it.
TEST_F(KeyboardAccess, TheDesignersSaveIsAnnouncedByItsStatusLine) {
  const std::string path = ::testing::TempDir() + "keyboard-save-" + std::to_string(::getpid()) + ".form";
  std::remove(path.c_str());
  DesignForm designer(path);
  std::vector<std::string> said;
  int status = -2;
  backend.SetModalDriver([&](platform::HWND) {
    bridge->Dispatch();
    said = Heard({"=status bar:qmCalendar1 selected, unsaved changes", "Tab", "Tab", "Tab",
                  "space:object:text-changed:insert:qmCalendar1 selected, saved"},
                 status);
    designer.GetForm().Unload();
  });
  designer.Run();
  std::remove(path.c_str());
  EXPECT_EQ(status, 0);
  EXPECT_EQ(said, (std::vector<std::string>{
                      "FOUND status bar qmCalendar1 selected, unsaved changes text \"qmCalendar1 selected, unsaved "
                      "changes\" of 37, word at 4 \"qmCalendar1 \" attributes container-live:polite,live:polite: ",
                      "KEY Tab", "KEY Tab", "KEY Tab", "KEY space",
                      "HEARD object:text-changed:insert qmCalendar1 selected, saved", "DONE"}));
  EXPECT_FALSE(designer.HasUnsavedChanges());
}

}  // namespace
}  // namespace qm::qmcal::test
