// A form in a toolkit's widget: its natural and least sizes, its fit to the widget through the calendar's own
// resizing rules, the keys it keeps from the toolkit, and pop-ups kept within the work area.
#include <gtest/gtest.h>

#include "platform/backend/embedded/EmbeddedForm.h"
#include "platform/container/FormHost.h"
#include "platform/core/Input.h"
#include "platform/core/Messages.h"
#include "platform/core/Window.h"
#include "tests/control/window/WindowFixture.h"

namespace qm::window::test {
namespace {

class EmbeddedFormTest : public WindowTest {
 protected:
  platform::ControlSite& Site() const { return *FormHostOf(*window).Find("qmCalendar1"); }
};

// The calendar's 4200 x 3600 twips are 280 x 240 pixels; given nothing, it keeps its least height of 2000 twips
// and the width 7/6 of it.
TEST_F(EmbeddedFormTest, NaturalAndLeastSizesComeFromTheCalendar) {
  platform::EmbeddedForm form(FormHostOf(*window));
  EXPECT_EQ(form.NaturalSize(), (platform::PixelSize{280, 240}));
  EXPECT_EQ(form.MinimumSize(), (platform::PixelSize{156, 134}));
  EXPECT_FLOAT_EQ(Site().Height(), 3600);  // measuring left the calendar at its natural size
}

struct FitRow {
  platform::PixelSize given;
  float left, top, width, height;  // the calendar's place on the form afterwards, twips
};

class FitTest : public EmbeddedFormTest, public ::testing::WithParamInterface<FitRow> {};

// One factor fits the natural layout into the room; the calendar keeps its shape and lies centred, in whole
// pixels, in what it leaves.
TEST_P(FitTest, TheCalendarScalesAndCentres) {
  const FitRow& row = GetParam();
  platform::EmbeddedForm form(FormHostOf(*window));
  form.Fit(row.given);
  EXPECT_FLOAT_EQ(Site().Left(), row.left);
  EXPECT_FLOAT_EQ(Site().Top(), row.top);
  EXPECT_NEAR(Site().Width(), row.width, 0.01);
  EXPECT_FLOAT_EQ(Site().Height(), row.height);
  platform::RECT r;
  platform::GetWindowRect(form.Hwnd(), &r);
  EXPECT_EQ((platform::PixelSize{r.Width(), r.Height()}), row.given);
}

INSTANTIATE_TEST_SUITE_P(Rooms, FitTest,
                         ::testing::Values(FitRow{{280, 240}, 0, 0, 4200, 3600},
                                           // wider than its shape: centred across, 66 pixels each side
                                           FitRow{{600, 400}, 990, 0, 7000, 6000},
                                           // taller: centred down
                                           FitRow{{280, 400}, 0, 1200, 4200, 3600},
                                           // too small: the least size, at the top left
                                           FitRow{{50, 50}, 0, 0, 2333.33f, 2000}));

// One calendar is one tab stop: Tab and Shift+Tab go on to the toolkit's widgets. Return is the calendar's only
// while Return chooses the date.
TEST_F(EmbeddedFormTest, KeysTheFormKeepsFromTheToolkit) {
  platform::EmbeddedForm form(FormHostOf(*window));
  form.FocusEntered(platform::EmbeddedForm::Entry::Forward);
  EXPECT_FALSE(form.TabStaysInside(false));
  EXPECT_FALSE(form.TabStaysInside(true));
  calendar->SetSelectedBy(false, true, false);
  EXPECT_FALSE(form.WantsKey(platform::VK_RETURN));
  calendar->SetSelectedBy(false, true, true);
  EXPECT_TRUE(form.WantsKey(platform::VK_RETURN));
  EXPECT_FALSE(form.WantsKey(platform::VK_ESCAPE));
}

// With the month list open (by F4) the focus is in the list, which takes Return, Escape and Tab: the toolkit's
// default and cancel buttons and its focus chain must not have them.
TEST_F(EmbeddedFormTest, AnOpenListKeepsReturnAndEscape) {
  platform::EmbeddedForm form(FormHostOf(*window));
  form.FocusEntered(platform::EmbeddedForm::Entry::Forward);
  calendar->SetSelectedBy(false, true, false);
  platform::InputKeyDown(platform::VK_F4, 0);
  platform::PumpMessages();
  const platform::HWND list = platform::GetTopLevel(platform::GetFocus());
  ASSERT_NE(list, form.Hwnd());
  ASSERT_TRUE(platform::IsWindowVisible(list));
  EXPECT_TRUE(form.WantsKey(platform::VK_RETURN));
  EXPECT_TRUE(form.WantsKey(platform::VK_ESCAPE));
  EXPECT_TRUE(form.TabStaysInside(false));
  platform::InputKeyDown(platform::VK_ESCAPE, 0);
  platform::PumpMessages();
  EXPECT_EQ(platform::GetTopLevel(platform::GetFocus()), form.Hwnd());
  EXPECT_FALSE(form.WantsKey(platform::VK_RETURN));
}

struct WithinRow {
  platform::RECT place, expected;
};

class KeepWithinTest : public ::testing::TestWithParam<WithinRow> {};

TEST_P(KeepWithinTest, MovedNeverCut) {
  const platform::RECT area{0, 24, 1024, 768};  // a panel along the top
  EXPECT_EQ(platform::KeepWithin(GetParam().place, area), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Places, KeepWithinTest,
                         ::testing::Values(WithinRow{{100, 100, 250, 300}, {100, 100, 250, 300}},    // inside
                                           WithinRow{{100, -50, 250, 150}, {100, 24, 250, 224}},     // above
                                           WithinRow{{950, 700, 1100, 900}, {874, 568, 1024, 768}},  // past both
                                           WithinRow{{-30, 100, 120, 200}, {0, 100, 150, 200}},      // left
                                           // taller than the area: its top stays inside
                                           WithinRow{{10, 10, 60, 1000}, {10, 24, 60, 1014}}));

}  // namespace
}  // namespace qm::window::test
